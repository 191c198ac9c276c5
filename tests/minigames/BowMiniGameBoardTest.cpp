// The bow board on a small level written by the test: what entering starts (the bees, the tension
// loop, the bow and arrow kept out of the zoom, the help on every visit), the zoom, the bow and
// arrow following the aim, the shrinking flight and the hive's three hits, no shot while the arrow
// fades back in, a press held while the last arrow flies that ends with the puzzle, a shot of no
// length, the hidden cursor, and the tension sound that plays on at volume 1 until the board is
// deleted.
#include "minigames/BowMiniGameBoard.h"

#include "game/GameGlobals.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/SceneGlobals.h"
#include "tests/minigames/MinigameTestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace bow_mini_game_board_test {

using Ember::BowAim;
using Ember::CBowMiniGameBoard;
using Ember::CVector2;

const char kImages[] = "images/ep_7/bow_minigame/";
const char kHit[] = "data/animations/ep_7/itaka_coast/beehive_hit.anm";
constexpr int kOnHiveX = 424, kOnHiveY = 199;

class BowBoardTest : public minigametest::MinigameBoardTest {
protected:
    BowBoardTest() {
        const std::string images = kImages;
        hudHost.images[images + "bow_sight"] = scenetest::SolidImage(64, 64);
        hudHost.images[images + "bow_and_hand"] = scenetest::SolidImage(200, 200);
        hudHost.images[images + "arrow"] = scenetest::SolidImage(100, 20);
        for (const char* hive : {"beehive", "beehive_one_arrow", "beehive_two_arrows", "beehive_three_arrow"})
            hudHost.images[images + hive] = scenetest::SolidImage(60, 80);
        WriteData("data/levels/ep_7/bow_minigame/background.xml",
                  "<objects><Object image=\"" + images +
                      "beehive.png\" pos=\"362 127\" render_queue=\"1\"/>" + "<Object image=\"" + images +
                      "bow_and_hand.png\" pos=\"700 450\" render_queue=\"2\"/>" + "<Object image=\"" +
                      images + "arrow.png\" pos=\"720 500\" render_queue=\"3\"/></objects>");
        WriteData(kLevel, R"(<level level_type="bow_minigame" background="data/levels/ep_7/bow_minigame/)"
                          R"(background.xml" next_level="data/levels/ep_3/next/next.xml"/>)");
        WriteAnimation(kHit, 5);
    }
    // Entered with the mouse on the hive's aim, the help that opens by itself closed.
    std::unique_ptr<CBowMiniGameBoard> Enter() {
        manager.OnMouseMove(kOnHiveX, kOnHiveY);
        Ember::gLastMouseX = kOnHiveX;
        Ember::gLastMouseY = kOnHiveY;
        auto board = EnterBoard<CBowMiniGameBoard>(kLevel);
        Update(*board, 60);
        CloseDialog(Ember::CBaseBoard::kHelpDialog);
        return board;
    }
    Ember::CDrawableObject* Arrow(CBowMiniGameBoard& board) { return board.FindObject("arrow"); }
    // The button held until the bow is fully drawn with the sight on the hive, a few pixels inside.
    void DrawOntoTheHive(CBowMiniGameBoard& board) {
        board.MouseDown(kOnHiveX, kOnHiveY, 1);
        for (int i = 0; i < 2000; ++i) {
            board.Update();
            const CVector2 s = board.GetAim().GetSight();
            if (board.GetAim().IsFullTension() && BowAim::InHiveArea({s.x - 3, s.y - 3}) &&
                BowAim::InHiveArea({s.x + 3, s.y + 3}))
                return;
        }
        ADD_FAILURE() << "the sight never lay on the hive";
    }
    // Updates until the arrow is back on the bow, fully faded in.
    void UntilTheArrowIsBack(CBowMiniGameBoard& board) {
        for (int i = 0; i < 500 && (board.GetAim().IsArrowFlying() || Arrow(board)->GetAlpha() < 255.0f); ++i)
            board.Update();
    }
    std::string Sound(const char* name) const {
        return std::string("sound sounds/ep_7/bow_minigame/") + name + " once 100";
    }
};

TEST_F(BowBoardTest, EnteringStartsTheBeesAndTheTensionLoopAndKeepsTheBowOutOfTheZoom) {
    auto board = Enter();
    EXPECT_EQ(board->GetBoardType(), 27);
    EXPECT_EQ(board->GetNextLevelPath(), "data/levels/ep_3/next/next.xml");
    EXPECT_EQ(profile.GetActiveLevel(), kLevel);
    EXPECT_EQ(Count("sound sounds/ep_7/itaka_coast/bees looped"), 1);
    EXPECT_TRUE(Logged("sound sounds/ep_7/bow_minigame/tension looped 1"));
    EXPECT_NE(board->GetTensionChannel(), -1);
    for (const char* pinned : {"bow_and_hand", "arrow"}) {
        EXPECT_FALSE(board->FindObject(pinned)->cameraZoomApplies) << pinned;
        EXPECT_FALSE(board->FindObject(pinned)->cameraOffsetApplies) << pinned;
    }
    EXPECT_TRUE(board->FindObject("beehive")->cameraZoomApplies);
}

