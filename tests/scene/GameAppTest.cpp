// The game application's level change over a data tree of its own: one level file per word of the
// level-type table, episode starters, the episode load screen, dialogs, the story's level entry,
// the profile write and the menu music; and the plain stand-in board.
#include "game/GameApp.h"

#include "framework/Dialog.h"
#include "framework/Graphics.h"
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "framework/WidgetManager.h"
#include "game/GameFile.h"
#include "game/GameGlobals.h"
#include "game/LevelTypes.h"
#include "game/ProfileManager.h"
#include "game/ScreenFader.h"
#include "game/StartupData.h"
#include "game/StoryEvents.h"
#include "game/SystemShell.h"
#include "game/UserProfile.h"
#include "kit/KFile.h"
#include "kit/KInputEvent.h"
#include "kit/KSound.h"
#include "media/AppMediaServices.h"
#include "media/MusicManager.h"
#include "media/SoundManager.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/ObjectList.h"
#include "scenes/shell/EpisodeLoadScreen.h"
#include "scenes/shell/GameSceneServices.h"
#include "scenes/shell/PlainBoard.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace game_app_test {

// Boards of the test, one class for every level type, that remember what the shell told them.
class KindBoard : public Ember::CBaseBoard {
public:
    // The set of live boards lets a test ask whether an old board has been deleted by looking up
    // its address, without reading through a pointer that may be dangling.
    KindBoard(const std::string& path, int type) : CBaseBoard(path), type(type) { live().insert(this); }
    ~KindBoard() override { live().erase(this); }
    int GetBoardType() const override { return type; }
    // Records the call the leaving board gets during a level change, with the looped sounds of the
    // next level. The tests read both values back before the board is deleted.
    void StopLevelSounds(const std::vector<std::string>& next) override {
        stopped = true;
        nextLoops = next;
    }
    void SetTargetLevel(const std::string& path) override { target = path; }
    // One set for the whole process, made on first use and shared by the tests of this program. A
    // board left alive by one test would therefore still be counted in the next one, where the
    // size is compared with 1.
    static std::set<KindBoard*>& live() {
        static std::set<KindBoard*> boards;
        return boards;
    }

    int type;
    bool stopped = false;
    std::vector<std::string> nextLoops;
    std::string target;
};

// Counts level entries, so a test can tell a change that entered a level (count up by one) from a
// refused one (count unchanged), and can check that the story got the board now current.
class CountingStory : public Ember::StoryEvents {
public:
    void QuestEnterLevel(Ember::WorldBoard* board) override {
        ++entries;
        lastBoard = board;
    }
    int entries = 0;
    Ember::WorldBoard* lastBoard = nullptr;
};

using gametest::ReadFile;
using gametest::WriteFile;

// Gives the tests an empty data root, a counting story and recording boards, and puts the
// process-wide hooks back afterwards. The constructor does not make the application: a test writes
// its files first, then calls Start().
class GameAppTest : public ::testing::Test, protected testsupport::HeadlessHome {
protected:
    // The process-wide state is replaced here before an application exists. Each setter used for
    // the story, the media factory and the board kinds hands back the previous value, which is
    // kept for the destructor.
    GameAppTest() {
        Ember::ResetFolderCachesForTesting();
        Ember::ResetStartupData();
        Ember::gCurrentEpisode.clear();
        kit::SetDataRoot(root.path());
        previousStory = Ember::SetStoryEvents(&story);
        previousMedia = Ember::SetAppMediaFactory([] { return std::make_unique<Ember::AppMediaServices>(); });
        Ember::InstallGameSceneServices();
        for (const Ember::LevelTypeRow& row : Ember::GetLevelTypeTable()) {
            const int type = row.type;
            // A starter has no board of its own: the change goes on to the level it names.
            // Registering a recording board for it would serve no case here.
            if (type == Ember::kBoardTypeEpisodeStarter) continue;
            savedFactories[type] = Ember::RegisterBoardKind(type, [type](const std::string& path) {
                auto* board = new KindBoard(path, type);
                // One object is handed over under both of the pointers that MadeBoard holds. The
                // lambda captures the type by value because it runs long after this loop has
                // ended.
                return Ember::MadeBoard{board, board};
            });
        }
        // The starter's word gets a file too, but without a level attribute. The tests that need
        // starters write their own.
        for (const Ember::LevelTypeRow& row : Ember::GetLevelTypeTable())
            Level(std::string("data/levels/kinds/") + row.word + ".xml",
                  std::string("level_type=\"") + row.word + "\"");
    }

    ~GameAppTest() override {
        // The application has to go first, while the story, the factories and the data root it was
        // started with are still in place. Left to the member destructors, it would go after this
        // body had already put them back.
        app.reset();
        // The factories are moved out of the map, which is not used again. This also undoes a
        // replacement that a test made itself, such as the real load screen registered for its
        // kind.
        for (auto& [type, factory] : savedFactories)
            Ember::RegisterBoardKind(type, std::move(factory));
        Ember::SetStoryEvents(previousStory);
        Ember::SetAppMediaFactory(std::move(previousMedia));
        Ember::ResetStartupData();
        Ember::gCurrentEpisode.clear();
        kit::SetDataRoot(savedRoot);
        Ember::ResetFolderCachesForTesting();
    }

