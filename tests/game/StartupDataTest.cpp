/*
 * Checks what the startup loaders make of their data files. A test writes small XML files through
 * the fixture, calls a loader and inspects the global it fills or the calls the fixture's host
 * recorded. Because settings, hints and the current episode are globals, order matters within a
 * test: a file must be written before its load, and selecting a player changes the hints and times
 * in force. Two tests also fill or reset these globals by hand.
 */
#include "game/StartupData.h"
#include "game/HintErasure.h"
#include "game/ProfileManager.h"
#include "game/XmlNode.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

using namespace Ember;

class StartupData : public gametest::GameDataTest {};

TEST_F(StartupData, GameSettingsKeepDefaultsAndReadWhatIsThere) {
    // Loaded before the test writes its file, so these are the built-in values.
    LoadGameSettings();
    EXPECT_EQ(gGameSettings.ho_names_start_draw_y, 671);
    EXPECT_TRUE(gGameSettings.show_splashes);
    EXPECT_EQ(gGameSettings.cheats_player_name, "wizards");
    EXPECT_TRUE(gDefaultDisabledObjects.empty());

    // The element names inside disabled_objects are arbitrary on purpose, as only their attributes
    // are read. Switches count as on for a number other than 0, which is why have_more_games='2'
    // reads as true.
    WriteData(
        "data/game_settings.xml",
        "<root hint_time_casual='12.5' ambient_sounds_volume='abc' show_splashes='0' have_more_games='2'"
        " cheats_player_name='tester' scip_mini_game_time_advanced='99'>"
        "<disabled_objects>"
        "<anything level_xml='data/l1.xml' image='a b  c' skip_from_draw='1'/>"
        "<other image='d'/>"
        "</disabled_objects></root>");
    LoadGameSettings();
    EXPECT_FLOAT_EQ(gGameSettings.hint_time_casual, 12.5f);
    EXPECT_EQ(gGameSettings.ambient_sounds_volume, 0) << "a non-numeric value converts to 0";
    EXPECT_FALSE(gGameSettings.show_splashes);
    EXPECT_TRUE(gGameSettings.have_more_games);
    EXPECT_EQ(gGameSettings.cheats_player_name, "tester");
    // The file has no such attribute, so the value stays at its default of 30.
    EXPECT_FLOAT_EQ(gGameSettings.hint_time_advanced, 30.0f);
    // The image attribute is a list split at blanks, and the double blank yields no empty entry:
    // "a b  c" gives three objects and "d" a fourth.
    ASSERT_EQ(gDefaultDisabledObjects.size(), 4u);
    // The three objects split from one element share its level and its skip flag.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gDefaultDisabledObjects[i].level, "data/l1.xml");
        EXPECT_TRUE(gDefaultDisabledObjects[i].skipFromDraw);
    }
    EXPECT_EQ(gDefaultDisabledObjects[2].image, "c");
    // Absent attributes become an empty level and a false flag; the values of the element before
    // do not carry over.
    EXPECT_EQ(gDefaultDisabledObjects[3].level, "");
    EXPECT_FALSE(gDefaultDisabledObjects[3].skipFromDraw);
}

// Loading the settings stores the time for each difficulty but leaves the current times alone.
// Those change when a player's difficulty is applied, and a null player leaves them as they are.
TEST_F(StartupData, DifficultyChoosesTheTimes) {
    WriteData("data/game_settings.xml", "<root hint_time_casual='12.5'/>");
    LoadGameSettings();
    EXPECT_FLOAT_EQ(gCurrentHintTime, 10.0f) << "until a player is selected";
    EXPECT_FLOAT_EQ(gCurrentSkipTime, 120.0f);
    ApplyDifficulty(nullptr);
    EXPECT_FLOAT_EQ(gCurrentHintTime, 10.0f);

    CProfileManager manager;
    manager.CreateUser(u"p");
    manager.SelectUser(u"p");
    CUserProfile* user = manager.GetCurrentUser();
    // Setting the difficulty of the selected player updates the current times at once, without a
    // separate ApplyDifficulty call.
    user->SetDifficulty("casual");
    EXPECT_FLOAT_EQ(gCurrentHintTime, 12.5f);
    EXPECT_FLOAT_EQ(gCurrentSkipTime, 120.0f);
    user->SetDifficulty("advanced");
    EXPECT_FLOAT_EQ(gCurrentHintTime, 30.0f);
    EXPECT_FLOAT_EQ(gCurrentSkipTime, 250.0f);
    // An unknown name is not stored; the player falls back to "casual".
    user->SetDifficulty("nonsense");
    EXPECT_EQ(user->GetDifficulty(), "casual");
}