TEST_F(BowBoardTest, TheHelpOpensOnEveryVisit) {
    for (int visit = 1; visit <= 2; ++visit) {
        auto board = Enter();
        EXPECT_EQ(Count("make help dialog 5010"), visit);
    }
    for (const auto& [flag, value] : profile.GetFlags())
        EXPECT_EQ(flag.find("help_was_shown"), std::string::npos) << flag;
}

TEST_F(BowBoardTest, DrawingZoomsTheSceneAboutTheHiveAndTheArrowSlidesBackOnTheWobblingBow) {
    auto board = Enter();
    const CVector2 bowRest = board->FindObject("bow_and_hand")->GetPosition() - board->GetAim().GetOffset();
    const CVector2 arrowRest = Arrow(*board)->GetPosition() - board->GetAim().GetOffset();
    board->MouseDown(kOnHiveX, kOnHiveY, 1);
    Update(*board, 20);
    EXPECT_EQ(Ember::gCameraScaleCentre, CVector2(400.0f, 161.0f));
    // The zoom is set at the start of each update, before that update moves it on by 0.01 along
    // the diagonal.
    EXPECT_NEAR(Ember::gCameraScale.x, 1.0f + 19 * 0.01f / std::sqrt(2.0f), 1e-4f);
    EXPECT_FLOAT_EQ(Ember::gCameraScale.x, Ember::gCameraScale.y);
    const CVector2 offset = board->GetAim().GetOffset(), tension = board->GetAim().GetTension();
    EXPECT_EQ(tension, CVector2(20.0f, 20.0f));
    const CVector2 bow = board->FindObject("bow_and_hand")->GetPosition();
    EXPECT_NEAR(bow.x, bowRest.x + offset.x, 1e-3f);
    EXPECT_NEAR(bow.y, bowRest.y + offset.y, 1e-3f);
    const CVector2 arrow = Arrow(*board)->GetPosition();
    EXPECT_NEAR(arrow.x, arrowRest.x + offset.x + 20.0f, 1e-3f);
    EXPECT_NEAR(arrow.y, arrowRest.y + offset.y + 20.0f, 1e-3f);
    EXPECT_TRUE(Logged(Sound("start_tension")));
    EXPECT_EQ(hudShell.cursorKind, CBowMiniGameBoard::kHiddenCursor);
    // Outside the aim area the cursor shows again and the scene zooms back out.
    manager.OnMouseMove(100, 600);
    Update(*board, 40);
    EXPECT_NE(hudShell.cursorKind, CBowMiniGameBoard::kHiddenCursor);
    EXPECT_FLOAT_EQ(Ember::gCameraScale.x, 1.0f);
}

TEST_F(BowBoardTest, ThreeArrowsShrinkOnTheirWayAndBringTheHiveDown) {
    auto board = Enter();
    const char* const pictures[3] = {"beehive_one_arrow", "beehive_two_arrows", "beehive_three_arrow"};
    for (int hit = 1; hit <= 3; ++hit) {
        DrawOntoTheHive(*board);
        board->MouseUp(kOnHiveX, kOnHiveY);
        ASSERT_TRUE(board->GetAim().IsArrowFlying()) << hit;
        EXPECT_EQ(Count(Sound("shoot_right")), hit);
        const CVector2 target = board->GetAim().GetTarget();
        EXPECT_EQ(Arrow(*board)->GetMoveTarget(), CVector2(target.x + 5.0f, target.y + 1.0f));
        float last = 1.0f;
        int flightSteps = 0;
        while (board->GetAim().IsArrowFlying() && flightSteps < 200) {
            board->Update();
            ++flightSteps;
            if (!board->GetAim().IsArrowFlying()) break;
            const float scale = Arrow(*board)->GetScale().x;
            EXPECT_LT(scale, last);
            EXPECT_GE(scale, 0.1f);
            last = scale;
        }
        EXPECT_GT(flightSteps, 5);
        EXPECT_EQ(board->GetAim().GetHits(), hit);
        EXPECT_NE(board->FindObject(pictures[hit - 1]), nullptr) << hit;
        EXPECT_TRUE(board->FindObject(pictures[hit - 1])->HasAnimation());
        // Landed: full size again, fading back in on the bow.
        EXPECT_FLOAT_EQ(Arrow(*board)->GetScale().x, 1.0f);
        EXPECT_LT(Arrow(*board)->GetAlpha(), 10.0f);
        EXPECT_EQ(board->GetFrame().mSolved, hit == 3);
        UntilTheArrowIsBack(*board);
    }
    // Solved, the bow takes no more presses.
    board->MouseDown(kOnHiveX, kOnHiveY, 1);
    EXPECT_FALSE(board->GetAim().IsPressed());
}

