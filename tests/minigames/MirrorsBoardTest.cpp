// The mirrors: the beam's rules on the fixed graph, and the board on a scene of eight mirrors,
// their lights and the star: entering, clicks that turn a mirror, the ignored clicks, the solve
// by play, skip and cheat key.
#include "minigames/MirrorsBoard.h"

#include "game/GameGlobals.h"
#include "kit/KInputEvent.h"
#include "scene/board/DrawableObject.h"
#include "tests/minigames/Ep34TestSupport.h"

#include <gmock/gmock.h>

namespace mirrors_board_test {

using Ember::MirrorBeam;
using Facing = Ember::MirrorBeam::Facing;
using Board = ep34test::Open<Ember::CMirrorsBoard>;
using testing::ElementsAre;
using testing::ElementsAreArray;

// One beam to trace: the mirrors in turnedLeft are set to Left and the others keep the facing a
// new beam gives them. The path lists the mirrors in the order the beam meets them, so a right set
// in the wrong order fails.
struct BeamCase {
    const char* name;
    std::vector<int> turnedLeft;
    std::vector<int> path;
    bool solved;
};

class MirrorBeamPath : public ::testing::TestWithParam<BeamCase> {};

TEST_P(MirrorBeamPath, TracesFromMirrorOne) {
    MirrorBeam beam;
    for (int n : GetParam().turnedLeft)
        EXPECT_TRUE(beam.SetFacing(n, Facing::Left));
    EXPECT_THAT(beam.GetPath(), ElementsAreArray(GetParam().path));
    EXPECT_EQ(beam.IsSolved(), GetParam().solved);
    // Checks the mirrors off the path too, so one that stays lit without the beam reaching it
    // fails.
    for (int n = 1; n <= 8; ++n) {
        const bool onPath =
            std::find(GetParam().path.begin(), GetParam().path.end(), n) != GetParam().path.end();
        EXPECT_EQ(beam.IsLit(n), onPath) << n;
    }
}

// With mirror 1 facing right the beam goes straight to 8; turned left it goes to 2, which still
// faces right and sends it to 6, then 8. Reaching 8 is therefore not enough to solve. With 1 to 6
// left, mirror 7 still faces right and the beam ends there, leaving 8 dark; only the full run from
// 1 to 8 is solved.
INSTANTIATE_TEST_SUITE_P(
    , MirrorBeamPath,
    ::testing::Values(BeamCase{"Start", {}, {1, 8}, false},
                      BeamCase{"MirrorOneLeft", {1}, {1, 2, 6, 8}, false},
                      BeamCase{"AllButSevenLeft", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}, false},
                      BeamCase{"AllLeft", {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7, 8}, true}),
    [](const auto& info) { return info.param.name; });

// Mirror 8 is fixed to the left, and numbers outside 1 to 8 are refused with false instead of
// reaching a mirror. The path of a new beam must survive all three refusals.
TEST(MirrorBeam, MirrorEightAndStrangeNumbersDoNotTurn) {
    MirrorBeam beam;
    EXPECT_FALSE(beam.SetFacing(8, Facing::Right));
    EXPECT_FALSE(beam.SetFacing(0, Facing::Left));
    EXPECT_FALSE(beam.SetFacing(9, Facing::Left));
    EXPECT_EQ(beam.GetFacing(8), Facing::Left);
    EXPECT_THAT(beam.GetPath(), ElementsAre(1, 8));
}

const std::string kImages = "images/ep_3/mirrors_minigame/";
const std::string kTurn = "sounds/ep_3/mirrors_minigame/skrip1";

