// A per-user folder that cannot be written (a read-only home): the game tells the player once,
// through its message box, that progress cannot be saved and where it would go, plays on, and
// loses nothing that was saved before.
#include "game/GameApp.h"

#include "framework/PathUtil.h"
#include "game/ProfileManager.h"
#include "game/UserProfile.h"
#include "game/WorldBoard.h"
#include "kit/KFile.h"
#include "kit/KMiscTools.h"
#include "kit/KWindow.h"
#include "scene/GameEntry.h"
#include "tests/scene/DemoGameSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

namespace unsavable_progress_test {

struct RunRecord {
    int framesOfMenu = 0;
    std::u16string player;
};

// Runs until the main menu has been up for a while, then quits as the window's close would.
class MenuRun : public Ember::CGameApp {
public:
    explicit MenuRun(RunRecord& record) : record(record) {}

protected:
    void FlipScreen() override {
        if (Ember::WorldBoard* board = GetCurrentBoard();
            board != nullptr && board->GetBoardType() == kMenuType) {
            if (++record.framesOfMenu == kMenuFrames) {
                record.player = GetProfileManager()->GetCurrentUserName();
                KWindow::postQuitRequest();
            }
        }
        Ember::CGameApp::FlipScreen();
    }

private:
    static constexpr int kMenuType = 5;
    // Long enough for several retries of the pending save.
    static constexpr int kMenuFrames = 300;
    RunRecord& record;
};

const char* const kSavedPlayers = "<root active_user_name=\"65 110 110 \" custom_cursor_enabled=\"1\">"
                                  "<user active_level=\"data/levels/demo/courtyard/courtyard.xml\" "
                                  "difficulty=\"casual\" name=\"65 110 110 \"/></root>";

TEST(UnsavableProgress, AFolderThatCannotBeWrittenIsToldOnceAndTheGamePlaysOnLosingNothing) {
    struct Case {
        const char* what;
        bool folderExists; // with the players saved in an earlier run
    } cases[] = {
        {"a read-only per-user folder holding saved players", true},
        {"a read-only data home where the folder cannot be made", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenetest::DemoGameRun run;
        const std::string dataHome = run.home.path() + "/readonly";
        testsupport::ScopedEnv data("XDG_DATA_HOME", dataHome);
        Ember::ResetFolderCachesForTesting();
        const std::string folder = dataHome + "/Morvale/Kaldoran/";
        if (c.folderExists) {
            run.home.write("readonly/Morvale/Kaldoran/profiles.xml", kSavedPlayers);
            ::chmod(folder.c_str(), 0500);
        } else {
            kit::MakeDirectory(dataHome, 0700);
            ::chmod(dataHome.c_str(), 0500);
        }

        std::vector<std::string> messages;
        auto previous = kit::SetMessageBoxHandler(
            [&](const std::string& caption, const std::string& text) { messages.push_back(text); });
        RunRecord record;
        {
            testsupport::PermissionsEnforced enforced;
            EXPECT_EQ(Ember::RunGame(std::make_unique<MenuRun>(record)), 0);
        }
        kit::SetMessageBoxHandler(previous);

        EXPECT_EQ(record.framesOfMenu, 300) << "the game played on to its menu";
        ASSERT_EQ(messages.size(), 1u) << "told once, not at every retry nor at the end";
        EXPECT_NE(messages[0].find("cannot be saved"), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(folder), std::string::npos) << "where it would go: " << messages[0];
        if (c.folderExists) {
            EXPECT_EQ(record.player, u"Ann");
            std::string kept;
            ASSERT_TRUE(kit::ReadWholeFile(folder + "profiles.xml", kept));
            EXPECT_EQ(kept, kSavedPlayers);
            EXPECT_EQ(kit::ListDirectory(folder).size(), 1u) << "nothing else was left in the folder";
        } else {
            EXPECT_FALSE(kit::IsDirectory(folder));
        }
    }
}

} // namespace unsavable_progress_test