    // The attributes are pasted into the element as they are, so the caller supplies quoted,
    // well-formed XML. The path is relative to the temporary data root.
    void Level(const std::string& path, const std::string& attributes) {
        WriteFile(root.path() + "/" + path, "<level " + attributes + "/>");
    }

    // Can be called again within a test to make a second application, as the last test does after
    // resetting the first. A failed assertion here returns from this helper, not from the calling
    // test.
    void Start() {
        app = std::make_unique<Ember::CGameApp>();
        ASSERT_TRUE(app->Init());
    }

    // Counts the boards among the widget manager's children. A board that was replaced but waits
    // for deletion is no longer a child, so the expected count is 1 even before the queue is
    // emptied.
    int AttachedBoards() const {
        int count = 0;
        for (Ember::Widget* widget : app->GetWidgetManager()->GetChildren())
            count += dynamic_cast<Ember::WorldBoard*>(widget) != nullptr ? 1 : 0;
        return count;
    }
    // Null when there is no current board, and also when the current one is not a recording board,
    // such as the plain board or the real load screen.
    KindBoard* Board() const { return dynamic_cast<KindBoard*>(app->GetCurrentBoard()); }

    // The profile file is written once when the marker ends up as its backup.
    std::string ProfilesPath() const {
        return Ember::WideToNarrow(Ember::CProfileManager::GetProfilesPath());
    }
    // Removes the old backup and puts a known text in place of the profile file. Saving turns the
    // present file into the backup, so the place where the marker ends up tells how many saves
    // followed.
    void MarkProfiles() {
        std::filesystem::remove(Ember::BackupPathOf(ProfilesPath()));
        WriteFile(ProfilesPath(), "marker");
    }
    // After one save the backup holds the marker and the file holds new text. With no save the
    // file is still the marker; with two, the second save has replaced the marker in the backup by
    // the text of the first.
    bool WrittenOnce() const {
        return ReadFile(Ember::BackupPathOf(ProfilesPath())) == "marker" &&
               ReadFile(ProfilesPath()) != "marker";
    }

    testsupport::TempDir root;
    // Initialised before the constructor body runs, so it holds the root that was set before the
    // fixture put in its own.
    std::string savedRoot = kit::GetDataRoot();
    CountingStory story;
    Ember::StoryEvents* previousStory = nullptr;
    Ember::AppMediaFactory previousMedia;
    std::map<int, Ember::BoardFactory> savedFactories;
    // Declared last, so that it would be destroyed before the members it depends on; the
    // destructor resets it explicitly even earlier.
    std::unique_ptr<Ember::CGameApp> app;
};

// One requested path with the expected outcome. An empty shown means that the board reports the
// requested path in lower case.
struct ChangeCase {
    std::string path;
    // -1: the board on screen stays.
    int type;
    // The level the board shows, when not the path itself.
    std::string shown = {};
};

