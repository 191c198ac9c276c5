// The game started as the program starts it, on the demo content, headless: it loads the start-up
// data, reaches its first level, draws it, and ends cleanly on a quit event.
#include "game/GameApp.h"

#include "framework/PathUtil.h"
#include "framework/TwisterRandom.h"
#include "game/GameGlobals.h"
#include "game/StartupData.h"
#include "game/WorldBoard.h"
#include "kit/KFile.h"
#include "kit/KPicture.h"
#include "kit/KWindow.h"
#include "media/AppMediaServices.h"
#include "media/ImageFont.h"
#include "scene/GameEntry.h"
#include "scene/particles/MP_Manager.h"
#include "scenes/shell/GameSceneServices.h"
#include "tests/scene/DemoGameSupport.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace game_start_test {

// What the run saw, kept past the application's deletion.
struct RunRecord {
    std::string firstLevel;
    std::u16string title;
    // Stays false unless a frame with a board is seen, so a run that never gets one fails the
    // test's check. The zero pixels below work the same way.
    bool fontsLoaded = false;
    bool cursorImage = false;
    size_t particleTemplates = 0;
    int framesWithBoard = 0;
    int framesOfMenu = 0;
    uint32_t splashPixel = 0;
    // Board types in order of appearance, with a new entry only when the type changes.
    std::vector<int> boardTypes;
    uint32_t menuButtonPixel = 0;
    uint32_t cornerPixel = 0;
};

// Watches the run from inside the frame loop. RunGame takes ownership of the game, so the findings
// go into a record the test owns, which must outlive the run.
class WatchedGame : public Ember::CGameApp {
public:
    explicit WatchedGame(RunRecord& record) : record(record) {}

protected:
    void FlipScreen() override {
        if (GetCurrentBoard() != nullptr) {
            // The post-increment makes this true only on the first frame that has a board. From
            // here on the count includes the current frame.
            if (record.framesWithBoard++ == 0) {
                record.firstLevel = GetCurrentBoard()->GetLevelPath();
                record.title = GetText(-1);
                record.fontsLoaded = GetGameFont(kSimpleFont) != nullptr;
                record.cursorImage = GetCursorImage(0) != nullptr;
                if (MP_Manager* manager = MP_Manager::Current())
                    record.particleTemplates = manager->GetEmitterCount();
            }
            const int type = GetCurrentBoard()->GetBoardType();
            // Frames of types 28, 28, 5, 5 leave {28, 5}; going back to 28 would add a third
            // entry.
            if (record.boardTypes.empty() || record.boardTypes.back() != type)
                record.boardTypes.push_back(type);
            // The first logo is up out of black and held.
            if (record.framesWithBoard == kSplashShotFrame && type == kSplashType) {
                // If the board is no longer of the splash type at frame 240, nothing is read and
                // splashPixel stays 0.
                testsupport::SaveScreenshot(*GetWindow(), "kaldoran_splash.png");
                record.splashPixel = testsupport::ReadBack(*GetWindow()).At(512, 384);
            }
            // Long enough for the menu's buttons to come up.
            if (type == kMenuType && ++record.framesOfMenu == kMenuShotFrame) {
                testsupport::SaveScreenshot(*GetWindow(), "kaldoran_start.png");
                testsupport::ReadBack frame(*GetWindow());
                record.menuButtonPixel = frame.At(40, 640);
                record.cornerPixel = frame.At(1000, 10);
                // Posted in the 120th menu frame, after the pixels are read, since the run may end
                // once the request is handled.
                KWindow::postQuitRequest();
            }
            // A fallback end for a run whose menu never reaches its 120th frame. Frames without a
            // board do not count toward it.
            if (record.framesWithBoard == kLastFrame) KWindow::postQuitRequest();
        }
        // The base class flips last, so the screenshots and pixels above are taken before this
        // frame's flip.
        Ember::CGameApp::FlipScreen();
    }

private:
    static constexpr int kSplashShotFrame = 240;
    static constexpr int kMenuShotFrame = 120;
    static constexpr int kLastFrame = 5000;
    static constexpr int kSplashType = 28;
    static constexpr int kMenuType = 5;
    RunRecord& record;
};

TEST(GameStartTest, TheGameStartsOnTheDemoContentReachesItsFirstLevelAndEndsOnAQuitEvent) {
    scenetest::DemoGameRun run;

    RunRecord record;
    EXPECT_EQ(Ember::RunGame(std::make_unique<WatchedGame>(record)), 0);

    EXPECT_EQ(Ember::gGameApp, nullptr);
    EXPECT_EQ(record.firstLevel, Ember::CGameApp::kSplashScreensLevel);
    EXPECT_FALSE(record.title.empty()) << "the game texts were loaded";
    EXPECT_TRUE(record.fontsLoaded);
    EXPECT_TRUE(record.cursorImage);
    // The mask drops the top byte, so an opaque black 0xFF000000 counts as 0 and fails.
    EXPECT_NE(record.splashPixel & 0x00FFFFFFu, 0u) << "the first logo shows";
    EXPECT_EQ(record.boardTypes, (std::vector<int>{28, 5})) << "the splash screens, then the main menu";
    // Also shows that the quit request took effect: one more menu frame after it would make this
    // 121.
    EXPECT_EQ(record.framesOfMenu, 120);
    // The menu's scene and its Quit button.
    EXPECT_NE(record.menuButtonPixel & 0x00FFFFFFu, 0u);
    EXPECT_NE(record.cornerPixel & 0x00FFFFFFu, 0u);
    EXPECT_TRUE(std::filesystem::exists(run.home.path() + "/data/Morvale/Kaldoran/settings.xml"));
    EXPECT_TRUE(std::filesystem::exists(run.home.path() + "/data/Morvale/Kaldoran/profiles.xml"));
    EXPECT_EQ(MP_Manager::Current(), nullptr) << "the particle manager is emptied at exit";
}

// A game run draws from the process-wide generator as the program's first game does, whatever a
// test before it drew.
TEST(GameStartTest, AGameRunDrawsFromTheRandomGeneratorsStart) {
    // A newly made generator gives the sequence that a game run should begin with.
    Ember::TwisterRandom fresh;
    std::vector<int32_t> expected;
    for (int i = 0; i < 8; ++i)
        expected.push_back(fresh.NextInt(1000));
    // Moves the shared generator off its start; without these draws the test could pass even if
    // nothing reset it.
    for (int i = 0; i < 100; ++i)
        Ember::RandomInt(1000);
    // Must come after the draws above, because setting up the run is what is expected to put the
    // generator back.
    scenetest::DemoGameRun run;
    std::vector<int32_t> drawn;
    for (int i = 0; i < 8; ++i)
        drawn.push_back(Ember::RandomInt(1000));
    EXPECT_EQ(drawn, expected);
}

} // namespace game_start_test
