// New game on a copy of the content where it opens the demo, headless, as a player does it: the
// Play button of the main menu is clicked with the mouse, the start cut scene plays (to its end, or until its
// skip button is clicked) and the game arrives at the level the cut scene names.
#include "game/GameApp.h"

#include "framework/WidgetManager.h"
#include "game/CursorShell.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/ProfileManager.h"
#include "game/UserProfile.h"
#include "game/WorldBoard.h"
#include "kit/KWindow.h"
#include "scene/GameEntry.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/DrawableObject.h"
#include "scenes/CutSceneBoard.h"
#include "scenes/WalkBoard.h"
#include "scenes/shell/MainMenu.h"
#include "tests/scene/DemoGameSupport.h"
#include "tests/scenes/DemoContentCopy.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace cut_scene_demo_test {

const char* const kStartCutScene = "data/levels/ep_1/start_cut_scene/start_cut_scene.xml";
const char* const kCourtyard = "data/levels/demo/courtyard/courtyard.xml";

// The record one run leaves behind. The test sets skip before the game starts, DemoGame fills the
// rest through a reference as frames go by, and the test reads it once RunGame has returned.
struct DemoRun {
    bool skip = false;
    std::vector<int> boardTypes;
    std::string cutSceneLevel;
    std::string arrivedAt;
    int cutSceneFrames = 0;
    // Starts below the first phrase, which has index 0, so a run that never reached a phrase can
    // be told from one that reached the first.
    int lastPhraseReached = -1;
    bool skipClicked = false;
    bool captainShot = false;
    // The pixels stay 0 until the captain's frame is read. Black is also what the upper bar is
    // expected to be, so captainShot has to be checked along with them.
    uint32_t upperBar = 0;
    uint32_t picture = 0;
    uint32_t captionBack = 0;
    uint32_t captain = 0;
    uint32_t skipButton = 0;
    bool jawTalks = false;
    bool iconShot = false;
    uint32_t iconPixel = 0;
};

// The mouse moves to the point and the left button clicks there, through the widget manager.
void ClickAt(Ember::WidgetManager& manager, int x, int y) {
    manager.OnMouseMove(x, y);
    manager.OnMouseDown(x, y, 1);
    manager.OnMouseUp(x, y, 1);
}

void ClickButton(Ember::WidgetManager& manager, const Ember::CMyButton& button) {
    ClickAt(manager, button.X() + button.Width() / 2, button.Y() + button.Height() / 2);
}

// Plays the game from inside its own frame loop: each FlipScreen looks at the board now current
// and does what a player would do there, so no second thread or scripted timing is needed.
class DemoGame : public Ember::CGameApp {
public:
    explicit DemoGame(DemoRun& run) : run(run) {}

protected:
    void FlipScreen() override {
        Ember::CGameApp::FlipScreen();
        // Frames without a board are not counted, as the null check comes first. Past the limit
        // the game is asked to quit, so a run that gets stuck ends and fails its checks instead of
        // hanging.
        if (GetCurrentBoard() == nullptr || ++frames > kLastFrame) {
            if (frames > kLastFrame) KWindow::postQuitRequest();
            return;
        }
        const int type = GetCurrentBoard()->GetBoardType();
        // A type is added only when it differs from the last one, so frames of 28, 28, 5, 5 give
        // {28, 5}. Two boards of one type in a row therefore count as one entry.
        if (run.boardTypes.empty() || run.boardTypes.back() != type) run.boardTypes.push_back(type);
        // A player who has chosen the casual path, before the menu asks for one.
        if (GetProfileManager()->GetUserCount() == 0) {
            GetProfileManager()->CreateUser(u"Tester");
            GetProfileManager()->SelectUser(u"Tester");
            GetCurrentUser()->SetDifficulty("casual");
        }
        if (auto* menu = dynamic_cast<Ember::CMainMenu*>(GetCurrentBoardWidget())) {
            // Once its buttons are up, Play.
            if (++menuFrames == kMenuClickFrame)
                ClickButton(*GetWidgetManager(), *menu->GetButton(Ember::CMainMenu::kPlayButtonId));
        } else if (auto* scene = dynamic_cast<Ember::CCutSceneBoard*>(GetCurrentBoardWidget())) {
            WatchCutScene(*scene);
        } else if (type == Ember::CWalkBoard::kBoardType && run.arrivedAt.empty()) {
            // Only the first walking level is recorded, and reaching it ends the run.
            run.arrivedAt = GetCurrentBoard()->GetLevelPath();
            KWindow::postQuitRequest();
        }
    }

private:
    void WatchCutScene(Ember::CCutSceneBoard& scene) {
        ++run.cutSceneFrames;
        // Overwritten each frame, so if several cut scenes play, the last one's path is what
        // remains.
        run.cutSceneLevel = scene.GetLevelPath();
        run.lastPhraseReached = std::max(run.lastPhraseReached, scene.GetCurrentPhrase());
        const Ember::CMyButton* skip = scene.GetSkipButton();
        // The captain talks, half his words typed: the frame for a person to look at.
        const auto& phrases = scene.GetPhrases();
        // Phrase 1 is the second one, so the size is checked before it is indexed. The first frame
        // past half of the typing is taken, and the flag keeps later frames from replacing it.
        if (!run.captainShot && phrases.size() > 1 && scene.GetCurrentPhrase() == 1 &&
            phrases[1].typewriterProgress > 0.5f) {
            run.captainShot = true;
            testsupport::SaveScreenshot(*GetWindow(), run.skip ? "kaldoran-demo-cut-scene-skip.png"
                                                               : "kaldoran-demo-cut-scene.png");
            // One read-back serves all the samples below, so they describe the same frame.
            testsupport::ReadBack frame(*GetWindow());
            run.upperBar = frame.At(300, 40);
            run.picture = frame.At(300, 200);
            run.captionBack = frame.At(1000, 760);
            run.captain = frame.At(900, 540);
            // Just inside the button's left edge, at half its height. Without a button the value
            // is 0, which the test's non-zero check rejects.
            run.skipButton = skip != nullptr ? frame.At(skip->X() + 4, skip->Y() + skip->Height() / 2) : 0;
            const Ember::CDrawableObject* jaw = scene.FindObject("captain_jaw");
            const Ember::CMeshAnimation* talk = jaw != nullptr ? jaw->GetAnimation() : nullptr;
            run.jawTalks = talk != nullptr && talk->IsLooped() &&
                           talk->GetPath().find("captain_jaw_talk") != std::string::npos;
        }
        // The narrator's words beside their icon.
        if (!run.iconShot && !phrases.empty() && scene.GetCurrentPhrase() == 0 &&
            phrases[0].typewriterProgress > 0.3f) {
            run.iconShot = true;
            if (!run.skip) testsupport::SaveScreenshot(*GetWindow(), "kaldoran-demo-cut-scene-icon.png");
            // The point read is (55, 717).
            run.iconPixel = testsupport::ReadBack(*GetWindow()).At(10 + 45, 672 + 45);
        }
        // Waits for the captain's frame, since a click before it would leave the scene with the
        // samples still unread. This is also why a skipped run ends with phrase 1 as the last
        // reached.
        if (run.skip && !run.skipClicked && skip != nullptr && skip->IsMouseVisible() && run.captainShot) {
            run.skipClicked = true;
            ClickButton(*GetWidgetManager(), *skip);
        }
    }