// Runs the cases one after another in a single application, so each change starts from the board
// left by the case before. The first one starts with no board at all.
TEST_F(GameAppTest, EveryLevelChangeAttachesOneBoardOfItsTypeAndDeletesTheOldAfterTheFrame) {
    // Both a missing type and a known word in the wrong case give type 0: the word is matched
    // exactly, although paths are not case-sensitive.
    Level("data/levels/odd/no_type.xml", "music=\"x\"");
    Level("data/levels/odd/wrong_case.xml", "level_type=\"Walking\"");
    Level("data/levels/starters/chain1.xml",
          "level_type=\"episode_starter\" level=\"data/levels/starters/chain2.xml\"");
    Level("data/levels/starters/chain2.xml",
          "level_type=\"episode_starter\" level=\"data/levels/kinds/walking.xml\"");
    Level("data/levels/starters/no_level.xml", "level_type=\"episode_starter\" level=\"\"");
    // The target differs from the file's own path in case alone, so the loop has to be recognised
    // after the paths are brought to one case, or cut off by a limit on the number of starters.
    Level("data/levels/starters/loop.xml",
          "level_type=\"episode_starter\" level=\"data/levels/starters/LOOP.xml\"");
    std::vector<ChangeCase> cases;
    for (const Ember::LevelTypeRow& row : Ember::GetLevelTypeTable())
        if (row.type != Ember::kBoardTypeEpisodeStarter)
            cases.push_back({std::string("data/levels/kinds/") + row.word + ".xml", row.type});
    cases.push_back({"data/levels/odd/no_type.xml", 0});
    cases.push_back({"data/levels/odd/wrong_case.xml", 0});
    // The table loop has already entered this level, but compared its type with the table's own
    // value. The literal 4 here pins the number itself.
    cases.push_back({"data/levels/kinds/cut_scene.xml", 4});
    // Two starters in a row: chain1 leads to chain2, which leads to walking.xml. The board is
    // therefore of type 1 and reports the walking path, not that of the starter asked for.
    cases.push_back({"data/levels/starters/chain1.xml", 1, "data/levels/kinds/walking.xml"});
    cases.push_back({"data/levels/starters/no_level.xml", -1});
    cases.push_back({"data/levels/starters/loop.xml", -1});
    // The whole path is in capitals. The level is still found, and the board reports the path in
    // lower case.
    cases.push_back({"DATA/LEVELS/KINDS/PUZZLE.XML", 6});
    Start();

    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.path);
        KindBoard* before = Board();
        const int entries = story.entries;
        // The marker is laid anew for each case, so a save made by an earlier change cannot count
        // for this one.
        MarkProfiles();

        app->ChangeLevel(c.path);

        EXPECT_FALSE(Ember::gLevelChangeInProgress);
        // The save is expected even where a starter leads nowhere and the board stays. This
        // differs from a level that cannot be read, where the next test expects no save.
        EXPECT_TRUE(WrittenOnce());
        EXPECT_EQ(AttachedBoards(), 1);
        // The same board object must still be there, and the story must not hear of an entry. The
        // checks on deletion are skipped, since nothing was replaced.
        if (c.type == -1) {
            EXPECT_EQ(Board(), before);
            EXPECT_EQ(story.entries, entries);
            continue;
        }
        ASSERT_NE(Board(), nullptr);
        EXPECT_NE(Board(), before);
        EXPECT_EQ(Board()->GetBoardType(), c.type);
        EXPECT_EQ(Board()->GetLevelPath(), c.shown.empty() ? Ember::ToLowerNarrowCopy(c.path) : c.shown);
        EXPECT_EQ(story.entries, entries + 1);
        EXPECT_EQ(story.lastBoard, app->GetCurrentBoard());
        if (before != nullptr) {
            EXPECT_TRUE(before->stopped);
            // The old board is detached but still alive here, because a level change can be asked
            // for by the board's own code, which still has to return. Emptying the queue stands
            // for the end of the frame.
            EXPECT_EQ(KindBoard::live().count(before), 1u) << "deleted before the end of the frame";
            app->DeleteQueuedWidgets();
            EXPECT_EQ(KindBoard::live().count(before), 0u);
        }
        // With the queue empty just the current board may be left; a larger number would mean that
        // a change made a board and lost it.
        EXPECT_EQ(KindBoard::live().size(), 1u);
    }
}

// Covers a missing file, a file cut off in the middle of an attribute and a file that is no XML,
// each asked for directly or, for the first two, through a starter. Refusal has to come before the
// old board is told to stop.
TEST_F(GameAppTest, ALevelThatCannotBeEnteredLeavesTheBoardThePlayerAndTheEpisodeAsTheyWere) {
    WriteFile(root.path() + "/data/levels/ep_3/cut/cut.xml", "<level level_type=\"walking\" backgr");
    WriteFile(root.path() + "/data/levels/ep_3/text/text.xml", "not a level at all");
    Level("data/levels/starters/to_gone.xml",
          "level_type=\"episode_starter\" level=\"data/levels/ep_3/gone.xml\"");
    Level("data/levels/starters/to_cut.xml",
          "level_type=\"episode_starter\" level=\"data/levels/ep_3/cut/cut.xml\"");
    Level("data/levels/starters/self.xml",
          "level_type=\"episode_starter\" level=\"data/levels/starters/self.xml\"");
    Start();
    Ember::CProfileManager& players = *app->GetProfileManager();
    // A selected player is needed so that the active level can be read back and shown to be
    // unchanged after a refusal.
    players.CreateUser(u"ann");
    players.SelectUser(u"ann");
    app->ChangeLevel("data/levels/kinds/walking.xml");
    struct Case {
        std::string path;
        // The level named in the refusal.
        std::string refused;
    };
    const Case cases[] = {
        {"data/levels/ep_3/gone.xml", "data/levels/ep_3/gone.xml"},
        {"data/levels/ep_3/cut/cut.xml", "data/levels/ep_3/cut/cut.xml"},
        {"data/levels/ep_3/text/text.xml", "data/levels/ep_3/text/text.xml"},
        {"data/levels/starters/to_gone.xml", "data/levels/ep_3/gone.xml"},
        {"data/levels/starters/to_cut.xml", "data/levels/ep_3/cut/cut.xml"},
    };
    // With preloading, a path in ep_3 asked for from ep_2 would normally lead to the load screen.
    // The target has to be checked before that, or the player would be sent to a load screen with
    // nowhere to go on to.
    for (bool preload : {false, true}) {
        Ember::gGameSettings.load_all_resources = preload;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path + (preload ? " preloading" : ""));
            // The player and the episode are set back for each case, since a starter may have
            // changed the episode. This comes before the marker is laid, so that a later save is
            // the change's own doing.
            players.GetCurrentUser()->SetActiveLevel("data/levels/kinds/walking.xml");
            Ember::gCurrentEpisode = "ep_2";
            KindBoard* before = Board();
            const int entries = story.entries;
            MarkProfiles();
            // A new capture for each case, so the count below covers these three attempts. The
            // same target is expected to be logged again in a later case: gone.xml is refused
            // directly and then through to_gone.xml, with other refusals in between.
            testsupport::LogCapture lines;

            for (int attempt = 0; attempt < 3; ++attempt)
                app->ChangeLevel(c.path);

            EXPECT_EQ(Board(), before);
            EXPECT_EQ(story.entries, entries);
            EXPECT_FALSE(Ember::gLevelChangeInProgress);
            EXPECT_EQ(players.GetActiveLevel(), "data/levels/kinds/walking.xml");
            // A starter is entered (and its episode taken) before its target is refused.
            if (c.path == c.refused) {
                EXPECT_EQ(Ember::gCurrentEpisode, "ep_2");
            }
            // The marker still in the profile file itself means that not one of the three attempts
            // saved.
            EXPECT_EQ(ReadFile(ProfilesPath()), "marker") << "nothing to save";
            EXPECT_EQ(std::count_if(lines.lines().begin(), lines.lines().end(),
                                    [&](const std::string& line) {
                                        return line.find("level change refused") != std::string::npos &&
                                               line.find(c.refused) != std::string::npos;
                                    }),
                      1)
                << "once, however often it is asked for";
        }
    }
    // A starter that leads to itself stays where it is and says so once.
    testsupport::LogCapture lines;
    for (int attempt = 0; attempt < 3; ++attempt)
        app->ChangeLevel("data/levels/starters/self.xml");
    EXPECT_EQ(std::count_if(lines.lines().begin(), lines.lines().end(),
                            [](const std::string& line) {
                                return line.find("too many starters") != std::string::npos;
                            }),
              1);
}