TEST_F(BowBoardTest, APressHeldWhileTheLastArrowFliesIsLetGoOnceTheHiveIsDown) {
    auto board = Enter();
    const std::string channel = std::to_string(board->GetTensionChannel());
    for (int hit = 1; hit <= 2; ++hit) {
        DrawOntoTheHive(*board);
        board->MouseUp(kOnHiveX, kOnHiveY);
        UntilTheArrowIsBack(*board);
    }
    DrawOntoTheHive(*board);
    board->MouseUp(kOnHiveX, kOnHiveY);
    board->MouseDown(kOnHiveX, kOnHiveY, 1);
    for (int i = 0; i < 200 && board->GetAim().IsArrowFlying(); ++i)
        board->Update();
    ASSERT_TRUE(board->GetFrame().mSolved);
    // The wait before leaving: the bow slackens, the scene zooms back out, the tension sound sinks.
    Update(*board, 140);
    ASSERT_TRUE(solvedStory.solved.empty());
    EXPECT_FALSE(board->GetAim().IsPressed());
    EXPECT_EQ(board->GetAim().GetTension(), CVector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Ember::gCameraScale.x, 1.0f);
    const auto last = std::find_if(log.rbegin(), log.rend(), [](const std::string& line) {
        return line.rfind("volume channel ", 0) == 0;
    });
    ASSERT_NE(last, log.rend());
    EXPECT_EQ(*last, "volume channel " + channel + " 1");
}

TEST_F(BowBoardTest, NoShotLeavesWhileTheArrowFadesBackIn) {
    auto board = Enter();
    board->MouseDown(kOnHiveX, kOnHiveY, 1);
    Update(*board, 30);
    board->MouseUp(kOnHiveX, kOnHiveY);
    EXPECT_EQ(Count(Sound("shoot_wrong")), 1);
    for (int i = 0; i < 200 && board->GetAim().IsArrowFlying(); ++i)
        board->Update();
    ASSERT_LT(Arrow(*board)->GetAlpha(), 255.0f);
    board->MouseDown(kOnHiveX, kOnHiveY, 1);
    Update(*board, 10);
    board->MouseUp(kOnHiveX, kOnHiveY);
    EXPECT_FALSE(board->GetAim().IsArrowFlying());
    EXPECT_FALSE(board->GetAim().IsPressed());
    EXPECT_EQ(Count(Sound("shoot_wrong")), 1);
}

TEST_F(BowBoardTest, AShotThatStartsOnItsTargetLandsAtOnce) {
    auto board = Enter();
    DrawOntoTheHive(*board);
    // The arrow put where the shot will send it, and held there by an update delay of its own.
    const CVector2 sight = board->GetAim().GetSight();
    Ember::CDrawableObject* arrow = Arrow(*board);
    arrow->SetPosition(sight.x + 5.0f, sight.y + 1.0f);
    board->MouseUp(kOnHiveX, kOnHiveY);
    ASSERT_TRUE(board->GetAim().IsArrowFlying());
    arrow->SetUpdateDelay(1.0f);
    board->Update();
    EXPECT_FALSE(board->GetAim().IsArrowFlying());
    EXPECT_EQ(board->GetAim().GetHits(), 1);
    EXPECT_FALSE(arrow->IsMoving());
    EXPECT_TRUE(std::isfinite(arrow->GetScale().x));
}

TEST_F(BowBoardTest, TheTensionSoundPlaysOnAtVolumeOneUntilTheBoardIsDeleted) {
    auto board = Enter();
    const std::string channel = std::to_string(board->GetTensionChannel());
    board->MouseDown(kOnHiveX, kOnHiveY, 1);
    Update(*board, 160);
    EXPECT_TRUE(Logged("volume channel " + channel + " 100"));
    // Let go outside the aim area: no shot, and the sound sinks to volume 1 and stays.
    manager.OnMouseMove(100, 600);
    Update(*board, 1);
    board->MouseUp(100, 600);
    Update(*board, 300);
    const auto last = std::find_if(log.rbegin(), log.rend(), [](const std::string& line) {
        return line.rfind("volume channel ", 0) == 0;
    });
    ASSERT_NE(last, log.rend());
    EXPECT_EQ(*last, "volume channel " + channel + " 1");
    EXPECT_FALSE(Logged("stop channel " + channel));
    board.reset();
    EXPECT_TRUE(Logged("stop channel " + channel));
}

} // namespace bow_mini_game_board_test
