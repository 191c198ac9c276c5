// The altar's ring: its places and neighbours, the shuffle, the drag limits, the win and skip
// layouts and the signs' way to their places, alone; and the board on its own scene: entering,
// drags that move or stay armed, the slide out beside the ring, the win with sign 1, the skip and
// the cheat key.
#include "minigames/AidsAltarBoard.h"

#include "framework/TwisterRandom.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "kit/KInputEvent.h"
#include "scene/board/DrawableObject.h"
#include "tests/minigames/Ep34TestSupport.h"

#include <gmock/gmock.h>

#include <cmath>

namespace aids_altar_board_test {

using Ember::AltarRing;
using testing::ElementsAre;

TEST(AltarRing, PlacesNeighboursAndTheStartLayout) {
    AltarRing ring;
    // Rows 0 to 11 lie clockwise on a circle of radius 245 around (512, 392), 30 degrees apart
    // from the top. Place 1 is 512 + 245 sin 30 = 634.5 across and 392 - 245 cos 30 = 179.8 down.
    // Rows 12 to 15 lie outside the circle.
    const float table[16][3] = {
        {512, 147, 0},       {634.5, 179.8, 30},  {724.2, 269.5, 60},  {757, 392, 90},
        {724.2, 514.5, 120}, {634.5, 604.2, 150}, {512, 637, 180},     {389.5, 604.2, 210},
        {299.8, 514.5, 240}, {267, 392, 270},     {299.8, 269.5, 300}, {389.5, 179.8, 330},
        {519, 57, 0},        {798, 565, 120},     {219, 554, 240},     {220, 230, 300}};
    for (int i = 0; i < 16; ++i) {
        // The table is rounded to one decimal, which the tolerance of 0.06 allows for.
        EXPECT_NEAR(ring.GetPlace(i).x, table[i][0], 0.06) << i;
        EXPECT_NEAR(ring.GetPlace(i).y, table[i][1], 0.06) << i;
        EXPECT_EQ(ring.GetPlace(i).angle, table[i][2]) << i;
        // Place 0 starts free and places 1 to 11 hold signs 2 to 12. Zero means no sign; sign 1 is
        // on no place.
        EXPECT_EQ(ring.GetPlace(i).sign, i >= 1 && i <= 11 ? i + 1 : 0) << i;
    }
    // The order of the list matters to ElementsAre: the two ring neighbours come first, then the
    // outer place where there is one. Places 0, 4, 8 and 10 are the ones with a way out, and an
    // outer place leads back to its one ring place.
    EXPECT_THAT(AltarRing::Neighbours(0), ElementsAre(11, 1, 12));
    EXPECT_THAT(AltarRing::Neighbours(4), ElementsAre(5, 3, 13));
    EXPECT_THAT(AltarRing::Neighbours(8), ElementsAre(9, 7, 14));
    EXPECT_THAT(AltarRing::Neighbours(10), ElementsAre(11, 9, 15));
    EXPECT_THAT(AltarRing::Neighbours(6), ElementsAre(7, 5));
    EXPECT_THAT(AltarRing::Neighbours(13), ElementsAre(4));
    EXPECT_FALSE(ring.IsWon());
}

TEST(AltarRing, TheShuffleSwapsRingPlacesOnlyAHundredTimes) {
    for (uint32_t seed : {1u, 5u, 4357u}) {
        auto random = std::make_shared<Ember::TwisterRandom>(seed);
        int draws = 0;
        AltarRing ring;
        // Each swap takes two draws, so 200 draws make a hundred swaps. A range of 12 keeps both
        // ends of a swap on the ring.
        ring.Shuffle([&](int32_t n) {
            EXPECT_EQ(n, 12);
            ++draws;
            return random->NextInt(n);
        });
        EXPECT_EQ(draws, 200);
        std::vector<int> signs;
        for (int i = 0; i < 16; ++i)
            if (ring.GetPlace(i).sign != 0) signs.push_back(ring.GetPlace(i).sign);
        // Sorting removes the order that the shuffle changed. What remains must still be signs 2
        // to 12 once each, with none lost or doubled.
        std::sort(signs.begin(), signs.end());
        EXPECT_THAT(signs, ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
        for (int outer = 12; outer < 16; ++outer)
            EXPECT_EQ(ring.GetPlace(outer).sign, 0);
    }
}

// A ring laid out as won, then changed by the moves.
AltarRing Solved(const std::vector<std::pair<int, int>>& moves = {}) {
    AltarRing ring;
    ring.LayOutSolved();
    for (const auto& [from, to] : moves)
        ring.Move(from, to);
    return ring;
}

// In the won layout place 6 is free, place 7 holds sign 2 and place 0 holds sign 7. The moves
// {7,6}, {8,7}, {6,8} free the bottom again but leave 3 on place 7 and 2 on place 8, so a free
// bottom alone is not enough to win.
struct WinCase {
    const char* name;
    std::vector<std::pair<int, int>> moves;
    bool won;
};

class AltarWin : public ::testing::TestWithParam<WinCase> {};

TEST_P(AltarWin, SignsTwoToTwelveClockwiseWithTheBottomFree) {
    EXPECT_EQ(Solved(GetParam().moves).IsWon(), GetParam().won);
}

INSTANTIATE_TEST_SUITE_P(, AltarWin,
                         ::testing::Values(WinCase{"Laid", {}, true},
                                           WinCase{"TwoOnTheBottom", {{7, 6}}, false},
                                           WinCase{"TwoSwappedWithThree", {{7, 6}, {8, 7}, {6, 8}}, false},
                                           WinCase{"SevenOutside", {{0, 12}}, false},
                                           WinCase{"OutAndBack", {{0, 12}, {12, 0}}, true}),
                         [](const auto& info) { return info.param.name; });

TEST(AltarRing, TheSkipLayoutIsTheWinLayout) {
    AltarRing ring;
    ring.Move(5, 13);
    // Sign 6 was moved to outer place 13 first, so this also shows that laying out the win clears
    // the outer places and does not build on the current layout.
    ring.LayOutSolved();
    EXPECT_TRUE(ring.IsWon());
    const int expected[16] = {7, 8, 9, 10, 11, 12, 0, 2, 3, 4, 5, 6, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(ring.GetPlace(i).sign, expected[i]) << i;
}

struct DragCase {
    const char* name;
    // Moves that free places first, from the start layout.
    std::vector<std::pair<int, int>> before;
    int place;
    // Length of the drag in pixels. It must exceed 15: exactly 15.0 finds no target, 15.2 does.
    float length;
    // Radians from the direction towards `towards`.
    int towards;
    float off;
    // The place the sign should go to, or -1 when the drag moves nothing.
    int target;
};

class AltarDrag : public ::testing::TestWithParam<DragCase> {};

// Besides the length, the target must be free and the drag must point close enough to it. The
// limit lies between 0.44 and 0.46 radians on either side, about 25 to 26 degrees.
TEST_P(AltarDrag, PastFifteenPixelsWithinTheAngleOfAFreeNeighbour) {
    AltarRing ring;
    for (const auto& [from, to] : GetParam().before)
        ring.Move(from, to);
    const AltarRing::Place& from = ring.GetPlace(GetParam().place);
    const AltarRing::Place& to = ring.GetPlace(GetParam().towards);
    // Builds the drag from the real direction between the two places. From place 1 to place 0 that
    // is about -2.88 radians; with 0.44 added and a length of 40 the offsets are about (-30.6,
    // -25.8).
    const float a = std::atan2(to.y - from.y, to.x - from.x) + GetParam().off;
    EXPECT_EQ(
        ring.DragTarget(GetParam().place, GetParam().length * std::cos(a), GetParam().length * std::sin(a)),
        GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(, AltarDrag,
                         ::testing::Values(DragCase{"FifteenPixels", {}, 1, 15.0f, 0, 0.0f, -1},
                                           DragCase{"JustPastFifteen", {}, 1, 15.2f, 0, 0.0f, 0},
                                           DragCase{"WithinTheAngle", {}, 1, 40.0f, 0, 0.44f, 0},
                                           DragCase{"WithinTheAngleOtherSide", {}, 1, 40.0f, 0, -0.44f, 0},
                                           DragCase{"PastTheAngle", {}, 1, 40.0f, 0, 0.46f, -1},
                                           DragCase{"TowardsAnOccupiedNeighbour", {}, 1, 40.0f, 2, 0.0f, -1},
                                           DragCase{"OutToThePlaceBesideTheRing", {}, 4, 40.0f, 13, 0.0f, 13},
                                           DragCase{
                                               "BackFromBesideTheRing", {{4, 13}}, 13, 40.0f, 4, 0.0f, 4},
                                           DragCase{"FromTheFreePlaceItself", {}, 0, 40.0f, 1, 0.0f, -1}),
                         [](const auto& info) { return info.param.name; });

TEST(AltarRing, SignsTravelAlongTheRingAndSlideOutStraight) {
    AltarRing ring;
    // Sign 2 from place 1 to the free place 0: 30 degrees at 0.7 a frame.
    ring.Move(1, 0);
    // A sign's angle is the negative of its place's angle, so the sign on place 1, at 30 degrees,
    // starts at -30.
    AltarRing::Pose pose{-30.0f, {ring.GetPlace(1).x, ring.GetPlace(1).y}};
    pose = AltarRing::StepSign(pose, ring.GetPlace(0), true);
    EXPECT_NEAR(pose.angle, -29.3f, 1e-4);
    // RingPoint takes the sign's angle, not the place's. The two checks below show that a turning
    // sign stays on the circle of radius 245 and does not cut across it.
    const Ember::CVector2 onRing = AltarRing::RingPoint(-29.3f);
    EXPECT_NEAR(pose.position.x, onRing.x, 1e-3);
    EXPECT_NEAR(std::hypot(pose.position.x - 512.0f, pose.position.y - 392.0f), 245.0f, 1e-3);
    int frames = 1;
    // 30 degrees at 0.7 a frame is 42.9, so the 43rd step is a shorter one that must land exactly
    // on zero. The bound of 100 ends the loop if the sign never gets there.
    while (Ember::NormalizeAngle(pose.angle) != 0.0f && frames < 100) {
        pose = AltarRing::StepSign(pose, ring.GetPlace(0), true);
        ++frames;
    }
    EXPECT_EQ(frames, 43);
    EXPECT_NEAR(pose.position.x, 512.0f, 1e-3);
    EXPECT_NEAR(pose.position.y, 147.0f, 1e-3);

    // Sign 5 from place 4 out to place 13, which shares its angle: straight, 3.5 pixels a frame.
    const AltarRing::Place& out = ring.GetPlace(13);
    // Places 4 and 13 both lie at 120 degrees, so there is nothing to turn and the sign goes in a
    // straight line with its angle unchanged.
    AltarRing::Pose slide{-120.0f, {ring.GetPlace(4).x, ring.GetPlace(4).y}};
    const float distance = std::hypot(out.x - slide.position.x, out.y - slide.position.y);
    slide = AltarRing::StepSign(slide, out, true);
    EXPECT_EQ(slide.angle, -120.0f);
    EXPECT_NEAR(std::hypot(out.x - slide.position.x, out.y - slide.position.y), distance - 3.5f, 1e-3);

    // Without animation the sign is turned to its place at once.
    AltarRing::Pose atOnce = AltarRing::StepSign({-30.0f, {0, 0}}, ring.GetPlace(7), false);
    EXPECT_EQ(atOnce.angle, 150.0f);
    EXPECT_NEAR(atOnce.position.x, ring.GetPlace(7).x, 1e-3);
    EXPECT_NEAR(atOnce.position.y, ring.GetPlace(7).y, 1e-3);
}

// ---- The board --------------------------------------------------------------------------

const std::string kImages = "images/ep_5/aids_altar_minigame/";

// Makes the ring and the update of the sign objects public, so that a test can set up a layout
// without playing its way there.
class Board : public ep34test::Open<Ember::CAidsAltarBoard> {
public:
    using Ember::CAidsAltarBoard::mRing;
    using Ember::CAidsAltarBoard::UpdateSigns;
    using Open::Open;
};

class AidsAltarBoardTest : public ep34test::Ep34BoardTest {
protected:
    // The pictures have to exist before a board is entered. The level itself holds only the altar,
    // so the sign objects come from the board and not from the scene.
    AidsAltarBoardTest() {
        for (int n = 1; n <= 12; ++n)
            Picture(kImages + "sign_" + std::to_string(n), 90, 90);
        Picture(kImages + "altar", 400, 400);
        WriteBoardLevel("aids_altar_minigame", Obj(kImages + "altar", 312, 192, 0));
    }
    std::unique_ptr<Board> Enter() {
        auto board = EnterBoard<Ember::CAidsAltarBoard, Board>();
        // Keeps the help from showing, so that it does not come between the test and the board.
        board->mFrame.mShowHelp = false;
        return board;
    }
    // The won layout with one sign moved: the sign from `from` now stands on `to`.
    static void OneMoveFromTheWin(Board& board, int from, int to) {
        // Changes the ring directly and not by a drag, so no move sound is counted. The objects do
        // not follow the ring by themselves, so UpdateSigns has to come last; false places them
        // without the turning animation.
        board.mRing.LayOutSolved();
        board.mRing.Move(from, to);
        board.UpdateSigns(false);
    }
    // A press on the place's centre and drags by the offsets from there.
    static void Drag(Board& board, int place, const std::vector<std::pair<float, float>>& offsets,
                     int clickCount = 1) {
        // The centre is cut to whole pixels, 634.5 to 634. The offsets are each measured from the
        // press and do not add up. No release follows, so a drag that moved nothing stays armed
        // until the caller lets go.
        const AltarRing::Place& p = board.GetRing().GetPlace(place);
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        board.MouseDown(x, y, clickCount);
        for (const auto& [dx, dy] : offsets)
            board.MouseDrag(x + static_cast<int>(dx), y + static_cast<int>(dy));
    }
    // Counts by the start of the sound's name, so it does not matter which of the numbered sounds
    // a move plays.
    int Moves() const { return Count("sound sounds/ep_5/aids_altar_minigame/stone_move_"); }
};

TEST_F(AidsAltarBoardTest, EnteringSetsTheFlagAndLaysTheShuffledSignsOnTheirPlaces) {
    auto board = Enter();
    EXPECT_EQ(profile.GetFlag("need_enable_tiresiy"), "yes");
    EXPECT_FALSE(board->GetSignObject(1)->IsVisible());
    for (int outer = 12; outer < 16; ++outer)
        EXPECT_EQ(board->GetRing().GetPlace(outer).sign, 0);
    for (int index = 0; index < 12; ++index) {
        const AltarRing::Place& place = board->GetRing().GetPlace(index);
        // The shuffle may leave the free place anywhere on the ring, so it is skipped wherever it
        // turns up.
        if (place.sign == 0) continue;
        const Ember::CDrawableObject* sign = board->GetSignObject(place.sign);
        EXPECT_EQ(sign->GetName(), "sign_" + std::to_string(place.sign));
        // No update has run yet, so the signs must stand on their places from the start and not
        // travel there.
        EXPECT_NEAR(sign->GetPosition().x, place.x, 1e-3);
        EXPECT_NEAR(sign->GetPosition().y, place.y, 1e-3);
        // Both angles are normalized because a sign may be a full turn away from its place's
        // negative angle and still look the same.
        EXPECT_EQ(Ember::NormalizeAngle(sign->GetAngle()), Ember::NormalizeAngle(-place.angle));
        EXPECT_EQ(sign->GetRenderQueue(), 10);
    }
    // Left unsolved, the flag stays; entering again sets it again.
    profile.SetFlag("need_enable_tiresiy", "no");
    // The flag was set to "no" by hand above, so only the second entry can have turned it back to
    // "yes".
    auto again = Enter();
    EXPECT_EQ(profile.GetFlag("need_enable_tiresiy"), "yes");
}

TEST_F(AidsAltarBoardTest, AShortOrBlockedDragStaysArmedUntilItTurnsToAFreePlace) {
    auto board = Enter();
    // Sign 2 on place 6 between the free place 7 and sign 12 on place 5; sign 7 out beside the ring.
    OneMoveFromTheWin(*board, 7, 6);
    // With sign 7 outside, bringing sign 2 home does not complete the ring. Without this step the
    // move below would win, and the later presses would meet a solved board.
    board->mRing.Move(0, 12);
    board->UpdateSigns(false);
    const AltarRing::Place& from = board->GetRing().GetPlace(6);
    const AltarRing::Place& occupied = board->GetRing().GetPlace(5);
    const AltarRing::Place& free = board->GetRing().GetPlace(7);
    ASSERT_EQ(free.sign, 0);
    // Gives an offset of the wanted length in the direction of a place. From place 6 to place 7 a
    // length of 60 is about (-58.0, -15.5).
    auto towards = [&](const AltarRing::Place& to, float length) {
        const float d = std::hypot(to.x - from.x, to.y - from.y);
        return std::make_pair((to.x - from.x) / d * length, (to.y - from.y) / d * length);
    };
    // The first drag is under the 15 pixel limit, the second is long enough but points at an
    // occupied place. Neither ends the drag, so place 6 stays armed; a click count of -1 arms it
    // as well.
    Drag(*board, 6, {towards(free, 10.0f), towards(occupied, 60.0f)}, -1);
    EXPECT_EQ(board->GetDragPlace(), 6);
    EXPECT_EQ(Moves(), 0);
    board->MouseDrag(static_cast<int>(from.x + towards(free, 60.0f).first),
                     static_cast<int>(from.y + towards(free, 60.0f).second));
    EXPECT_EQ(Moves(), 1);
    EXPECT_EQ(board->GetDragPlace(), -1);
    EXPECT_EQ(board->GetRing().GetPlace(7).sign, 2);
    EXPECT_FALSE(board->mFrame.mSolved);
    // The move is made; the drag goes on without moving anything more.
    board->MouseDrag(static_cast<int>(from.x + towards(free, 60.0f).first) + 40,
                     static_cast<int>(from.y + towards(free, 60.0f).second));
    EXPECT_EQ(Moves(), 1);
    // A release disarms.
    Drag(*board, 5, {});
    EXPECT_EQ(board->GetDragPlace(), 5);
    board->MouseUp(0, 0);
    EXPECT_EQ(board->GetDragPlace(), -1);
}

TEST_F(AidsAltarBoardTest, ASignSlidesOutBesideTheRingAndOnlyBack) {
    auto board = Enter();
    OneMoveFromTheWin(*board, 4, 13);
    // Laid out at once, a sign that shares its place's angle still slides there.
    Update(*board, 30);
    const Ember::CDrawableObject* sign = board->GetSignObject(11);
    EXPECT_NEAR(sign->GetPosition().x, 798.0f, 1e-3);
    // This drag is 40 pixels long but points about 48 degrees away from place 4, well past the
    // limit. The next one, (-40, -25), is only about 2 degrees off and moves the sign.
    Drag(*board, 13, {{-5.0f, -40.0f}});
    EXPECT_EQ(Moves(), 0) << "only place 4 is a neighbour";
    board->MouseUp(0, 0);
    Drag(*board, 13, {{-40.0f, -25.0f}});
    ASSERT_EQ(board->GetRing().GetPlace(4).sign, 11);
    const AltarRing::Place& back = board->GetRing().GetPlace(4);
    // Measured after the move but before an update: the ring has changed already while the sign
    // still stands outside. Two updates then bring it 2 × 3.5 = 7 pixels nearer.
    const float before = std::hypot(sign->GetPosition().x - back.x, sign->GetPosition().y - back.y);
    Update(*board, 2);
    EXPECT_NEAR(std::hypot(sign->GetPosition().x - back.x, sign->GetPosition().y - back.y), before - 7.0f,
                1e-3);
    // The win depends on the ring's layout alone, so it holds while the sign is still on its way.
    EXPECT_TRUE(board->mFrame.mSolved) << "the last move wins";
}

TEST_F(AidsAltarBoardTest, TheWinningMoveShowsSignOneAtTheBottomAndStopsTheMouse) {
    auto board = Enter();
    OneMoveFromTheWin(*board, 7, 6);
    // The way to place 7 points about 15 degrees above the horizontal and this drag about 34, so
    // it is within the limit, and at 36 pixels it is long enough.
    Drag(*board, 6, {{-30.0f, -20.0f}}, 2);
    EXPECT_TRUE(board->mFrame.mSolved);
    Ember::CDrawableObject* one = board->GetSignObject(1);
    EXPECT_TRUE(one->IsVisible());
    // Sign 1 takes the bottom place 6, which the win requires to be free, with that place's angle
    // of 180.
    EXPECT_EQ(one->GetAngle(), 180.0f);
    EXPECT_NEAR(one->GetPosition().x, 512.0f, 1e-3);
    EXPECT_NEAR(one->GetPosition().y, 637.0f, 1e-3);
    // Once solved, even the press arms nothing, so the count of moves stays at the winning one.
    Drag(*board, 8, {{0.0f, 60.0f}, {60.0f, 0.0f}, {-60.0f, 0.0f}});
    EXPECT_EQ(board->GetDragPlace(), -1);
    EXPECT_EQ(Moves(), 1);
    // The story is told of the win by the board's updates, so the board has to run on before this
    // can be checked.
    Update(*board, 152);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
}

TEST_F(AidsAltarBoardTest, PressingBesideTheSignsStartsNoDrag) {
    auto board = Enter();
    // The middle of the ring is 245 pixels from the signs' centres, and their pictures are 90
    // pixels wide, so the press meets none.
    board->MouseDown(512, 392, 1);
    EXPECT_EQ(board->GetDragPlace(), -1);
    // Sign 1 lies hidden on the free place 0 of the start layout: nothing to press there.
    board->mRing = AltarRing();
    board->UpdateSigns(false);
    board->MouseDown(512, 147, 1);
    EXPECT_EQ(board->GetDragPlace(), -1);
    // Place 1 holds sign 2 here, so the same kind of press does arm a drag, even with a click
    // count of 3.
    board->MouseDown(634, 180, 3);
    EXPECT_EQ(board->GetDragPlace(), 1);
}

TEST_F(AidsAltarBoardTest, SkipLaysOutTheWinAndTheCheatKeyNothing) {
    auto skipped = Enter();
    skipped->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(skipped->mFrame.mSolved);
    EXPECT_TRUE(skipped->GetRing().IsWon());
    for (int place = 0; place < 12; ++place) {
        // SolvedSign gives 0 for the bottom place, which has no sign of the ring to compare; sign
        // 1 is checked on its own below.
        const int sign = AltarRing::SolvedSign(place);
        if (sign == 0) continue;
        EXPECT_NEAR(skipped->GetSignObject(sign)->GetPosition().x, skipped->GetRing().GetPlace(place).x,
                    1e-3);
    }
    EXPECT_TRUE(skipped->GetSignObject(1)->IsVisible());
    EXPECT_NEAR(skipped->GetSignObject(1)->GetPosition().y, 637.0f, 1e-3);

    // A fixed seed makes the shuffle the same in each run, so the check that the ring is not won
    // cannot fail by chance.
    Ember::gRandom.Seed(3);
    auto cheated = Enter();
    // Unlike the skip, the cheat key only marks the board solved. The signs stay shuffled and sign
    // 1 stays hidden.
    minigametest::PressCheatKey(*cheated);
    EXPECT_TRUE(cheated->mFrame.mSolved);
    EXPECT_FALSE(cheated->GetRing().IsWon());
    EXPECT_FALSE(cheated->GetSignObject(1)->IsVisible());
}

} // namespace aids_altar_board_test
