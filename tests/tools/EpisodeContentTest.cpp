// The episodes' content in the generated tree, read back with the game's readers against each
// episode's key table. An episode joins with one value in the list below; one whose description
// has not landed yet is skipped. The check itself is tried first on a small episode made here.
#include "tests/tools/EpisodeTreeCheck.h"
#include "tests/tools/GeneratedTree.h"
#include "tests/tools/SmallEpisode.h"

#include "game/LevelTypes.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "particles/Particles.h"
#include "scene/board/ObjectList.h"
#include "scene/board/ObjectZone.h"
#include "scene/board/TransfertZone.h"
#include "scene/board/WaypointWalker.h"
#include "scenes/shell/EpisodeLoadScreen.h"
#include "tests/support/TestSupport.h"
#include "tools/content/ContentTree.h"
#include "tools/content/EpisodeWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

namespace episode_content_test {

using contentgen::episodes::Episode;
using contentgen::episodes::FindEpisode;

// Puts a break and an indent before each entry, so the text can be streamed straight after a
// heading in a failure message. An empty list gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// The paths keep the episode's own order. EpisodeTreeFaults searches them for a key that names no
// level, and also walks them for zones and pictures.
std::vector<std::string> LevelsOf(const Episode& episode) {
    std::vector<std::string> levels;
    for (const auto& level : episode.levels)
        levels.push_back(level.path);
    return levels;
}

// The whole tree made with the small episode in the place of the described ones.
struct SmallTree {
    // Members are built in the order they are declared, so the folder and the episode both exist
    // before the constructor's body hands them to the generator.
    testsupport::TempDir folder;
    Episode episode = contenttest::SmallEpisode();
    bool ok = false;
    std::string error;
    // A fatal assertion cannot be used in a constructor, so the outcome is kept in ok and error
    // and each test asserts on it first. The generator gets a pointer to this object's own
    // episode, in the list that stands in for the described ones.
    SmallTree() { ok = contentgen::GenerateContentTree(folder.path(), nullptr, &error, {&episode}); }
};

// The tree is generated on the first call and then shared by the tests of this process. They must
// only read it, since a change made by one would be seen by the next.
const SmallTree& Small() {
    static const SmallTree tree;
    return tree;
}

TEST(EpisodeTreeCheck, FindsEveryKeyOfASmallEpisodeInItsStartState) {
    ASSERT_TRUE(Small().ok) << Small().error;
    // The number 7 makes the check read data/hints_ep7.xml and build its names from ep_7, so it
    // has to agree with the number the small episode's paths carry.
    const std::vector<std::string> faults = contenttest::EpisodeTreeFaults(
        Small().folder.path(), 7, contenttest::SmallEpisodeKeys(), LevelsOf(Small().episode));
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(EpisodeTreeCheck, NamesAKeyTheTreeLacksOrHoldsInAnotherState) {
    ASSERT_TRUE(Small().ok) << Small().error;
    using K = Ember::StoryKey::Kind;
    using S = Ember::StoryKey::Start;
    // Pairs one key that does not fit the tree with a piece of the fault it must cause. The piece
    // is searched for as it stands, so rewording a message in EpisodeTreeFaults means changing it
    // here too.
    struct Case {
        Ember::StoryKey key;
        std::string fault;
    };
    // The rows go through the kinds of key the check can fault. The lock row, for example, asks
    // for ZoneOn while the small yard holds the zone off, which gives "zone lock in ... is off,
    // not on". The gate row names no level, so it is looked for in all the small episode's levels.
    const Case cases[] = {
        {{K::Zone, "to_well", contenttest::kSmallYard, S::ZoneOn},
         "zone to_well in " + std::string(contenttest::kSmallYard) + " is missing"},
        {{K::Zone, "lock", contenttest::kSmallYard, S::ZoneOn}, "is off, not on"},
        {{K::Object, "lamp", contenttest::kSmallYard, S::Shown}, "is hidden at start, not shown"},
        {{K::Object, "gate", {}, S::DisabledByDefault}, "is shown, not disabled by default"},
        {{K::Item, "rake_ep7"}, "item rake_ep7 has no catalogue row"},
        {{K::Item, "coin_ep7", contenttest::kSmallYard},
         "item coin_ep7 in " + std::string(contenttest::kSmallYard) + " does not lie there"},
        {{K::Task, "27999"}, "text 27999 has no line"},
        {{K::Sound, "sounds/ep_7/yard/splash"}, "sound sounds/ep_7/yard/splash is missing"},
        {{K::Animation, "data/animations/ep_7/yard/fall.anm"},
         "animation data/animations/ep_7/yard/fall.anm"},
        {{K::Level, "data/levels/ep_7/barn/barn.xml"}, "level data/levels/ep_7/barn/barn.xml is missing"},
    };
    // The check runs again for each row with that row's key alone, so a row cannot pass on a fault
    // caused by another row's key.
    for (const Case& c : cases) {
        const std::vector<std::string> faults =
            contenttest::EpisodeTreeFaults(Small().folder.path(), 7, {c.key}, LevelsOf(Small().episode));
        // Without their keys the hints count as erased by nobody; only the case's fault matters here.
        bool named = false;
        // The message may stand anywhere in the list, since the hints left without their keys add
        // faults of their own.
        for (const std::string& fault : faults)
            named = named || fault.find(c.fault) != std::string::npos;
        EXPECT_TRUE(named) << c.key.name << ":" << Lines(faults);
    }
}

TEST(EpisodeTreeCheck, NamesAHintNothingErases) {
    ASSERT_TRUE(Small().ok) << Small().error;
    // Starts from the full key set, which the first test shows to be without faults, so whatever
    // is reported after one key is taken out comes from that key.
    std::vector<Ember::StoryKey> keys = contenttest::SmallEpisodeKeys();
    // The hint has to be one that no item or zone name yields by rule. Otherwise it would still
    // count as erased and nothing would be reported.
    std::erase_if(keys, [](const Ember::StoryKey& k) { return k.name == "go_to_shed_ep7"; });
    const std::vector<std::string> faults =
        contenttest::EpisodeTreeFaults(Small().folder.path(), 7, keys, LevelsOf(Small().episode));
    // Fatal on purpose: faults[0] is read next and an empty list has no first entry.
    ASSERT_EQ(faults.size(), 1u) << Lines(faults);
    EXPECT_NE(faults[0].find("hint go_to_shed_ep7"), std::string::npos) << faults[0];
}

// ---- The described episodes.

class EpisodeContent : public ::testing::TestWithParam<int> {
protected:
    // A skip or a fatal failure here keeps the test body from running, so the bodies may use
    // episode without a null check. The skip comes before the tree is asked for, so an episode
    // without a description is skipped even when the tree could not be made.
    void SetUp() override {
        episode = FindEpisode(contentgen::episodes::Episodes(), GetParam());
        if (episode == nullptr) GTEST_SKIP() << "episode " << GetParam() << " has no description yet";
        ASSERT_TRUE(contenttest::Tree().ok) << contenttest::Tree().error;
    }
    // Found by SetUp and not owned here.
    const Episode* episode = nullptr;
};

TEST_P(EpisodeContent, EveryKeyOfTheStoryStandsInTheTreeInItsStartState) {
    // The two sides come from different places: the keys from the game's table, the level paths
    // from the description the tree is written from. A name changed in just one of them shows up
    // as a fault.
    const std::vector<std::string> faults = contenttest::EpisodeTreeFaults(
        contenttest::Tree().root, GetParam(), Ember::EpisodeKeys(GetParam()), LevelsOf(*episode));
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Lines(faults);
}

TEST_P(EpisodeContent, TheEpisodeLoadScreenFindsEveryObjectListItPreloads) {
    // The root stays in force for the whole process until it is set again below. The lines between
    // use no fatal assertion, because an early return would leave this tree's root to the
    // following tests.
    kit::SetDataRoot(contenttest::Tree().root);
    std::vector<std::string> missing;
    for (const std::string& list :
         Ember::CEpisodeLoadScreen::GetEpisodeObjectLists("ep_" + std::to_string(GetParam()))) {
        auto root = Ember::CXmlNode::Load(contenttest::Tree().Full("data/levels/" + list));
        // A list that loads but holds no records counts as missing too, since there would be
        // nothing in it to preload.
        if (!root || Ember::ReadObjectRecords(*root).empty()) missing.push_back("data/levels/" + list);
    }
    kit::SetDataRoot("");
    EXPECT_TRUE(missing.empty()) << "no description makes these object lists:" << Lines(missing);
}

// ---- Zones that take a set of items, and episode 6's burst.

class ListedContent : public ::testing::Test {
protected:
    // Tests on this fixture may use fatal assertions freely, because GoogleTest runs TearDown even
    // after one, here or in a test body.
    void SetUp() override {
        ASSERT_TRUE(contenttest::Tree().ok) << contenttest::Tree().error;
        kit::SetDataRoot(contenttest::Tree().root);
        host = std::make_unique<contenttest::TreeHost>(contenttest::Tree().Full("data/gametexts.txt"));
        Ember::SetWorldHost(host.get());
    }
    // The game was given a bare pointer to the host, so it is taken back before the fixture
    // destroys the object.
    void TearDown() override {
        Ember::SetWorldHost(nullptr);
        kit::SetDataRoot("");
    }
    static bool Listed(int episode) {
        return FindEpisode(contentgen::episodes::Episodes(), episode) != nullptr;
    }
    std::unique_ptr<contenttest::TreeHost> host;
};

// A zone meant for a few items takes those and no other, or a player's wrong item would be taken
// (or a right one refused) there.
TEST_F(ListedContent, ZonesForASetOfItemsTakeExactlyThoseItems) {
    // These two sets are shared by several zones: each of the five spice zones must take all four
    // spices, so to_use_salt_ep2 takes pepper_ep2 as well.
    const std::set<std::string> spices = {"salt_ep2", "pepper_ep2", "garlic_ep2", "basil_ep2"};
    const std::set<std::string> sacks = {"sack_empty_ep3", "sack_leaves_1_ep3", "sack_leaves_2_ep3",
                                         "sack_leaves_3_ep3"};
    // One level with the zones in it that must all take the same set of items.
    struct Case {
        int episode;
        std::string level;
        std::vector<std::string> zones;
        std::set<std::string> items;
    };
    const std::vector<Case> cases = {
        {2,
         "data/levels/ep_2/riverside/increase_dialog/increase_dialog.xml",
         {"to_use_salt_ep2", "to_use_pepper_ep2", "to_use_garlic_ep2", "to_use_basil_ep2",
          "to_use_flavoring"},
         spices},
        {3,
         "data/levels/ep_3/steps_to_temple/steps_to_temple.xml",
         {"to_leaves_0_ep3", "to_leaves_1_ep3", "to_leaves_2_ep3", "to_leaves_3_ep3", "to_leaves_4_ep3",
          "to_leaves_5_ep3"},
         sacks},
        {5,
         "data/levels/ep_5/aids_temple_doors/aids_temple_doors.xml",
         {"to_use_door_details"},
         {"aid_door_detail1", "aid_door_detail2", "aid_door_detail3"}},
        {5, "data/levels/ep_5/boat/boat.xml", {"to_use_needle"}, {"needle", "thread"}},
        {6,
         "data/levels/ep_6/hidding_place/hidding_place.xml",
         {"to_use_symbols_ep6"},
         {"flower_ep6", "candle_burning_ep6", "rump_ep6", "feather_ep6", "shell_ep6", "fish_ep6"}},
    };
    for (const Case& c : cases) {
        // Passes over this row alone, so the rows of the listed episodes are still checked.
        if (!Listed(c.episode)) continue;
        auto level = Ember::LoadLevelFile(c.level);
        ASSERT_NE(level, nullptr) << c.level;
        std::vector<std::unique_ptr<Ember::CTransfertZone>> zones;
        Ember::ReadZoneFile(level->GetAttribute("transfert_zones"), nullptr, zones);
        for (const std::string& name : c.zones) {
            auto zone =
                std::find_if(zones.begin(), zones.end(), [&](const auto& z) { return z->GetName() == name; });
            // Must be fatal, as the next line reads through the iterator and the end has no zone
            // behind it.
            ASSERT_NE(zone, zones.end()) << name << " in " << c.level;
            // Comparing whole sets fails both on an item too many and on one too few.
            EXPECT_EQ((*zone)->usableItems, c.items) << name;
        }
    }
}

TEST_F(ListedContent, TheParticleFilesHoldTheBurstOfASymbolSetInPlace) {
    if (!Listed(6)) GTEST_SKIP() << "episode 6 is not listed";
    std::set<std::string> emitters;
    // Searching backwards from position 0 can match only at the start, so the first condition is a
    // plain prefix test. The emitters of all the particle files are gathered before the one name
    // is looked for.
    for (const std::string& file : contenttest::Tree().files) {
        if (file.rfind("particles/", 0) != 0 || file.size() < 4 || file.substr(file.size() - 4) != ".ptc")
            continue;
        const int opened = Particles_OpenFile(contenttest::Tree().Full(file).c_str());
        ASSERT_NE(opened, 0) << file;
        ParticlesFindRecord record;
        for (const char* name = Particles_FindFirst(opened, &record, 1); name != nullptr;
             name = Particles_FindNext(opened, &record)) {
            // A name found in the file is not enough: it counts once its emitter has loaded with
            // an id other than 0. The emitter is let go before its file is closed.
            const int id = Particles_LoadEmitter(opened, name);
            if (id != 0) emitters.insert(name);
            Particles_UnloadEmitter(id);
        }
        Particles_CloseFile(opened);
    }
    // The spelling is the name being looked up, so it must stay letter for letter as the particle
    // file has it.
    EXPECT_EQ(emitters.count("hiden_place_activete"), 1u);
}

// The crabs of the palm grove: each walks its waypoint file, the walker reader finds a loop in it on
// the screen, and the crab has its walking and its resting picture.
TEST(EpisodeCrabs, EveryCrabOfThePalmGroveWalksItsWaypointFile) {
    if (FindEpisode(contentgen::episodes::Episodes(), 4) == nullptr)
        GTEST_SKIP() << "episode 4 is not listed";
    ASSERT_TRUE(contenttest::Tree().ok) << contenttest::Tree().error;
    auto list = Ember::CXmlNode::Load(
        contenttest::Tree().Full("data/levels/ep_4/palm_glove/palm_glove_background.xml"));
    ASSERT_TRUE(list);
    std::vector<std::string> named;
    for (const Ember::BackgroundObjectRecord& record : Ember::ReadObjectRecords(*list))
        named.push_back(record.name);
    // Set only after the last fatal assertion. The loop uses expectations that carry on after a
    // failure, so the reset at the end is reached.
    kit::SetDataRoot(contenttest::Tree().root);
    for (int n = 1; n <= 5; ++n) {
        const std::string crab = "crab_" + std::to_string(n);
        const Ember::CWaypointWalker walker(nullptr, "data/levels/ep_4/palm_glove/" + crab + ".xml");
        EXPECT_GE(walker.GetWaypoints().size(), 2u) << crab;
        for (const Ember::Waypoint& w : walker.GetWaypoints()) {
            // Both ends of a waypoint's range must lie on the 1024 by 768 screen. A baseX of 1000
            // with a deltaX of 30 reaches 1030 and fails, though the base itself is inside.
            EXPECT_TRUE(w.baseX >= 0 && w.baseX + w.deltaX <= 1024 && w.baseY >= 0 &&
                        w.baseY + w.deltaY <= 768)
                << crab << " walks off the screen at " << w.baseX << " " << w.baseY;
            EXPECT_GT(w.speedMin, 0.0f) << crab;
        }
        // The waypoint file alone shows nothing; the level's background list must also hold an
        // object of exactly this name.
        EXPECT_NE(std::find(named.begin(), named.end(), crab), named.end()) << crab;
        // For n = 1 the two pictures are crab_1.png and crab_stay_1.png.
        for (const std::string& picture : {crab, "crab_stay_" + std::to_string(n)})
            EXPECT_TRUE(std::filesystem::exists(
                contenttest::Tree().Full("images/ep_4/palm_glove/" + picture + ".png")))
                << picture;
    }
    kit::SetDataRoot("");
}

// An episode number without a description still gets its tests, which then report themselves as
// skipped.
INSTANTIATE_TEST_SUITE_P(Episodes, EpisodeContent, ::testing::Values(1, 2, 3, 4, 5, 6, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest allows only letters, digits and underscores in this
                             // suffix; the value 3 gives Episode3.
                             return "Episode" + std::to_string(info.param);
                         });

} // namespace episode_content_test
