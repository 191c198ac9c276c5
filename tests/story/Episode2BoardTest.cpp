// Episode 2 on a real board, where the story reads what the board shows: the crow, the five
// stones flying to their places, the ring resting where its fall ended, and the riverside's fish
// with their first jumps drawn.
#include "story/Episode2Levels.h"
#include "story/StoryReactions.h"
#include "story/StoryTables.h"
#include "tests/story/StoryBoardSupport.h"

#include <gmock/gmock.h>

namespace episode2_board_test {

using namespace storytest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Level name for the calls on the profile. The expected log lines spell the same level out as
// cyclops_cave.
const std::string kCave = Ember::ep2::cyclops_cave;

// A board whose image flights the test can see.
class FlightBoard : public scenetest::TestBoard {
public:
    using CBaseBoard::mImageFlights;
    using TestBoard::TestBoard;
};

// Tests first put up a board with Shown or Cave, then add objects, then click or enter. The log
// tells which steps were asked for, while the board, its objects and the profile tell what came of
// them.
class Episode2BoardTest : public StoryBoardTest {
protected:
    // The current episode is a global, so it is set before each test body and has to be undone
    // afterwards.
    Episode2BoardTest() { Ember::gCurrentEpisode = "ep_2"; }
    // Leaves no episode behind for the next test in the same program, which may belong to another
    // episode.
    ~Episode2BoardTest() override { Ember::gCurrentEpisode.clear(); }

    // Replaces the shown board and may be called more than once in a test, as the riverside test
    // does. Objects of the previous board must not be used after the call.
    FlightBoard& Shown(const std::string& level) {
        // The level's data is written before the board is built under that name. It is empty, so a
        // test's board holds just what the test adds.
        WriteData(level, "<level/>");
        // The old board leaves the manager before the assignment below destroys it; the other way
        // round the manager would keep a pointer to a dead widget.
        if (board) manager.RemoveWidget(board.get());
        auto made = std::make_unique<FlightBoard>(log, level);
        // Taken before the move. Moving the unique_ptr hands over ownership but leaves the board
        // at its address, so the reference stays valid.
        FlightBoard& shown = *made;
        board = std::move(made);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        // The host holds its own plain pointer to the board and has to be pointed at the new one
        // every time.
        host.board = board.get();
        return shown;
    }
    // The cave with five stones at the left, their places free at the right 650 px away.
    FlightBoard& Cave(bool placesOnBoard = true) {
        FlightBoard& cave = Shown(kCave);
        for (int i = 1; i <= 5; ++i) {
            // A 10 by 10 stone at x 0 and y 100 * i has its centre at (5, 100 * i + 5), so stone 1
            // starts from (5, 105).
            stones[i] = Object("stone_" + std::to_string(i), true, {0, 100 * i, 10, 10});
            const std::string place = "stone_" + std::to_string(i) + "_on_right_place";
            // The place's centre is (655, 100 * i + 5), exactly 650 px to the right of the stone
            // with the same number.
            if (placesOnBoard) Object(place, false, {650, 100 * i, 10, 10});
            // A place disabled in the profile counts as free. This is recorded even when the board
            // lacks the object, so a click still finds a place to fill but has nowhere to fly to.
            profile.DisableObject(kCave, place, false, false, 0, false, 0);
        }
        return cave;
    }
    Log ClickStone(int i) { return Click("stone_" + std::to_string(i) + "_ep2", stones[i]); }