class MirrorsBoardTest : public ep34test::Ep34BoardTest {
protected:
    MirrorsBoardTest() {
        for (int n = 1; n <= 8; ++n) {
            Picture(kImages + "mirror_" + std::to_string(n) + "_left", 60, 60);
            Picture(kImages + "mirror_" + std::to_string(n) + "_right", 60, 60);
            Picture(kImages + "light_" + std::to_string(n) + "_left", 20, 20);
            // Mirror 8 never turns right, so its light has a left picture only.
            if (n < 8) Picture(kImages + "light_" + std::to_string(n) + "_right", 20, 20);
        }
        Picture(kImages + "star", 50, 50);
        // Mirror n at (100 n, 100), its lights under it, the star at the bottom.
        std::string objects;
        for (int n = 1; n <= 8; ++n) {
            // The picture is 60 pixels square, so its corner lies 30 pixels up and left of the
            // centre: mirror 3 spans x 270 to 330, and its neighbours start 40 pixels away. The
            // scene places every mirror as left; the board itself turns them on entering.
            objects += Obj(kImages + "mirror_" + std::to_string(n) + "_left", 100 * n - 30, 70);
            objects += Obj(kImages + "light_" + std::to_string(n) + "_left", 100 * n - 10, 300, 2);
            if (n < 8)
                objects += Obj(kImages + "light_" + std::to_string(n) + "_right", 100 * n - 10, 400, 2);
        }
        objects += Obj(kImages + "star", 500, 600, 3);
        WriteBoardLevel("mirrors_minigame", objects);
    }
    std::unique_ptr<Board> Enter() {
        auto board = EnterBoard<Ember::CMirrorsBoard>();
        board->mFrame.mShowHelp = false;
        return board;
    }
    // Hits the centre of mirror n as the constructor laid it out; the two must change together.
    static void ClickMirror(Board& board, int n) { board.MouseDown(100 * n, 100, 1); }
    // The lights that show once the fades have run.
    std::vector<std::string> LitLights(Board& board) {
        // These 60 updates also move the board's clock on, so a cross-fade begun before the call
        // is over afterwards and later timings must count them.
        Update(board, 60);
        std::vector<std::string> lit;
        for (int n = 1; n <= 8; ++n)
            for (const char* side : {"_left", "_right"}) {
                const std::string name = "light_" + std::to_string(n) + side;
                Ember::CDrawableObject* light = board.FindObject(name);
                // The null check covers light_8_right, which the scene lacks. The alpha limit
                // leaves out lights still fading. Names come in mirror order, left before right,
                // which the ElementsAre checks rely on.
                if (light != nullptr && light->IsVisible() && light->GetAlpha() > 250) lit.push_back(name);
            }
        return lit;
    }
};

TEST_F(MirrorsBoardTest, EnteringFacesSevenMirrorsRightAndLightsOneAndEight) {
    auto board = Enter();
    EXPECT_EQ(profile.GetFlag("need_effects_on_altar"), "yes");
    EXPECT_THAT(profile.GetTasksCompleted(), testing::IsSupersetOf({3736, 3735}));
    // The level names these objects "_left", so finding them as "_right" shows that entering
    // turned them and that an object's name follows its facing.
    for (int n = 1; n <= 7; ++n)
        EXPECT_NE(board->FindObject("mirror_" + std::to_string(n) + "_right"), nullptr) << n;
    EXPECT_NE(board->FindObject("mirror_8_left"), nullptr);
    EXPECT_FALSE(board->FindObject("star")->IsVisible());
    EXPECT_THAT(LitLights(*board), ElementsAre("light_1_right", "light_8_left"));
    for (int n = 1; n <= 8; ++n)
        EXPECT_FALSE(board->FindObject("light_" + std::to_string(n) + "_left")->IsHitTestable());
}

TEST_F(MirrorsBoardTest, AClickTurnsTheMirrorAndTheBeamFollows) {
    auto board = Enter();
    ClickMirror(*board, 1);
    EXPECT_EQ(Played(kTurn), 1);
    Ember::CDrawableObject* mirror = board->FindObject("mirror_1_left");
    ASSERT_NE(mirror, nullptr);
    EXPECT_TRUE(mirror->IsCrossFading());
    // A second click during the cross-fade is ignored.
    ClickMirror(*board, 1);
    EXPECT_EQ(Played(kTurn), 1);
    // Mirror 1 now sends the beam through 2 and 6, both still facing right, to 8. Had the second
    // click counted, only lights 1 and 8 would show.
    EXPECT_THAT(LitLights(*board),
                ElementsAre("light_1_left", "light_2_right", "light_6_right", "light_8_left"));
    // Back to the right.
    ClickMirror(*board, 1);
    EXPECT_NE(board->FindObject("mirror_1_right"), nullptr);
    EXPECT_THAT(LitLights(*board), ElementsAre("light_1_right", "light_8_left"));
}

