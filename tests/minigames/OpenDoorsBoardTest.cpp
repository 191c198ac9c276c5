// The door rings board on a scene of three rings, a light, two opened-door pictures and objects
// the level hides: construction, dragging, clicking in on release, the light, the solve by play,
// skip and cheat key, the rings sinking in and the way out.
#include "minigames/OpenDoorsBoard.h"

#include "game/GameGlobals.h"
#include "kit/KInputEvent.h"
#include "scene/board/DrawableObject.h"
#include "tests/minigames/Ep34TestSupport.h"

#include <gmock/gmock.h>

#include <cmath>

namespace open_doors_board_test {

using Board = ep34test::Open<Ember::COpenDoorsBoard>;
using testing::ElementsAre;

// Every image and sound name in these tests hangs on these two prefixes, so the names looked up in
// the host's records match the ones written into the level.
const std::string kImages = "images/ep_3/open_doors_minigame/";
const std::string kSounds = "sounds/ep_3/open_doors_minigame/";

class OpenDoorsBoardTest : public ep34test::Ep34BoardTest {
protected:
    // The sizes matter: a 100 by 100 picture puts a ring's centre 50 pixels right of and below the
    // position in the level. No picture is made here for the plank, which WriteDoor still places
    // and the first test still expects to be hidden.
    OpenDoorsBoardTest() {
        for (const char* ring : {"circle_01", "circle_02", "circle_03"})
            Picture(kImages + ring, 100, 100);
        Picture(kImages + "light_01", 60, 40);
        Picture(kImages + "helios_door_puzzle", 300, 80);
        Picture(kImages + "bar", 300, 20);
    }
    // Rings centred at (150, 150), (350, 150) and (550, 150).
    void WriteDoor(const std::string& extra = R"(objects_to_disable="bar plank")") {
        // Two doors and two bars share a name on purpose, so a test can tell hiding the first
        // match from hiding all of them. The light covers x 120 to 180 and y 10 to 50, above the
        // first ring, so a press on it cannot land on that ring.
        WriteBoardLevel("open_doors_minigame",
                        Obj(kImages + "circle_01", 100, 100) + Obj(kImages + "circle_02", 300, 100) +
                            Obj(kImages + "circle_03", 500, 100) + Obj(kImages + "light_01", 120, 10, 2) +
                            Obj(kImages + "helios_door_puzzle", 100, 300) +
                            Obj(kImages + "helios_door_puzzle", 500, 300) + Obj(kImages + "bar", 100, 400) +
                            Obj(kImages + "bar", 100, 500) + Obj(kImages + "plank", 100, 600),
                        extra);
    }
    // The help is switched off before any step runs, so no help dialog comes between a test and
    // the rings. WriteDoor has to come first, as the board reads the level on entry.
    std::unique_ptr<Board> Enter() {
        auto board = EnterBoard<Ember::COpenDoorsBoard>();
        board->mFrame.mShowHelp = false;
        return board;
    }
    // The board owns the ring; n runs from 1 to 3.
    static Ember::CDrawableObject* Ring(Board& board, int n) {
        return board.FindObject("circle_0" + std::to_string(n));
    }
    // Presses on ring n 40 pixels right of its centre, turns the pointer by `degrees`
    // (counter-clockwise on the screen when positive) in steps of at most 10, and lets go.
    static void Turn(Board& board, int n, float degrees, bool release = true) {
        // The centre is read once, before the press, so all points of the turn lie on one circle.
        const Ember::CVector2 c = Ring(board, n)->GetPosition();
        // Screen y grows downwards, so the sine is subtracted to make positive degrees
        // counter-clockwise: 90 gives the point 40 pixels above the centre. Rounding to whole
        // pixels at this radius can shift the angle by about one degree, so exact angles can be
        // expected only after a click-in.
        auto at = [&](float d) {
            const float r = d * 3.14159265f / 180;
            return std::pair<int, int>(static_cast<int>(std::lround(c.x + 40 * std::cos(r))),
                                       static_cast<int>(std::lround(c.y - 40 * std::sin(r))));
        };
        board.MouseDown(at(0).first, at(0).second, 1);
        // A turn of -28 makes 3 drags, ending at about -9.3, -18.7 and -28 degrees. A turn of 0
        // makes none, leaving a bare press and release.
        const int steps = static_cast<int>(std::ceil(std::fabs(degrees) / 10));
        for (int i = 1; i <= steps; ++i) {
            const auto [x, y] = at(degrees * i / steps);
            board.MouseDrag(x, y);
        }
        // With release false the ring stays in hand, and the test must let go itself.
        if (release) board.MouseUp(at(degrees).first, at(degrees).second);
    }
    // Angles are set directly, with no release, so this alone never solves the board. Ring n keeps
    // the angle it was given on entry.
    static void UprightAllBut(Board& board, int n) {
        for (int i = 1; i <= 3; ++i)
            if (i != n) Ring(board, i)->SetAngle(0);
    }
};

TEST_F(OpenDoorsBoardTest, EnteringTurnsTheRingsAwayAndHidesWhatTheLevelNames) {
    WriteDoor();
    auto board = Enter();
    EXPECT_EQ(profile.GetFlag("need_open_doors_to_helios"), "yes");
    EXPECT_EQ(board->mNextLevelPath, kNextLevel);
    for (int n = 1; n <= 3; ++n) {
        // Together the two bounds keep a ring at least 50 degrees from upright on either side,
        // since 310 is 50 short of a full turn. They are bounds, not values, so the test holds for
        // whichever angle the board picks.
        EXPECT_GE(Ring(*board, n)->GetAngle(), 50.0f);
        EXPECT_LE(Ring(*board, n)->GetAngle(), 310.0f);
    }
    for (Ember::CDrawableObject* door : board->FindObjectsByName("helios_door_puzzle"))
        EXPECT_FALSE(door->IsVisible());
    // Every object of each listed name.
    for (const char* name : {"bar", "plank"})
        for (Ember::CDrawableObject* hidden : board->FindObjectsByName(name))
            EXPECT_FALSE(hidden->IsVisible()) << name;
    // Guards the loop above: with fewer than two bars found it would prove less than it seems to.
    EXPECT_EQ(board->FindObjectsByName("bar").size(), 2u);
}

TEST_F(OpenDoorsBoardTest, ARingLetGoNearUprightClicksInAndTheLastOneOpensTheDoor) {
    WriteDoor();
    auto board = Enter();
    UprightAllBut(*board, 2);
    Ring(*board, 2)->SetAngle(30);
    // Pixel rounding makes the real turn about -28.5, leaving the ring near 1.5 degrees, still
    // inside the tolerance.
    Turn(*board, 2, -28); // to 2 degrees: within 3.5
    // An exact comparison works because the click-in sets the angle to zero rather than leaving it
    // near.
    EXPECT_EQ(Ring(*board, 2)->GetAngle(), 0.0f);
    EXPECT_EQ(Played(kSounds + "shelchok"), 1);
    EXPECT_EQ(Played(kSounds + "complete"), 1);
    EXPECT_TRUE(board->mFrame.mSolved);
    for (Ember::CDrawableObject* door : board->FindObjectsByName("helios_door_puzzle")) {
        EXPECT_TRUE(door->IsVisible());
        // No step has run since the release, so the door must be fully opaque at once, not faded
        // in.
        EXPECT_EQ(door->GetAlpha(), 255.0f);
    }
}

TEST_F(OpenDoorsBoardTest, TheLevelsDeviationWidensTheClick) {
    // This replaces the default attribute, so the level names no objects to hide. The other two
    // rings stay turned away, so the click does not solve the board.
    WriteDoor(R"(deviation="10")");
    auto board = Enter();
    Ring(*board, 1)->SetAngle(30);
    // 8 degrees lies outside the usual 3.5 and inside 10, so only the level's own value can make
    // this ring click in.
    Turn(*board, 1, -22); // to 8 degrees
    EXPECT_EQ(Ring(*board, 1)->GetAngle(), 0.0f);
}

TEST_F(OpenDoorsBoardTest, AnUprightRingCanBeTurnedAwayAndOnlyReleaseJudges) {
    WriteDoor();
    auto board = Enter();
    UprightAllBut(*board, 3);
    Ring(*board, 3)->SetAngle(0);
    // Every ring stands upright, but nothing was let go.
    Update(*board, 5);
    EXPECT_FALSE(board->mFrame.mSolved);
    Turn(*board, 3, 20, false);
    EXPECT_NEAR(Ring(*board, 3)->GetAngle(), 20.0f, 1.0f);
    // Letting go far from the ring must not turn it: the angle comes from the last drag, not from
    // where the button is released.
    board->MouseUp(0, 0);
    EXPECT_NEAR(Ring(*board, 3)->GetAngle(), 20.0f, 1.0f);
    EXPECT_FALSE(board->mFrame.mSolved);
    // A press and a release with no turn judges again.
    Ring(*board, 3)->SetAngle(0);
    Turn(*board, 3, 0);
    EXPECT_TRUE(board->mFrame.mSolved);
}

TEST_F(OpenDoorsBoardTest, PressesOffTheRingsTurnNothing) {
    WriteDoor();
    auto board = Enter();
    const float angle = Ring(*board, 1)->GetAngle();
    // The light lies over nothing here; the opened door is hidden; the background is empty.
    board->MouseDown(900, 700, 1);
    board->MouseDrag(920, 720);
    board->MouseUp(920, 720);
    board->MouseDown(150, 30, 1); // the light
    board->MouseDrag(150, 60);
    EXPECT_EQ(Ring(*board, 1)->GetAngle(), angle);
}

TEST_F(OpenDoorsBoardTest, TheLightShowsWhileTheFirstRingIsUprightAndNotHeld) {
    WriteDoor();
    auto board = Enter();
    Ember::CDrawableObject* light = board->FindObject("light_01");
    Update(*board, 1);
    EXPECT_EQ(light->GetAlpha(), 0.0f);
    // An unlit light must not catch presses either.
    EXPECT_FALSE(light->IsHitTestable());
    Ring(*board, 1)->SetAngle(0);
    Update(*board, 1);
    EXPECT_EQ(light->GetAlpha(), 255.0f);
    // This point is 40 pixels right of the first ring's centre. The ring is still upright while
    // held, so the hold alone puts the light out.
    board->MouseDown(190, 150, 1);
    Update(*board, 1);
    EXPECT_EQ(light->GetAlpha(), 0.0f);
    board->MouseUp(190, 150);
    Update(*board, 1);
    EXPECT_EQ(light->GetAlpha(), 255.0f);
}

TEST_F(OpenDoorsBoardTest, GrindingNeverOverlaps) {
    WriteDoor();
    auto board = Enter();
    Ring(*board, 1)->SetAngle(100);
    // One grinding sound reported as playing is enough to keep the others silent through the whole
    // turn.
    host.playing[kSounds + "rock2"] = 3;
    Turn(*board, 1, 30);
    EXPECT_TRUE(Sounds(kSounds + "rock").empty());
    // This host never reports a sound it was asked to play as still playing: one per step due.
    host.playing.clear();
    Turn(*board, 1, 30);
    // A 30 degree turn is three drags of 10, hence three sounds. Changing the step in Turn changes
    // this count.
    EXPECT_EQ(Sounds(kSounds + "rock").size(), 3u);
}

TEST_F(OpenDoorsBoardTest, SolvedTheRingsSinkInAndTheBoardLeavesAfterFourAndAHalfSeconds) {
    WriteDoor();
    auto board = Enter();
    UprightAllBut(*board, 1);
    // One degree is within the tolerance, so a press and release without a drag clicks the ring in
    // and solves the board.
    Ring(*board, 1)->SetAngle(1);
    Turn(*board, 1, 0);
    ASSERT_TRUE(board->mFrame.mSolved);
    // A step is a hundredth of a second. The rings keep full size for the first 1.5 seconds and
    // have reached 0.96 by 1.9, the light with them.
    Update(*board, 150);
    EXPECT_EQ(Ring(*board, 1)->GetScale().x, 1.0f);
    Update(*board, 40);
    EXPECT_EQ(Ring(*board, 3)->GetScale().x, 0.96f);
    EXPECT_EQ(board->FindObject("light_01")->GetScale().x, 0.96f);
    // 150 + 40 + 260 makes 450 steps, exactly 4.5 seconds, and the board is still there; the next
    // three steps take it over the limit.
    Update(*board, 260);
    EXPECT_TRUE(solvedStory.solved.empty());
    Update(*board, 3);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
    EXPECT_EQ(board->mPendingLevelPath, kNextLevel);
}

TEST_F(OpenDoorsBoardTest, OnceSolvedEveryButtonAndPressIsIgnored) {
    WriteDoor();
    auto board = Enter();
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_EQ(Played(kSounds + "complete"), 1);
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    board->ButtonDepress(Ember::CBaseBoard::kMenuButtonId);
    board->ButtonDepress(Ember::CMinigameBoard::kHowToPlayButtonId);
    EXPECT_EQ(Played(kSounds + "complete"), 1);
    EXPECT_EQ(Count("options dialog"), 0);
    EXPECT_EQ(Count("make help dialog"), 0);
    // Skip has stood this ring at zero, so any turn that got through would show as a changed
    // angle.
    Turn(*board, 1, 40);
    EXPECT_EQ(Ring(*board, 1)->GetAngle(), 0.0f);
}

TEST_F(OpenDoorsBoardTest, SkipOpensTheDoorButTheCheatKeyDoesNot) {
    WriteDoor();
    auto skipped = Enter();
    skipped->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(Ring(*skipped, n)->GetAngle(), 0.0f);
    EXPECT_TRUE(skipped->FindObject("helios_door_puzzle")->IsVisible());

    // The first board's sounds go from the log here, so the last check sees only what the cheat
    // key caused.
    log.clear();
    auto cheated = Enter();
    Ember::gCheatMode = true;
    cheated->KeyDown(K_VK_F1);
    // The flag is global and is put back right after the key, before any expectation runs.
    Ember::gCheatMode = false;
    EXPECT_TRUE(cheated->mFrame.mSolved);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(Ring(*cheated, n)->GetAngle(), 0.0f);
    EXPECT_FALSE(cheated->FindObject("helios_door_puzzle")->IsVisible());
    EXPECT_TRUE(Sounds(kSounds).empty());
}

} // namespace open_doors_board_test