    // Indexed by stone number from 1 to 5; slot 0 stays null.
    Ember::CDrawableObject* stones[6] = {};
};

TEST_F(Episode2BoardTest, TheCrowFliesOffOnTheFirstClickOnly) {
    Shown(Ember::ep2::entrance_to_cave);
    Ember::CDrawableObject* staying = Object("crow_stay");
    Ember::CDrawableObject* flying = Object("crow_fly", false);
    // Starts the flying crow away from frame 0, so that the check of the cell index proves the
    // click rewound it.
    flying->SetFrame(3, false);
    EXPECT_THAT(Click("to_bird"), Contains("sound sounds/ep_2/entrance_to_cave/crow1"));
    EXPECT_FALSE(staying->IsVisible());
    EXPECT_TRUE(flying->IsVisible());
    EXPECT_EQ(flying->GetCellIndex(), 0);
    EXPECT_THAT(Click("to_bird"), IsEmpty());
}

// A stone goes to the lowest free place, not to the one with its own number: stone 4 fills place
// 1, stone 1 place 2, stone 5 place 3, stone 2 place 4 and stone 3 place 5.
TEST_F(Episode2BoardTest, StonesFillThePlacesFromTheLowestWhateverTheirOrder) {
    Cave();
    int place = 1;
    for (int stone : {4, 1, 5, 2, 3}) {
        const std::string filled = "stone_" + std::to_string(place++) + "_on_right_place";
        EXPECT_THAT(ClickStone(stone), Contains(HasSubstr("fade in " + filled + " in cyclops_cave")))
            << stone;
        // The profile must agree with the log: the place becomes enabled, and so no longer free
        // for the next stone, while the clicked stone becomes disabled.
        EXPECT_FALSE(profile.IsObjectDisabled(kCave, filled));
        EXPECT_TRUE(profile.IsObjectDisabled(kCave, "stone_" + std::to_string(stone)));
    }
}

// The delay comes from the distance: 650 px at 650 px a second gives 1 s, used both for the flight
// and for the fade-in, so the place appears as the stone arrives. The target (655, 105) is the
// place's corner (650, 100) plus half its size. The first stone also swaps the table's zones.
TEST_F(Episode2BoardTest, AStoneFliesAt650PixelsASecondAndItsPlaceFadesInOnArrival) {
    Cave();
    EXPECT_THAT(ClickStone(1), ElementsAre("routine StoneReaction", "erase hint click_on_stone_1_ep2",
                                           "hide stone_1 in cyclops_cave",
                                           "fade in stone_1_on_right_place in cyclops_cave after 1",
                                           "zone off stone_1_ep2 in cyclops_cave",
                                           "stone_1: FlyObjectImage(655, 105, 1, -1, -1) on cyclops_cave",
                                           "zone off to_inaccessible_table in cyclops_cave",
                                           "zone on to_inaccessible_table_have_stone in cyclops_cave"));
    // The cast holds because Shown builds nothing but FlightBoard objects.
    FlightBoard& cave = static_cast<FlightBoard&>(*board);
    // An ASSERT, since the next line reads the first flight and must not run on an empty list.
    ASSERT_EQ(cave.mImageFlights.size(), 1u);
    EXPECT_FLOAT_EQ(cave.mImageFlights[0].speed, 650.0f);
}

TEST_F(Episode2BoardTest, TheSecondStoneLeavesTheTableZonesAlone) {
    Cave();
    ClickStone(2);
    EXPECT_THAT(ClickStone(3), Not(Contains(HasSubstr("to_inaccessible_table"))));
}

// With no object to measure the distance to, the fade-in uses a fixed 0.6 s. Stone 2 still fills
// place 1, because the choice of place rests on the profile.
TEST_F(Episode2BoardTest, WithoutThePlaceOnTheBoardTheStoneTakesSixTenthsOfASecondAndDoesNotFly) {
    Cave(false);
    const Log steps = ClickStone(2);
    EXPECT_THAT(steps, Contains("fade in stone_1_on_right_place in cyclops_cave after 0.6"));
    EXPECT_THAT(steps, Not(Contains(HasSubstr("FlyObjectImage"))));
}

// The cave: the five stones in any order, then the food stocks' zone, usable 2 s later.
TEST_F(Episode2BoardTest, TheCaveChainEndsInTheFoodStocksZone) {
    FlightBoard& cave = Cave();
    // The level data is empty, so the zone is added by hand. Without it there would be no
    // enableDelay to read after the last stone.
    cave.mZones.push_back(std::make_unique<ObjectZone>("to_table_food_stocks", nullptr));
    const Ember::CTransfertZone& stocks = *cave.mZones.back();
    // Four stones must not touch the food stocks' zone; stone 2 is left for the fifth click.
    for (int stone : {5, 3, 1, 4})
        EXPECT_THAT(ClickStone(stone), Not(Contains(HasSubstr("to_table_food_stocks")))) << stone;
    EXPECT_THAT(ClickStone(2), AllOf(Contains("zone off to_inaccessible_table_have_stone in cyclops_cave"),
                                     Contains("zone on to_table_food_stocks in cyclops_cave"),
                                     Contains("zone to_table_food_stocks unusable for 2 on cyclops_cave")));
    // The delay logged above must also have reached the zone itself.
    EXPECT_EQ(stocks.enableDelay, 2.0f);
    EXPECT_TRUE(profile.WasZoneEnabled(Ember::ObjectRef{kCave, "to_table_food_stocks"}));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(profile.IsObjectDisabled(kCave, "stone_" + std::to_string(i))) << i;
        EXPECT_FALSE(profile.IsObjectDisabled(kCave, "stone_" + std::to_string(i) + "_on_right_place")) << i;
    }
}