TEST_F(GameAppTest, ALevelChangeClosesTheDialogsOfTheGameOnly) {
    Start();
    app->ChangeLevel("data/levels/kinds/walking.xml");
    Ember::WidgetManager& wm = *app->GetWidgetManager();
    // The ids run one past the range that a level change closes: 0 to 10 must go, and 11 shows
    // where the range ends. That last dialog is then killed by hand.
    for (int id = 0; id <= 11; ++id)
        wm.AddDialog(id, new Ember::Dialog(nullptr, nullptr, id, false, u"", u"", u"", -1));

    app->ChangeLevel("data/levels/kinds/ho.xml");

    for (int id = 0; id <= 10; ++id)
        EXPECT_EQ(wm.GetDialog(id), nullptr) << id;
    EXPECT_NE(wm.GetDialog(11), nullptr);
    wm.KillDialog(11);
    app->DeleteQueuedWidgets();
}

// Of the five entries two count as loops: wind with "1" and sea with "yes". Bird is switched off
// with "0", the fourth has no path and the last has no looped attribute. The order of the file is
// kept.
TEST_F(GameAppTest, TheLevelsSoundsFileTellsTheLeavingBoardTheLoopsOfTheNext) {
    Level("data/levels/sounded/level.xml",
          "level_type=\"walking\" sounds=\"data/levels/sounded/sounds.xml\"");
    WriteFile(root.path() + "/data/levels/sounded/sounds.xml",
              R"(<sounds><s path="sounds/wind" looped="1"/><s path="sounds/bird" looped="0"/>
                 <s path="sounds/sea" looped="yes"/><s looped="1"/><s path="sounds/once"/></sounds>)");
    Start();
    app->ChangeLevel("data/levels/kinds/ho.xml");
    KindBoard* first = Board();

    app->ChangeLevel("data/levels/sounded/level.xml");

    // Reading the old board is allowed here because the queue of deleted widgets has not been
    // emptied since the change.
    EXPECT_TRUE(first->stopped);
    EXPECT_EQ(first->nextLoops, (std::vector<std::string>{"sounds/wind", "sounds/sea"}));
}

// The episode is taken from the folder in the requested path: ep_3 from the camp level, and empty
// for a path without such a folder, even if an episode was set before.
TEST_F(GameAppTest, WithoutPreloadingTheEpisodeFollowsEveryPath) {
    Level("data/levels/ep_3/camp/camp.xml", "level_type=\"walking\"");
    Start();
    Ember::gCurrentEpisode = "ep_2";

    app->ChangeLevel("data/levels/ep_3/camp/camp.xml");
    EXPECT_EQ(Board()->GetBoardType(), 1);
    EXPECT_EQ(Ember::gCurrentEpisode, "ep_3");

    app->ChangeLevel("data/levels/kinds/main_menu.xml");
    EXPECT_EQ(Ember::gCurrentEpisode, "");
    // An episode folder in capitals names no episode.
    app->ChangeLevel("data/levels/EP_3/camp/camp.xml");
    EXPECT_EQ(Ember::gCurrentEpisode, "");
}