TEST_F(StartupData, ItemCatalogue) {
    WriteData(
        "data/items_descs.xml",
        "<root><KEY icon_file='images/key' on_mouse_text='15' collect_part1='Bit' part_collect_part='Bow'"
        " other='x'/><key icon_file='images/key2'/><rope/></root>");
    LoadItemDescriptions();
    // Element names are lower-cased into keys, so KEY and key share one entry. The rope element
    // has no attributes and still gets one, which makes two.
    ASSERT_EQ(gItemCatalogue.size(), 2u);
    const InventoryItem& key = gItemCatalogue.at("key");
    EXPECT_EQ(key.iconFile, "images/key2") << "a later element of the same name replaces the earlier";
    // Replacement is complete, not a merge: the later element names no parts, so those of the
    // earlier one are gone.
    EXPECT_TRUE(key.needParts.empty());
    WriteData("data/items_descs.xml", "<root><KEY icon_file='images/key' on_mouse_text='15' "
                                      "collect_part1='Bit' part_collect_part='Bow'/></root>");
    LoadItemDescriptions();
    // Looked up afresh, because the load may have replaced the entry the first reference pointed
    // to.
    const InventoryItem& again = gItemCatalogue.at("key");
    EXPECT_EQ(again.caption, u"text 15");
    // Both part attributes feed the same list, in lower case and in the order they stand in the
    // element.
    EXPECT_EQ(again.needParts, (std::vector<std::string>{"bit", "bow"}));
    EXPECT_EQ(again.captionFade, 0.0f);
    EXPECT_TRUE(again.haveParts.empty());
}

// An image list is keyed by the episode folder in its path and holds the attribute values, not
// their names. It is a set, so x given twice is kept and unloaded once. Episodes without a list
// file get no entry, unlike the hint sets, which exist for each episode.
TEST_F(StartupData, ImageListsAndUnloading) {
    WriteData("images/ep_2/images_list.xml", "<root a='x' b='x' c='y'/>");
    WriteData("images/ep_3/images_list.xml", "<root a='z'/>");
    LoadEpisodeImageLists();
    EXPECT_EQ(gEpisodeImageLists.size(), 2u);
    EXPECT_EQ(gEpisodeImageLists["ep_2"], (std::set<std::string>{"x", "y"}));
    LoadImageList("images/no_episode/images_list.xml");
    EXPECT_EQ(gEpisodeImageLists.size(), 2u);

    // An episode without a list causes no unload calls.
    UnloadEpisodeImages("ep_1");
    EXPECT_TRUE(host.unloaded.empty());
    UnloadEpisodeImages("ep_2");
    EXPECT_EQ(host.unloaded, (gametest::Calls{"x", "y"}));
    EXPECT_EQ(gEpisodeImageLists.count("ep_2"), 1u) << "the list itself stays";
}

// For a level path the file name decides, not a folder above it: ep_3 in the middle loses to ep_1
// at the end. Hint files spell the episode without the underscore, and the result puts it back.
TEST_F(StartupData, EpisodesOfPaths) {
    EXPECT_EQ(GetEpisodeOfPath("data/levels/ep_3/x/ep_1.xml"), "ep_1");
    EXPECT_EQ(GetEpisodeOfPath("data/levels/main_menu/mainmenu.xml"), "");
    EXPECT_EQ(GetEpisodeOfHintFile("data/hints_ep3.xml"), "ep_3");
    EXPECT_EQ(GetEpisodeOfHintFile("data/hints.xml"), "");
}