// With every place already enabled in the profile there is no target, so the click stops after
// erasing the hint and the stone stays enabled, ready to be seen again.
TEST_F(Episode2BoardTest, WithNoFreePlaceTheStoneOnlyErasesItsHint) {
    Cave();
    for (int i = 1; i <= 5; ++i)
        profile.EnableObject(kCave, "stone_" + std::to_string(i) + "_on_right_place", false, false, 0, 3);
    EXPECT_THAT(ClickStone(3), ElementsAre("routine StoneReaction", "erase hint click_on_stone_3_ep2"));
    EXPECT_FALSE(profile.IsObjectDisabled(kCave, "stone_3"));
}

// The distance is 0, so the flight takes 0 s and the fade-in line carries no "after". The image
// stands at its target at once, and a single step is enough to remove the flight.
TEST_F(Episode2BoardTest, AStoneStandingOnItsPlaceLandsAtOnce) {
    FlightBoard& cave = Shown(kCave);
    stones[1] = Object("stone_1", true, {650, 100, 10, 10});
    Object("stone_1_on_right_place", false, {650, 100, 10, 10});
    profile.DisableObject(kCave, "stone_1_on_right_place", false, false, 0, false, 0);
    EXPECT_THAT(ClickStone(1),
                AllOf(Contains("fade in stone_1_on_right_place in cyclops_cave"),
                      Contains("stone_1: FlyObjectImage(655, 105, 0, -1, -1) on cyclops_cave")));
    ASSERT_EQ(cave.mImageFlights.size(), 1u);
    EXPECT_EQ(cave.mImageFlights[0].x, 655.0f);
    EXPECT_EQ(cave.mImageFlights[0].y, 105.0f);
    Step();
    EXPECT_TRUE(cave.mImageFlights.empty());
}

// The expected position is measured on a second object that really plays the fall, instead of
// being written down as numbers.
TEST_F(Episode2BoardTest, TheFallenRingRestsAtTheLastFrameOfItsFall) {
    Shown(Ember::ep2::suspension_bridge);
    // The ring falls half the screen across and a quarter down.
    WriteData("data/animations/ep_2/suspension_bridge/ring_falling.anm",
              animtest::AnimText(15, {"0 0", "0.25 0", "0.5 0.25"}));
    Ember::CDrawableObject* ring = Object("connecting_ring", true, {0, 0, 10, 10});
    // Where the fall leaves a ring at its end.
    Ember::CDrawableObject* fallen = Object("fallen", true, {0, 0, 10, 10});
    fallen->SetAnimation("data/animations/ep_2/suspension_bridge/ring_falling.anm", false, true);
    fallen->GetAnimation()->JumpToEnd();
    const Ember::CVector2 end = fallen->GetPosition();
    // The object's centre starts at x = 5. Had the animation not loaded, both rings would rest
    // there and the comparison below would pass without proving anything.
    ASSERT_NE(end.x, 5.0f);
    // Set before Enter, because the entry reads this flag to decide whether the ring has fallen.
    profile.SetFlag("connection_ring_ep2_falling", "yes");
    Enter();
    // The pose is kept without an animation, so the steps that follow have nothing left to move
    // the ring with.
    EXPECT_EQ(ring->GetAnimation(), nullptr);
    Step(5);
    EXPECT_FLOAT_EQ(ring->GetPosition().x, end.x);
    EXPECT_FLOAT_EQ(ring->GetPosition().y, end.y);
}

// The interval is 5 s plus a draw from a spread of 15, so the two ends are 5 + 0 = 5 and 5 + 15 =
// 20.
TEST_F(Episode2BoardTest, TheRiversideFishFirstJumpAfterFiveToTwentySeconds) {
    for (float drawn : {0.0f, 15.0f}) {
        Shown(Ember::ep2::riverside);
        // Only a draw with spread 15 gets the chosen value. Another spread gets -1, which would
        // make the interval 4 and fail the check.
        world.SetRandom([drawn](float spread) { return spread == 15.0f ? drawn : -1.0f; });
        Ember::CDrawableObject* first = Object("fish_jump_from_water_1");
        Ember::CDrawableObject* second = Object("fish_jump_from_water_2");
        // The random source and both fish must be in place by now, since the intervals are drawn
        // during the entry.
        Enter();
        for (Ember::CDrawableObject* fish : {first, second}) {
            EXPECT_FALSE(fish->IsVisible());
            EXPECT_FLOAT_EQ(fish->reappearInterval, 5.0f + drawn);
        }
    }
}

} // namespace episode2_board_test