TEST_F(GameAppTest, WithPreloadingANewEpisodeGoesThroughItsLoadScreen) {
    Level("data/levels/ep_3/camp/camp.xml", "level_type=\"walking\"");
    // The load screen is looked for at this path of its own, so the file of the same type among
    // the kinds does not serve here.
    Level("data/levels/episode_load_screen/episode_load_screen.xml", "level_type=\"episode_load_screen\"");
    Start();
    Ember::gGameSettings.load_all_resources = true;
    Ember::CProfileManager& players = *app->GetProfileManager();
    players.CreateUser(u"ann");
    players.SelectUser(u"ann");
    Ember::CUserProfile& ann = *players.GetCurrentUser();
    ann.SetFlag("current_episode", "ep_2");
    Ember::gCurrentEpisode = "ep_2";

    // The episode differs from the current ep_2, so the load screen (type 3) is shown first and
    // gets the wanted level as its target. The capital in "Camp" shows that the target is passed
    // on in lower case.
    app->ChangeLevel("data/levels/ep_3/Camp/camp.xml");

    ASSERT_EQ(Board()->GetBoardType(), 3);
    EXPECT_EQ(Board()->target, "data/levels/ep_3/camp/camp.xml");
    EXPECT_EQ(Ember::gCurrentEpisode, "ep_3");
    EXPECT_EQ(ann.GetFlag("current_episode"), "ep_3");
    // The active level is already the wanted one, not the load screen, so a player who stops
    // during loading comes back to the right place.
    EXPECT_EQ(players.GetActiveLevel(), "data/levels/ep_3/camp/camp.xml");

    // The load screen goes on to the level of the episode it loaded: no second load screen.
    app->ChangeLevel(Board()->target);
    EXPECT_EQ(Board()->GetBoardType(), 1);
    app->ChangeLevel("data/levels/kinds/main_menu.xml");
    // With preloading, a path outside the episodes keeps the current episode, whose pictures are
    // still loaded. Without preloading the same change empties it.
    EXPECT_EQ(Ember::gCurrentEpisode, "ep_3");
}

// Enters two episodes in turn through the real load screen and compares the image cache after
// each. Both have one picture of the same size, so the count must come out equal if the old one
// was freed.
TEST_F(GameAppTest, LeavingAnEpisodeFreesThePicturesAndMasksItsLoadScreenPreloaded) {
    Level("data/levels/ep_2/riverside/riverside.xml", "level_type=\"walking\"");
    Level("data/levels/ep_3/camp/camp.xml", "level_type=\"walking\"");
    Level("data/levels/episode_load_screen/episode_load_screen.xml", "level_type=\"episode_load_screen\"");
    // The fallback picture is one the whole run uses: it must outlive every episode.
    WriteFile(root.path() + "/images/no_image.png",
              testsupport::PngBytes(testsupport::SolidPicture(2, 2, 0xFFFF00FFu)));
    // The list names its picture by the cache key, with backslashes and no extension, while the
    // file on disk is a PNG under the matching folder.
    for (const char* episode : {"ep_2", "ep_3"}) {
        const std::string folder = root.path() + "/images/" + episode;
        WriteFile(folder + "/rock.png", testsupport::PngBytes(testsupport::SolidPicture(4, 4, 0xFF808080u)));
        WriteFile(folder + "/images_list.xml", std::string("<list a=\"images\\") + episode + "\\rock\"/>");
    }
    Start();
    Ember::gGameSettings.load_all_resources = true;
    // The real load screen takes the place of the recording board for this kind, as a recording
    // board would preload nothing. The fixture's destructor registers the earlier factory again.
    Ember::RegisterBoardKind(Ember::kBoardTypeEpisodeLoadScreen, [](const std::string& path) {
        auto* board = new Ember::CEpisodeLoadScreen(path);
        return Ember::MadeBoard{board, board};
    });
    // The load screen preloads once the opening fade has ended, then goes on to its target.
    auto enter = [&](const std::string& level) {
        app->ChangeLevel(level);
        ASSERT_EQ(app->GetCurrentBoard()->GetBoardType(), Ember::kBoardTypeEpisodeLoadScreen);
        Ember::CScreenFader& fader = Ember::CScreenFader::Instance();
        Ember::Graphics g;
        // The limit of 1000 steps keeps a fade that does not end from hanging the test run.
        for (int i = 0; i < 1000 && !fader.IsIdle(); ++i) {
            fader.Update();
            fader.Draw(g);
        }
        Ember::Widget* screen = app->GetCurrentBoardWidget();
        for (int i = 0; i < 10; ++i) {
            screen->Update();
            screen->Draw(g);
        }
        // The episode is already the current one, so this second request for the same level enters
        // it directly. Emptying the queue then deletes the load screen.
        app->ChangeLevel(level);
        app->DeleteQueuedWidgets();
        EXPECT_EQ(app->GetCurrentBoard()->GetBoardType(), 1);
    };
    Ember::CGameImageCache& images = app->GetGameImageCache();
    const std::string ep2Rock = "images\\ep_2\\rock";
    const std::string ep3Rock = "images\\ep_3\\rock";

    enter("data/levels/ep_2/riverside/riverside.xml");
    // The level file names no pictures, so a mask under this key can come from the preloading
    // alone.
    ASSERT_NE(images.GetHitMask(ep2Rock), nullptr) << "the load screen preloaded the episode's picture";
    // A pinned picture would stay when the episode is left, and the checks after the second
    // episode would then fail.
    EXPECT_FALSE(images.IsPinned(ep2Rock));
    const size_t cached = images.GetCount();

    enter("data/levels/ep_3/camp/camp.xml");
    EXPECT_EQ(images.GetHitMask(ep2Rock), nullptr) << "the old episode's mask is gone";
    EXPECT_NE(images.GetHitMask(ep3Rock), nullptr);
    EXPECT_EQ(images.GetCount(), cached) << "one picture went, one came";
    // Pictures the whole run uses stay.
    EXPECT_NE(app->GetFallbackImage(), nullptr);
}

