/*
 * Checks behaviour tied to certain scenes, which are told apart by the path of the level file,
 * along with two reactions tested on the default level: a found object's shadow and an object
 * taken in a close-up. Tests for a particular scene set levelPath before WriteLevel and Enter,
 * since both use it. Results are read from the profile, the recorded log or the board's own
 * fields.
 */
#include "tests/scenes/HOBoardTestSupport.h"

#include <gmock/gmock.h>

namespace ho_board_level_test {

using hotest::HOBoardTest;

// The scenes with a set-up or a reaction of their own.
class HOBoardLevelTest : public HOBoardTest {};

TEST_F(HOBoardLevelTest, TheRoundTableSceneExplainsItselfOnceTheScreenIsShown) {
    levelPath = "data/levels/ep_4/circ_table/circ_table.xml";
    profile.AddTask(3745);
    // No object is called x, so this line stays open; with an empty list the board would complete
    // at its first update.
    WriteLevel({}, R"(<o need_parts="x"/>)");
    // The task ends and the hint is erased on entry, but the help dialog waits for the fader: five
    // updates with it busy make none, and the first with it idle makes one.
    hudShell.faderIdle = false;
    auto board = Enter();
    EXPECT_FALSE(profile.IsTaskActive(3745));
    EXPECT_EQ(CountLogged("erase hint move_to_circ_table_ep4 for good"), 1);
    Update(*board, 5);
    EXPECT_EQ(CountLogged("make help dialog 4030"), 0);
    hudShell.faderIdle = true;
    Update(*board);
    EXPECT_EQ(CountLogged("make help dialog 4030"), 1);
}

TEST_F(HOBoardLevelTest, OpeningACoverShowsWhatItHid) {
    levelPath = "data/levels/ep_1/kaldoras_tent/kaldoras_tent.xml";
    hudHost.images["images/ho/chest_lid_opened"] = scenetest::SolidImage(20, 20);
    WriteLevel({{"chest_lid", 100, 100}, {"bracelet", 300, 100}}, R"(<o need_parts="bracelet"/>)",
               R"(objects_to_disable="bracelet")");
    // The lid's clicks change this same record in the profile: opening clears it and closing sets
    // it again.
    profile.DisableObject(levelPath, "bracelet", false, false, 0.0f, false, 0.0f);
    auto board = Enter();
    ASSERT_FALSE(board->FindObject("bracelet")->IsVisible());
    Click(*board, 110, 110);
    EXPECT_FALSE(profile.IsObjectDisabled(levelPath, "bracelet"));
    EXPECT_TRUE(board->FindObject("bracelet")->IsVisible());
    Click(*board, 110, 110);
    EXPECT_TRUE(profile.IsObjectDisabled(levelPath, "bracelet"));
}

TEST_F(HOBoardLevelTest, AFoundObjectsShadowFadesForGood) {
    WriteLevel({{"cup", 100, 100}, {"cup_shadow", 100, 120}}, R"(<o need_parts="cup"/>)");
    auto board = Enter();
    Click(*board, 110, 110);
    // Checked with no update after the click: the shadow, named after the cup with _shadow added,
    // is already disabled in the profile while the cup is in flight.
    EXPECT_TRUE(profile.IsObjectDisabled(kLevel, "cup_shadow"));
}

TEST_F(HOBoardLevelTest, AnObjectTakenInACloseUpFliesFromThereToItsLine) {
    WriteLevel({}, R"(<o need_parts="x"/><o need_parts="key"/>)");
    auto board = Enter();
    hudHost.images["images/closeup/key"] = scenetest::SolidImage(20, 20);
    Ember::CDrawableObject inCloseUp("images/closeup/key.png");
    inCloseUp.name = "key";
    inCloseUp.SetPosition(50, 60);
    // The offset (200, 100) is added to the object's own position (50, 60), giving (250, 160) on
    // the board. A copy flies, owned by the board's object list, so the object passed in stays
    // with its caller.
    board->FlyFoundObjectFromCloseUp(&inCloseUp, 200, 100);
    ASSERT_EQ(board->CountFlyingItems(), 1);
    Ember::CDrawableObject* copy = board->mFoundFlights[0]->GetObject();
    EXPECT_EQ(copy->GetPosition(), Ember::CVector2(250, 160));
    EXPECT_EQ(board->mObjects.back().get(), copy);
    Land(*board);
    EXPECT_TRUE(board->GetWantedObjects()[1].completed);
}

// Only the Tiresius room shows task news with the feather.
TEST_F(HOBoardLevelTest, OnlyTheTiresiusRoomShowsTaskChanges) {
    // Letter case is ignored, so EP_5 matches, but the file name counts too: tiresius_room_2.xml
    // in the same folder does not.
    const struct {
        const char* level;
        bool shown;
    } cases[] = {
        {"data/levels/ep_5/tiresius_room/tiresius_room.xml", true},
        {"data/levels/EP_5/Tiresius_Room/tiresius_room.xml", true},
        {"data/levels/ep_5/tiresius_room/tiresius_room_2.xml", false},
        {"data/levels/ho_test/ho_test.xml", false},
    };
    for (const auto& c : cases) {
        levelPath = c.level;
        WriteLevel({}, R"(<o need_parts="x"/>)");
        auto board = Enter();
        EXPECT_EQ(board->mTaskChangeDisplayOn, c.shown) << c.level;
        // Enter gave the manager a bare pointer, so the board is taken out before it is destroyed
        // at the end of the pass.
        manager.RemoveWidget(board.get());
    }
}

} // namespace ho_board_level_test