TEST_F(MirrorsBoardTest, MirrorEightDoesNothingNotEvenASound) {
    auto board = Enter();
    ClickMirror(*board, 8);
    EXPECT_EQ(Played(kTurn), 0);
    EXPECT_NE(board->FindObject("mirror_8_left"), nullptr);
    EXPECT_FALSE(board->FindObject("mirror_8_left")->IsCrossFading());
}

// The seven clicks come without updates between them: a cross-fade blocks only its own mirror. The
// puzzle must stay unsolved until the seventh click, and the star shows at once.
TEST_F(MirrorsBoardTest, EveryMirrorLeftLightsAllAndTheStar) {
    auto board = Enter();
    for (int n = 1; n <= 7; ++n) {
        EXPECT_FALSE(board->mFrame.mSolved);
        ClickMirror(*board, n);
    }
    EXPECT_TRUE(board->mFrame.mSolved);
    EXPECT_TRUE(board->FindObject("star")->IsVisible());
    EXPECT_THAT(LitLights(*board),
                ElementsAre("light_1_left", "light_2_left", "light_3_left", "light_4_left", "light_5_left",
                            "light_6_left", "light_7_left", "light_8_left"));
    // Solved: clicks are ignored; the board leaves 3 s after the solve.
    ClickMirror(*board, 3);
    // Seven turns made seven sounds. The cross-fades ended inside LitLights, so it is the solved
    // state that ignores this click.
    EXPECT_EQ(Played(kTurn), 7);
    // Three seconds are 300 updates; LitLights has used 60 of them, and 3 are spare, which leaves
    // 243.
    Update(*board, 300 - 60 + 3);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
}

// Skipping sets the facing rather than toggling it: mirror 2, already turned left by the click,
// must stay left. The cheat key marks the board solved but leaves the mirrors and the star as they
// were.
TEST_F(MirrorsBoardTest, SkipTurnsEveryMirrorLeftAndTheCheatKeyTurnsNone) {
    auto skipped = Enter();
    ClickMirror(*skipped, 2);
    Update(*skipped, 20);
    skipped->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(skipped->mFrame.mSolved);
    for (int n = 1; n <= 8; ++n)
        EXPECT_NE(skipped->FindObject("mirror_" + std::to_string(n) + "_left"), nullptr) << n;
    EXPECT_TRUE(skipped->FindObject("star")->IsVisible());

    auto cheated = Enter();
    Ember::gCheatMode = true;
    cheated->KeyDown(K_VK_F1);
    // The cheat mode is a global, so it is put back at once to keep it from reaching other tests.
    Ember::gCheatMode = false;
    EXPECT_TRUE(cheated->mFrame.mSolved);
    EXPECT_NE(cheated->FindObject("mirror_1_right"), nullptr);
    EXPECT_FALSE(cheated->FindObject("star")->IsVisible());
}

TEST_F(MirrorsBoardTest, EnteringAgainStartsOverAndRepeatsTheStoryState) {
    auto first = Enter();
    ClickMirror(*first, 1);
    // Clearing the flag by hand proves that the second entry sets it again, not that it was left
    // over from the first. The turned mirror would give the path 1, 2, 6, 8 if the facing carried
    // over.
    profile.SetFlag("need_effects_on_altar", "");
    auto again = Enter();
    EXPECT_EQ(profile.GetFlag("need_effects_on_altar"), "yes");
    EXPECT_THAT(again->GetBeam().GetPath(), ElementsAre(1, 8));
}

} // namespace mirrors_board_test