// Each round starts again from the menu with its music playing. Music id -1 means that no track is
// current any more. Even a change from the menu to the menu fades it; the load screen alone lets
// it go on.
TEST_F(GameAppTest, LeavingTheMenuFadesItsMusicUnlessForTheEpisodeLoadScreen) {
    WriteFile(root.path() + "/music/theme.ogg", testsupport::MakeOggTone({}));
    testsupport::ManualMixing mixing;
    Start();
    struct Step {
        std::string next;
        bool musicGoesOn;
    };
    for (const Step& step : {Step{"data/levels/kinds/walking.xml", false},
                             Step{"data/levels/kinds/episode_load_screen.xml", true},
                             Step{"data/levels/kinds/main_menu.xml", false}}) {
        SCOPED_TRACE(step.next);
        app->ChangeLevel("data/levels/kinds/main_menu.xml");
        const int id = app->PlayMusic("music/theme.ogg", true);
        ASSERT_NE(id, -1);
        app->ChangeLevel(step.next);
        EXPECT_EQ(app->GetCurrentMusicId(), step.musicGoesOn ? id : -1);
    }
}

TEST_F(GameAppTest, UnregisteredKindsShowThePlainBoardWithTheLevelsBackgroundAndEscapeLeadsToTheMenu) {
    // An empty factory takes the kind out of the registry. The one returned is kept and registered
    // again at the end of the test.
    Ember::BoardFactory walking = Ember::RegisterBoardKind(1, {});
    Level("data/levels/plain/plain.xml",
          "level_type=\"walking\" background=\"data/levels/plain/objects.xml\"");
    // The object has no name attribute: it is found below as "stone", the title of its image file.
    WriteFile(root.path() + "/data/levels/plain/objects.xml",
              R"(<objects><Object image="images/plain/stone.png" pos="10 20"/></objects>)");
    Level("data/levels/main_menu/mainmenu.xml", "level_type=\"main_menu\"");
    Start();

    app->ChangeLevel("data/levels/plain/plain.xml");

    auto* plain = dynamic_cast<Ember::CPlainBoard*>(app->GetCurrentBoard());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetBoardType(), 1);
    EXPECT_NE(plain->FindObject("stone"), nullptr);
    // Only kind 1 was unregistered, so the menu reached through Escape is a recording board again
    // and Board() is not null.
    app->GetWidgetManager()->OnKeyDown(K_VK_ESCAPE);
    EXPECT_EQ(Board()->GetBoardType(), 5);
    EXPECT_EQ(Board()->GetLevelPath(), "data/levels/main_menu/mainmenu.xml");
    app->DeleteQueuedWidgets();
    // The cache of object lists lives outside the application, so the entry would outlast this
    // test and its temporary data root.
    Ember::ObjectListCache().erase("data/levels/plain/objects.xml");
    Ember::RegisterBoardKind(1, std::move(walking));
}

// With system cursors a kind is first mapped to a shape, for example 2 to 11 and 12 to 1, and held
// as pending until UpdateApp applies it; -1 means that none is pending. With custom cursors the
// kind is taken at once and unmapped, so 12 stays 12.
TEST_F(GameAppTest, WithSystemCursorsTheGameKindTakesTheNearestShapeAtTheNextUpdate) {
    Start();
    app->EnableCustomCursors(false);
    struct Case {
        int kind;
        int shape;
    };
    for (const Case& c : {Case{2, 11}, Case{13, 0}, Case{10, 1}, Case{5, 0}, Case{12, 1}}) {
        SCOPED_TRACE(c.kind);
        app->SetCursorKind(c.kind);
        EXPECT_EQ(app->GetPendingCursorKind(), c.shape);
        app->UpdateApp();
        EXPECT_EQ(app->GetCursorKind(), c.shape);
        EXPECT_EQ(app->GetPendingCursorKind(), -1);
    }
    app->EnableCustomCursors(true);
    app->SetCursorKind(12);
    EXPECT_EQ(app->GetPendingCursorKind(), -1);
    EXPECT_EQ(app->GetCursorKind(), 12);
}

class PickingShell : public Ember::SystemShell {
public:
    // An empty answer stands for a picker closed without a choice. The start folders are recorded,
    // and their number tells how often the picker was opened.
    bool PickXmlFile(const std::string& startFolder, std::string& chosen) override {
        folders.push_back(startFolder);
        chosen = answer;
        return !answer.empty();
    }
    std::vector<std::string> folders;
    std::string answer;
};

