#include "tests/scenes/HOBoardTestSupport.h"

#include <gmock/gmock.h>

namespace ho_board_state_test {

using hotest::HOBoardTest;
using testing::ElementsAre;
using testing::IsEmpty;

class HOBoardStateTest : public HOBoardTest {
protected:
    void SetUp() override {
        hudHost.images["images/ho/box_opened"] = scenetest::SolidImage(20, 20);
        WriteLevel(
            {{"cup", 100, 100}, {"coin", 200, 100}, {"ring", 300, 100}, {"gem", 400, 100}, {"box", 500, 100}},
            R"(<o need_parts="cup"/><o need_parts="ring coin"/>
                      <object_in_container need_parts="gem" zone_name="chest"/>)",
            R"(found_item_name="amulet")");
    }
};

TEST_F(HOBoardStateTest, ProgressSurvivesLeavingAndComingBack) {
    auto board = Enter();
    Click(*board, 110, 110); // cup
    Click(*board, 410, 110); // gem, in its container
    Land(*board);
    Click(*board, 510, 110); // the box opens
    Click(*board, 210, 110); // the coin is still in the air when the scene is left
    ASSERT_EQ(board->CountFlyingItems(), 1);
    ASSERT_TRUE(board->FindObject("box")->IsOpened());
    board.reset();

    const Ember::HOBoardState* state = profile.GetHOBoardState(kLevel);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->level, kLevel);
    EXPECT_THAT(state->collectedObjects, ElementsAre("cup", "coin", "gem"));
    EXPECT_THAT(state->openedObjects, ElementsAre("box"));

    board = Enter();
    EXPECT_FALSE(board->FindObject("cup")->IsVisible());
    EXPECT_FALSE(board->FindObject("coin")->IsVisible());
    // A container's object stays: the container is what the player sees again.
    EXPECT_TRUE(board->FindObject("gem")->IsVisible());
    EXPECT_TRUE(board->FindObject("ring")->IsVisible());
    EXPECT_TRUE(board->FindObject("box")->IsOpened());
    const auto& lines = board->GetWantedObjects();
    // Restored lines strike through again on entry.
    EXPECT_TRUE(lines[0].completed);
    EXPECT_EQ(lines[0].strikeTime, 0.0f);
    EXPECT_FALSE(lines[1].completed);
    EXPECT_EQ(lines[1].foundParts, std::set<std::string>{"coin"});
    EXPECT_TRUE(lines[2].completed);

    // Closing the box again is stored too.
    Click(*board, 510, 110);
    board.reset();
    EXPECT_THAT(profile.GetHOBoardState(kLevel)->openedObjects, IsEmpty());
}

TEST_F(HOBoardStateTest, TheStateIsErasedOnceTheFoundItemIsHeld) {
    auto board = Enter();
    Click(*board, 110, 110);
    Land(*board);
    board.reset();
    ASSERT_NE(profile.GetHOBoardState(kLevel), nullptr);

    board = Enter();
    profile.GetItems().push_back(hudtest::Item("amulet"));
    board.reset();
    EXPECT_EQ(profile.GetHOBoardState(kLevel), nullptr);
}

TEST_F(HOBoardStateTest, SavedNamesThatMatchNoObjectAreSkipped) {
    profile.StoreHOBoardState(Ember::HOBoardState{kLevel, {"nothing", "cup", "cup"}, {"nobody", "cup"}});
    auto board = Enter();
    EXPECT_FALSE(board->FindObject("cup")->IsVisible());
    EXPECT_TRUE(board->GetWantedObjects()[0].completed);
    // The cup has no opened state: it is not reported as opened.
    board.reset();
    EXPECT_THAT(profile.GetHOBoardState(kLevel)->collectedObjects, ElementsAre("cup"));
    EXPECT_THAT(profile.GetHOBoardState(kLevel)->openedObjects, IsEmpty());
}

} // namespace ho_board_state_test