// Hint element names are case-sensitive, so Take is skipped although take is known. That leaves
// three hints from the first file and one from the second. A disabled hint is still loaded.
TEST_F(StartupData, HintsLoadSkipUnknownElementsAndDropErasedOnes) {
    WriteData("data/hints_ep1.xml",
              "<root><use name='use_key_ep1' level_xml='l1'/><Take name='capital'/><take name='take_rope_ep1'"
              " enabled='0'/><move name='move_box_ep1'/></root>");
    WriteData("data/hints_ep2.xml", "<root><take name='take_cup_ep2'/></root>");

    CProfileManager manager;
    manager.CreateUser(u"p");
    // The player is reached by index, since none is selected yet and the first load must run
    // without one.
    manager.GetUserAt(0)->AddErasedHint("take_rope_ep1");
    LoadHints(nullptr);
    EXPECT_EQ(gPassLevelHints.size(), 4u) << "without a player no hint is dropped";
    std::vector<PassLevelHintKind> kinds;
    for (const auto& hint : gPassLevelHints)
        kinds.push_back(hint->GetKind());
    EXPECT_EQ(kinds, (std::vector<PassLevelHintKind>{kUseHint, kTakeHint, kMoveHint, kTakeHint}));

    manager.SelectUser(u"p"); // reloads the hints for that player
    ASSERT_EQ(gPassLevelHints.size(), 3u);
    EXPECT_EQ(gPassLevelHints[0]->GetName(), "use_key_ep1");
    EXPECT_EQ(gPassLevelHints[0]->GetLevelXml(), "l1");
    EXPECT_TRUE(gPassLevelHints[0]->IsEnabled());
    EXPECT_EQ(gPassLevelHints[1]->GetName(), "move_box_ep1");
    EXPECT_EQ(gEpisodeHintNames.size(), 7u) << "every episode gets a set, missing files an empty one";
    // The set keeps the names found in the file, so take_rope_ep1 stays in it although the player
    // erased that hint. The skipped element adds no name.
    EXPECT_EQ(gEpisodeHintNames["ep_1"],
              (std::set<std::string>{"use_key_ep1", "take_rope_ep1", "move_box_ep1"}));

    gCurrentEpisode = "";
    EXPECT_TRUE(IsHintInCurrentEpisode("anything")) << "no set for an empty episode";
    gCurrentEpisode = "ep_2";
    EXPECT_TRUE(IsHintInCurrentEpisode("take_cup_ep2"));
    EXPECT_FALSE(IsHintInCurrentEpisode("use_key_ep1"));
    gCurrentEpisode = "ep_5";
    EXPECT_FALSE(IsHintInCurrentEpisode("use_key_ep1")) << "a missing hint file has an empty set";
}

// A folder is entered at its place among the sorted names, so sub comes between a.anm and z.anm.
// Names with .anm inside count, which lets b.anm.cache in; notes.txt and the .hidden folder are
// passed over.
TEST_F(StartupData, AnimationScanWalksFoldersDepthFirst) {
    WriteData("data/animations/ep_1/a.anm", "");
    WriteData("data/animations/ep_1/sub/b.anm.cache", "");
    WriteData("data/animations/ep_1/sub/notes.txt", "");
    WriteData("data/animations/ep_1/.hidden/c.anm", "");
    WriteData("data/animations/ep_1/z.anm", "");
    ScanAnimations("data/animations/ep_1", true);
    EXPECT_EQ(gEpisodeAnimationFiles,
              (std::vector<std::string>{"data/animations/ep_1/a.anm", "data/animations/ep_1/sub/b.anm.cache",
                                        "data/animations/ep_1/z.anm"}));
    ScanAnimations("data/animations/ep_1", false);
    EXPECT_EQ(host.preloaded.size(), 3u);
    // A missing folder adds nothing, and the paths of the earlier scan stay, so a scan does not
    // empty the list.
    ScanAnimations("data/animations/none", true);
    EXPECT_EQ(gEpisodeAnimationFiles.size(), 3u);
}