TEST_F(GameAppTest, TheLevelPickerOpensOnF5WhereAllowedAndTakesFilesOfTheGameOnly) {
    PickingShell shell;
    Ember::SystemShell* previous = Ember::SetSystemShell(&shell);
    Start();
    app->ChangeLevel("data/levels/kinds/ho.xml");
    Ember::WidgetManager& wm = *app->GetWidgetManager();
    const int f5 = K_VK_F1 + 4;
    // The second update runs with the key still down and must not open another picker. The update
    // after the release lets the next call count as a new press.
    auto pressF5 = [&] {
        wm.OnKeyDown(f5);
        app->UpdateApp();
        app->UpdateApp(); // held: no second picker
        wm.OnKeyUp(f5);
        app->UpdateApp();
    };

    Ember::gGameSettings.can_enable_f5 = false;
    pressF5();
    EXPECT_TRUE(shell.folders.empty());

    Ember::gGameSettings.can_enable_f5 = true;
    shell.answer = root.path() + "/data/levels/kinds/walking.xml";
    // Leaves a widget pressed while the picker opens. The press must be dropped by the time the
    // new level is in, as the pressed widget may belong to the board that was left.
    wm.OnMouseDown(500, 300, 1);
    ASSERT_NE(wm.GetPressedWidget(), nullptr);
    pressF5();
    ASSERT_EQ(shell.folders.size(), 1u);
    EXPECT_EQ(shell.folders[0], root.path() + "/data");
    EXPECT_EQ(Board()->GetBoardType(), 1);
    EXPECT_EQ(wm.GetPressedWidget(), nullptr);

    shell.answer = home.path() + "/elsewhere.xml";
    pressF5();
    EXPECT_EQ(Board()->GetBoardType(), 1) << "a file outside the game's folder is refused";
    shell.answer.clear();
    pressF5();
    EXPECT_EQ(Board()->GetBoardType(), 1);
    // One picker for each of the three allowed presses: the accepted file, the refused one and the
    // one closed without a choice. The press made while F5 was off adds none.
    EXPECT_EQ(shell.folders.size(), 3u);
    // The shell is a local of this test, so it has to be unhooked before it goes out of scope; the
    // application itself lives on until the fixture's destructor.
    Ember::SetSystemShell(previous);
}

TEST_F(GameAppTest, PlayTimeCountsTheUpdatesWithTheFocus) {
    Start();
    for (int i = 0; i < 50; ++i)
        app->UpdateApp();
    // Fifty updates of 0.01 s make 0.5 s. Whether the application has the focus depends on the
    // machine running the test, so both outcomes are accepted.
    EXPECT_NEAR(app->GetPlayTime(), app->HasFocus() ? 0.5f : 0.0f, 1e-4);
}

TEST_F(GameAppTest, ASecondCopyOfAPlayingSoundOverlapsOnAnotherChannel) {
    WriteFile(root.path() + "/sounds/bell.wav", testsupport::MakeWavTone({}));
    testsupport::ManualMixing mixing;
    Start();
    const int first = app->PlaySound("sounds/bell", false, 80, true);
    ASSERT_NE(first, -1);
    // The second call returns the first id although the copy sounds on another channel, so the
    // copy can be found only by going through the channels, as the loop below does.
    EXPECT_EQ(app->PlaySound("sounds/bell", false, 80, true), first);
    int playing = 0;
    for (int id = 0; id < 256; ++id)
        playing += app->GetSoundName(id) == "sounds/bell" && app->GetSoundManager()->IsSamplePlaying(id);
    EXPECT_EQ(playing, 2);
    int channel = -1;
    EXPECT_TRUE(app->IsSoundPlaying("sounds/bell", &channel));
    EXPECT_EQ(app->GetSoundName(channel), "sounds/bell");
    for (int id = 0; id < 256; ++id)
        if (app->GetSoundName(id) == "sounds/bell") app->StopSound(id);
    EXPECT_FALSE(app->IsSoundPlaying("sounds/bell", nullptr));
    // The sample's id becomes free once nothing plays it, which is why both channels are stopped
    // first.
    app->ReleaseIdleSounds();
    EXPECT_TRUE(app->GetSoundManager()->IsSampleIdFree(first));
}

TEST_F(GameAppTest, MusicGoesOnForTheSamePathAndStartsAgainOnceItHasStopped) {
    WriteFile(root.path() + "/music/a.ogg", testsupport::MakeOggTone({}));
    WriteFile(root.path() + "/music/b.ogg", testsupport::MakeOggTone({}));
    testsupport::ManualMixing mixing;
    Start();
    Ember::MusicManager& music = *app->GetMusicManager();
    // Case and the kind of slash do not matter when paths are compared: "Music/A.ogg" and
    // "music\\a.ogg" are one track and keep id 0, while the second file gets id 1.
    const int a = app->PlayMusic("Music/A.ogg", true);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(app->PlayMusic("music\\a.ogg", true), a);
    EXPECT_EQ(app->PlayMusic("music/b.ogg", true), 1);
    EXPECT_EQ(app->GetCurrentMusicId(), 1);
    // The stopped track is still the current one, so a comparison of paths alone would leave it
    // silent. Asking for it again has to start the stream under the same id.
    music.StopStream(1);
    EXPECT_EQ(app->PlayMusic("music/b.ogg", true), 1);
    EXPECT_TRUE(music.IsStreamPlaying(1));
    EXPECT_TRUE(app->IsMusicStreamPlaying(1));
    EXPECT_FALSE(app->IsMusicStreamPlaying(-1));
    app->FadeOutMusic();
    EXPECT_EQ(app->GetCurrentMusicId(), -1);
}