    static constexpr int kLastFrame = 40000;
    static constexpr int kMenuClickFrame = 100;
    DemoRun& run;
    int frames = 0;
    int menuFrames = 0;
};

class CutSceneDemoTest : public ::testing::TestWithParam<bool> {};

TEST_P(CutSceneDemoTest, NewGameFromTheMainMenuPlaysTheStartCutSceneAndReachesTheLevelItNames) {
    scenetest::DemoGameRun demo;
    scenetest::DemoContentCopy content;
    demo.UseDataRoot(content.root());
    // Registering an empty factory hands back the one in place, which is kept for the end of the
    // test. The real boards are then registered below, before the game runs.
    Ember::BoardFactory walk = Ember::RegisterBoardKind(Ember::CWalkBoard::kBoardType, {});
    Ember::BoardFactory cut = Ember::RegisterBoardKind(Ember::CCutSceneBoard::kBoardType, {});
    Ember::CursorShell* cursor = Ember::SetCursorShell(nullptr);
    Ember::RegisterWalkBoard();
    Ember::RegisterCutSceneBoard();
    Ember::gCutSceneChain = true;

    DemoRun run;
    run.skip = GetParam();
    EXPECT_EQ(Ember::RunGame(std::make_unique<DemoGame>(run)), 0);

    EXPECT_EQ(run.boardTypes, (std::vector<int>{28, 5, 4, 1}))
        << "splash screens, main menu, the cut scene, the walking level";
    EXPECT_EQ(run.cutSceneLevel, kStartCutScene);
    EXPECT_EQ(run.arrivedAt, kCourtyard);
    EXPECT_TRUE(run.captainShot);
    if (run.skip) {
        EXPECT_TRUE(run.skipClicked);
        EXPECT_EQ(run.lastPhraseReached, 1) << "left while the captain talked";
    } else {
        // Indices count from 0, so 4 is the fifth phrase.
        EXPECT_EQ(run.lastPhraseReached, 4) << "every phrase was played";
    }
    // Bars, the sea between them, the caption back over the lower bar and the captain.
    EXPECT_EQ(run.upperBar & 0x00FFFFFFu, 0u);
    // The mask drops the top byte, so only the three colour channels are compared.
    EXPECT_NE(run.picture & 0x00FFFFFFu, 0u);
    // Each colour channel is tested by itself: 0x0A0C0F passes with 10, 12 and 15, while 0x100000
    // fails on its 16.
    for (int shift : {0, 8, 16})
        EXPECT_LT((run.captionBack >> shift) & 0xFFu, 16u) << "the caption back is nearly black at its foot";
    EXPECT_TRUE(run.jawTalks) << "the captain's jaw moves while his words are typed";
    EXPECT_TRUE(run.iconShot);
    EXPECT_EQ(run.iconPixel & 0x00FFFFFFu, 0x00D6AE58u) << "the compass's gold centre";
    EXPECT_NE(run.captain, run.picture);
    EXPECT_NE(run.skipButton & 0x00FFFFFFu, 0u) << "the skip button shows";

    // The cursor shell and the board kinds outlive this test, so the earlier ones are put back for
    // whichever test runs next. The checks above are EXPECTs, which let a failing run get here
    // too.
    Ember::SetCursorShell(cursor);
    Ember::RegisterBoardKind(Ember::CCutSceneBoard::kBoardType, std::move(cut));
    Ember::RegisterBoardKind(Ember::CWalkBoard::kBoardType, std::move(walk));
}

INSTANTIATE_TEST_SUITE_P(PlayedOrSkipped, CutSceneDemoTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The name becomes part of the test's full name, where googletest
                             // accepts only letters, digits and underscores, and the two must
                             // differ.
                             return info.param ? "Skipped" : "PlayedToItsEnd";
                         });

} // namespace cut_scene_demo_test