TEST_F(StartupData, DeveloperSwitchesAreOffUnlessTheDataTurnsThemOn) {
    // The broken file has both switches spelled out but never closes its tag, so neither takes
    // effect. The two switches are independent, and can_enable_f5='7' is on like any other number
    // but 0.
    struct Case {
        const char* what;
        const char* file; // null: no file
        bool cheats;
        bool f5;
    } cases[] = {
        {"no file", nullptr, false, false},
        {"broken file", "<root cheats_can_be_enabled='1' can_enable_f5='1'", false, false},
        {"file without the switches", "<root show_splashes='0'/>", false, false},
        {"switches on", "<root cheats_can_be_enabled='1' can_enable_f5='7'/>", true, true},
        {"only the picker", "<root can_enable_f5='1'/>", false, true},
        {"switches off", "<root cheats_can_be_enabled='0' can_enable_f5='0'/>", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the defaults back, so that a switch turned on by one case cannot leak into the
        // next.
        ResetStartupData();
        std::filesystem::remove(dir.file("root/data/game_settings.xml"));
        if (c.file) WriteData("data/game_settings.xml", c.file);
        LoadGameSettings();
        EXPECT_EQ(gGameSettings.cheats_can_be_enabled, c.cheats);
        EXPECT_EQ(gGameSettings.can_enable_f5, c.f5);

        // The reserved name makes a cheater only where the data allows it.
        CProfileManager manager;
        // The name is taken from the loaded settings, so it follows the default as well as a name
        // given by the data.
        manager.CreateUser(NarrowToWide(gGameSettings.cheats_player_name));
        manager.SelectUser(NarrowToWide(gGameSettings.cheats_player_name));
        EXPECT_EQ(gCheatMode, c.cheats);
    }
}

TEST_F(StartupData, FirstEnabledHintOfTheCurrentEpisode) {
    auto hint = [](const char* xml) { return std::make_unique<CPassLevelBaseHint>(*CXmlNode::Parse(xml)); };
    // The three sets cover a mix of disabled and enabled hints, one enabled hint and no hints.
    // ep_4 is left out to show the difference between an empty set and no set.
    gEpisodeHintNames["ep_1"] = {"a1", "b1"};
    gEpisodeHintNames["ep_2"] = {"a2"};
    gEpisodeHintNames["ep_3"] = {};
    gPassLevelHints.push_back(hint("<take name='a1' enabled='0'/>"));
    gPassLevelHints.push_back(hint("<take name='a2'/>"));
    gPassLevelHints.push_back(hint("<take name='b1'/>"));
    struct Case {
        const char* episode;
        const char* expected; // null for none
    };
    // For ep_1 the search passes a1 (disabled) and a2 (another episode) and stops at b1. The empty
    // episode and ep_4 have no set, so every hint belongs and the first enabled one, a2, is found.
    // The empty set of ep_3 lets none through.
    for (const Case& c : {Case{"ep_1", "b1"}, Case{"ep_2", "a2"}, Case{"ep_3", nullptr}, Case{"", "a2"},
                          Case{"ep_4", "a2"}}) {
        gCurrentEpisode = c.episode;
        CPassLevelBaseHint* found = FindFirstEnabledHint();
        if (c.expected == nullptr)
            EXPECT_EQ(found, nullptr) << c.episode;
        else
            EXPECT_EQ(found != nullptr ? found->GetName() : "", c.expected) << c.episode;
    }
    // Erasing takes the hint out of the list itself, so b1 moves from index 2 to 1 behind the
    // disabled a1.
    EraseHint("a2", false);
    gCurrentEpisode = "";
    EXPECT_EQ(FindFirstEnabledHint(), gPassLevelHints[1].get()) << "an erased hint moves on to the next";
    EXPECT_EQ(gPassLevelHints[1]->GetName(), "b1");
    // These globals outlive the test and were filled by hand, so they are emptied by hand.
    gEpisodeHintNames.clear();
    gPassLevelHints.clear();
    gCurrentEpisode.clear();
}