// A silent track must still advance: a one-shot has to reach its end and a loop has to go round,
// just as if they could be heard.
TEST_F(GameAppTest, WithTheMusicVolumeAtZeroAOneShotTrackStillEndsAndALoopedOneGoesOn) {
    WriteFile(root.path() + "/music/short.ogg", testsupport::MakeOggTone({}));
    testsupport::ManualMixing mixing;
    Start();
    app->SetMusicVolume(0);
    for (bool looped : {false, true}) {
        SCOPED_TRACE(looped);
        const int id = app->PlayMusic("music/short.ogg", looped);
        ASSERT_NE(id, -1);
        // A quarter of a second of tone, mixed four times over.
        for (int pass = 0; pass < 40; ++pass) {
            // Streaming and mixing are driven by hand, in this order, so that the mixer has
            // decoded data for each pass and the result does not depend on real time.
            KSound::runStreamingForTesting();
            testsupport::MixKit(1024);
        }
        EXPECT_EQ(app->GetMusicManager()->IsStreamPlaying(id), looped);
        // Clears the track before the next round, which plays the same file and would otherwise
        // find it current.
        app->FadeOutMusic();
        app->GetMusicManager()->StopStream(id);
    }
}

TEST_F(GameAppTest,
       ReleasingTheGameOpensTheSurveyDeletesTheBoardAndWritesThePlayersEvenOverAHiddenObjectScene) {
    gametest::RecordingSystemShell shell;
    Ember::SystemShell* previous = Ember::SetSystemShell(&shell);
    WriteFile(root.path() + "/end_survey.url", "[InternetShortcut]\nURL=https://example.org/survey\n");
    Start();
    app->ChangeLevel("data/levels/kinds/ho.xml");
    KindBoard* board = Board();
    // The player is added while a hidden-object level is on screen, where writes wait. The marker
    // laid next is still the profile file at the moment of release, so the one write seen below is
    // the one made by the release.
    app->GetProfileManager()->CreateUser(u"ann");
    MarkProfiles();

    app->ReleaseGameResources();

    EXPECT_TRUE(Ember::gShuttingDown);
    EXPECT_EQ(shell.opened, std::vector<std::string>{"https://example.org/survey"});
    // Unlike a level change, the release deletes the board itself, with no separate emptying of
    // the queue.
    EXPECT_EQ(KindBoard::live().count(board), 0u);
    EXPECT_EQ(app->GetCurrentBoard(), nullptr);
    EXPECT_EQ(app->GetCursorWidget(), nullptr);
    EXPECT_TRUE(app->GetWidgetManager()->GetChildren().empty());
    EXPECT_TRUE(WrittenOnce());
    EXPECT_NE(ReadFile(ProfilesPath()).find("<user"), std::string::npos) << "the new player is in it";
    EXPECT_EQ(app->GetCachedImageCount(), 0u);
    EXPECT_EQ(app->GetGameFont(Ember::CGameApp::kSimpleFont), nullptr);
    // The flag belongs to the process, so it is cleared by hand for the tests that follow.
    Ember::gShuttingDown = false;
    Ember::SetSystemShell(previous);
}

// A game that ended leaves the shell's values as its end made them; the next game made in the same
// process starts from those of a first game: its writes over a hidden-object scene wait again.
TEST_F(GameAppTest, AGameMadeAfterOneThatEndedStartsFromTheValuesOfAFirstGame) {
    Start();
    app->ReleaseGameResources();
    // The first game is destroyed before the values below are spoiled, so that its end cannot
    // change them again. The shutting-down flag needs no such line: the release has already set
    // it.
    app.reset();
    Ember::gLevelChangeInProgress = true;
    Ember::gCheatMode = true;
    Ember::gWrongClickCount = 3;
    Ember::gToolbarScroll = -2;
    Ember::gLastMouseX = 400;
    Ember::gFadeSpeedMultiplier = 3.0f;

    // Making and initialising the second game must bring the values set above back to their
    // starting ones, for instance the fade speed from 3 to 1.
    Start();

    EXPECT_FALSE(Ember::gShuttingDown);
    EXPECT_FALSE(Ember::gLevelChangeInProgress);
    EXPECT_FALSE(Ember::gCheatMode);
    EXPECT_EQ(Ember::gWrongClickCount, 0);
    EXPECT_EQ(Ember::gToolbarScroll, 0);
    EXPECT_EQ(Ember::gLastMouseX, 0);
    EXPECT_EQ(Ember::gFadeSpeedMultiplier, 1.0f);
    EXPECT_EQ(Ember::gCurrentEpisode, "");
}

} // namespace game_app_test
