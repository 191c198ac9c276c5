// The rules of Tiresius' room alone: the slots of the two groups, the drop by the icon's rectangle
// in zone order, group two after the first group is placed, an icon counted once, missing icons,
// and what the hint points at.
#include "minigames/TiresiusIcons.h"

#include <gtest/gtest.h>

namespace tiresius_icons_test {

using Ember::CVector2;
using Ember::Rect;
using Ember::TiresiusIcons;

// Every icon of the table, as the board adds them when the scene has them all.
TiresiusIcons AllTwelve() {
    // RowOf and Place take an icon's index, its position in the order of the Add calls. With the
    // twelve rows added in order, index and table row are the same number, and the tests built on
    // this helper rely on that.
    TiresiusIcons icons;
    for (int row = 0; row < 12; ++row)
        icons.Add(row);
    // Start comes after the last Add, because it decides from the icons present whether group two
    // shows at once. That answer is its return value, dropped here since group one is complete.
    icons.Start();
    return icons;
}

TEST(TiresiusIcons, EachGroupFillsSixSlotsAlongTheHudAndGroupTwoWaitsHidden) {
    TiresiusIcons icons = AllTwelve();
    ASSERT_EQ(icons.GetIcons().size(), 12u);
    for (int i = 0; i < 12; ++i) {
        // The slot repeats after six icons: icon 7 gives 7 % 6 = 1, so x = 355, the same place as
        // icon 1. The groups can share the slots because the second stays hidden until the first
        // is placed.
        EXPECT_EQ(icons.GetIcons()[i].slot, CVector2(250.0f + 105.0f * (i % 6), 712.0f)) << i;
        EXPECT_EQ(icons.GetIcons()[i].shown, i < 6) << i;
    }
    EXPECT_STREQ(icons.RowOf(0).name, "knife_icon");
    EXPECT_STREQ(icons.RowOf(7).name, "jaw_icon");
    EXPECT_STREQ(icons.RowOf(0).finished, "knife_complete");
    EXPECT_STREQ(icons.RowOf(1).finished, "socrat_complete");
    EXPECT_STREQ(icons.RowOf(1).lay, "socrat_lay");
}

TEST(TiresiusIcons, TheIconsRectangleDecidesTheDropInZoneOrderByStrictOverlap) {
    const TiresiusIcons icons = AllTwelve();
    // All three zones span y 100 to 200 and overlap in x: 100 to 200, 150 to 250 and 180 to 280.
    // The first takes no knife, so it has to be passed over even where it is the first one hit.
    const std::vector<TiresiusIcons::Zone> zones = {
        {Rect(100, 100, 100, 100), {"nose_icon"}, CVector2(150, 150)},
        {Rect(150, 100, 100, 100), {"knife_icon"}, CVector2(200, 150)},
        {Rect(180, 100, 100, 100), {"ring_icon", "knife_icon"}, CVector2(230, 150)},
    };
    // Each rectangle is x, y, width, height. At x 110 the icon ends at 150, just where the second
    // zone begins, and does not count; at 111 it ends at 151 and does.
    const struct {
        const char* name;
        Rect bounds;
        int zone;
    } cases[] = {
        {"inside the second zone", Rect(160, 120, 40, 40), 1},
        {"over the second and third: the second", Rect(190, 120, 40, 40), 1},
        {"only over the third", Rect(255, 120, 20, 20), 2},
        {"over the first alone, which takes no knife", Rect(105, 120, 40, 40), -1},
        {"touching the second's left edge", Rect(110, 120, 40, 40), -1},
        {"one pixel inside the left edge", Rect(111, 120, 40, 40), 1},
        {"touching the bottom edge", Rect(160, 200, 40, 40), -1},
        {"beyond every zone", Rect(600, 600, 40, 40), -1},
    };
    // Icon 0 is the knife. The third zone accepts it although it lists the ring first, so a drop
    // looks through the whole list, unlike the hint.
    for (const auto& c : cases)
        EXPECT_EQ(icons.ZoneFor(0, c.bounds, zones), c.zone) << c.name;
}

TEST(TiresiusIcons, GroupTwoShowsWhenGroupOneIsPlacedAndTheTwelfthSolves) {
    TiresiusIcons icons = AllTwelve();
    for (int i = 0; i < 5; ++i) {
        const TiresiusIcons::Placement p = icons.Place(i);
        EXPECT_FALSE(p.groupTwoShows) << i;
        EXPECT_FALSE(p.solved) << i;
    }
    // With five icons placed, icon 6 still belongs to a hidden group; the sixth placement brings
    // it into play and reports so in groupTwoShows.
    EXPECT_FALSE(icons.InPlay(6));
    EXPECT_TRUE(icons.Place(5).groupTwoShows);
    EXPECT_EQ(icons.GetPlacedCount(), 6);
    EXPECT_TRUE(icons.InPlay(6));
    for (int i = 6; i < 11; ++i)
        EXPECT_FALSE(icons.Place(i).solved) << i;
    EXPECT_TRUE(icons.Place(11).solved);
    EXPECT_EQ(icons.GetPlacedCount(), 12);
}

TEST(TiresiusIcons, APlacedIconIsOutOfPlayAtOnceAndNeverCountsTwice) {
    TiresiusIcons icons = AllTwelve();
    icons.Place(2);
    EXPECT_FALSE(icons.InPlay(2));
    // Placing an icon a second time must leave the count at 1, or repeated drops could reach the
    // total with icons still lying in the HUD.
    const TiresiusIcons::Placement again = icons.Place(2);
    EXPECT_EQ(icons.GetPlacedCount(), 1);
    EXPECT_FALSE(again.solved);
    EXPECT_EQ(icons.HintIcon(), 0);
    icons.Place(0);
    EXPECT_EQ(icons.HintIcon(), 1) << "placed icons are passed over";
}

TEST(TiresiusIcons, MissingIconsTakeNoSlotAndTheFoundOnesSolveThePuzzle) {
    // Without rows 0 and 6, each group has five icons. Without group one, nothing holds group two
    // back, so Start returns true; with no icons, the puzzle also counts as solved from the start.
    const struct {
        const char* name;
        std::vector<int> rows;
        bool groupTwoAtStart;
        bool solvedAtStart;
    } cases[] = {
        {"a knife and a bird missing", {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}, false, false},
        {"group one missing", {6, 7, 8}, true, false},
        {"none at all", {}, true, true},
    };
    for (const auto& c : cases) {
        TiresiusIcons icons;
        for (int row : c.rows)
            icons.Add(row);
        EXPECT_EQ(icons.Start(), c.groupTwoAtStart) << c.name;
        EXPECT_EQ(icons.IsSolved(), c.solvedAtStart) << c.name;
        int groupOne = 0;
        for (size_t i = 0; i < icons.GetIcons().size(); ++i) {
            if (icons.RowOf(static_cast<int>(i)).group == 1) {
                // Slots close up over the gaps: with row 0 missing, row 1 gets slot 0 and not slot
                // 1. Hence the running count instead of the table row.
                EXPECT_EQ(icons.GetIcons()[i].slot, TiresiusIcons::SlotPosition(groupOne++)) << c.name;
            }
        }
        bool solved = c.solvedAtStart;
        for (size_t i = 0; i < icons.GetIcons().size(); ++i) {
            // Checked before each placement, so solved must not come up while an icon is left.
            // With no icons the loop body does not run and the starting value stands.
            EXPECT_FALSE(solved) << c.name;
            if (!icons.InPlay(static_cast<int>(i))) continue;
            solved = icons.Place(static_cast<int>(i)).solved;
        }
        // Picks up an icon the first pass skipped because its group was not yet in play.
        for (size_t i = 0; i < icons.GetIcons().size(); ++i)
            if (!icons.GetIcons()[i].placed) solved = icons.Place(static_cast<int>(i)).solved;
        EXPECT_TRUE(solved) << c.name;
    }
}

TEST(TiresiusIcons, TheHintPointsAtTheFirstIconInPlayAndTheZoneThatListsItFirst) {
    TiresiusIcons icons = AllTwelve();
    const std::vector<TiresiusIcons::Zone> zones = {
        {Rect(0, 0, 10, 10), {"jaw_icon", "knife_icon"}, CVector2(5, 5)},
        {Rect(0, 0, 10, 10), {"knife_icon"}, CVector2(50, 50)},
        {Rect(0, 0, 10, 10), {"knife_icon"}, CVector2(70, 70)},
    };
    EXPECT_EQ(icons.HintIcon(), 0);
    // The first zone holds the knife in second position and is passed over; of the two that list
    // it first, the earlier wins, giving (50, 50).
    EXPECT_EQ(TiresiusIcons::HintTarget("knife_icon", zones), CVector2(50, 50));
    EXPECT_EQ(TiresiusIcons::HintTarget("nose_icon", zones), CVector2()) << "no zone lists it first";
    for (int i = 0; i < 12; ++i)
        icons.Place(i);
    // With nothing left in play the hint has no icon, and -1 says so, since 0 is a valid index.
    EXPECT_EQ(icons.HintIcon(), -1);
}

} // namespace tiresius_icons_test
