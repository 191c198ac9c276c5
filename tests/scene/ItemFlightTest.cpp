// Item and image flights of the board: targets and toolbar places, the start animations, the
// accelerating flight, completion into a player profile made by the test, and what waits while
// a dialog is open. Time is the board's update step of 0.01 s.
#include "scene/board/ItemFlight.h"
#include "scene/board/WaypointWalker.h"

#include "framework/Graphics.h"
#include "game/GameUtil.h"
#include "kit/KWindow.h"
#include "media/EmberImage.h"
#include "scene/animation/MeshAnimation.h"
#include "tests/scene/HudTestSupport.h"
#include "tests/support/ImageFixtures.h"

#include <gmock/gmock.h>

using namespace hudtest;
using Ember::CVector2;
using Ember::ItemFlight;
using scenetest::FakeObject;

namespace item_flight_test {

const std::string kLevel = "data/levels/test/test.xml";

class FlightTest : public HudTest {
protected:
    FlightTest() {
        board = MakeHudBoard();
        board->Update();
    }
    ~FlightTest() override {
        if (board) manager.RemoveWidget(board.get());
    }
    // A 60 x 60 object with its centre at (x, y).
    FakeObject* Object(const std::string& name, float x, float y) {
        return board->Add(std::make_unique<FakeObject>(
            log, name, 1, Ember::Rect{static_cast<int>(x) - 30, static_cast<int>(y) - 30, 60, 60}));
    }
    // An item icon loaded from a file, so that it knows its name.
    Ember::EmberImage* Icon(const std::string& name) {
        dir.write("images/interface/items_icons/" + name + ".png",
                  testsupport::PngBytes(testsupport::SolidPicture(16, 16, 0xFFFF8000u)));
        auto icon = std::make_unique<Ember::EmberImage>();
        EXPECT_TRUE(icon->LoadImageFileNarrow("images/interface/items_icons/" + name, false));
        icons.push_back(std::move(icon));
        return icons.back().get();
    }
    ItemFlight& Flight(size_t i = 0) { return *board->mItemFlights.at(i); }
    std::vector<std::string> InventoryNames() const {
        std::vector<std::string> names;
        for (const Ember::InventoryItem& item : profile.GetItems())
            names.push_back(item.name);
        return names;
    }

    std::unique_ptr<HudBoard> board;
    std::vector<std::unique_ptr<Ember::EmberImage>> icons;
};

TEST_F(FlightTest, AnObjectFliesToItsSlotAndIsTakenAndDisabledOnArrival) {
    FakeObject* amphora = Object("amphora", 255, 126);
    board->FlyObjectToToolbar(amphora, 0.0f, true, true);
    ASSERT_EQ(board->mItemFlights.size(), 1u);
    EXPECT_EQ(Flight().targetX, 255.0f);
    EXPECT_EQ(Flight().targetY, 726.0f);
    EXPECT_EQ(Flight().slotIndex, 0);
    EXPECT_EQ(Flight().itemName, "amphora");
    EXPECT_FALSE(Flight().joinsSlot);
    // The collect animation starts at once; the flight draws the object from now on.
    ASSERT_NE(amphora->GetAnimation(), nullptr);
    EXPECT_TRUE(Ember::PathsEqual(amphora->GetAnimation()->GetPath(), "data/animations/collect.anm"));
    EXPECT_TRUE(amphora->IsDrawnByOwner());
    EXPECT_FALSE(amphora->IsHitTestable());

    // One update ends the (empty) collect animation; then the speed grows by 0.12 pixels per
    // update each update, so the 600 pixels take 100 updates (0.06 x 100 x 101 >= 600).
    Update(*board, 100);
    EXPECT_THAT(InventoryNames(), testing::IsEmpty());
    // The 99th step started 600 - 0.06 x 98 x 99 = 17.88 pixels from the slot.
    EXPECT_NEAR(amphora->GetAlpha(), (17.88f / 600.0f + 0.3f) * 255.0f, 0.5f)
        << "it fades as it nears the slot";
    EXPECT_TRUE(amphora->IsVisible());
    Update(*board);
    EXPECT_THAT(InventoryNames(), testing::ElementsAre("amphora"));
    EXPECT_TRUE(profile.IsObjectDisabled(kLevel, "amphora"));
    EXPECT_FALSE(amphora->IsVisible());
    EXPECT_TRUE(board->mItemFlights.empty());
}

TEST_F(FlightTest, ATakenThingWalksNoFurther) {
    // One waypoint under the crab, with a rest of a second: left to its walker, the crab would
    // rest at once, in its rest picture, and walk off in its own again before the flight ends.
    WriteData("walk/crab.xml", "<path><p pos=\"255 126\" move_speed_max=\"100\" move_speed_min=\"100\" "
                               "stay_time_max=\"1\" stay_time_min=\"1\"/></path>");
    Ember::gLastMouseX = Ember::gLastMouseY = -1000;
    Ember::gItemCatalogue["crabs"] = Item("crabs", {"crab_1", "crab_2"});
    Ember::gItemCatalogue["crabs"].haveParts.clear();
    FakeObject* crab = Object("crab_1", 255, 126);
    board->mWalkers.push_back(std::make_unique<Ember::CWaypointWalker>(crab, "walk/crab.xml"));
    board->FlyObjectToToolbar(crab, 0.0f, true, true);
    EXPECT_EQ(board->mWalkers.back()->GetObject(), nullptr);
    Update(*board, 150);
    EXPECT_EQ(crab->imagePath, "") << "it never rested";
    EXPECT_TRUE(board->mItemFlights.empty());
    ASSERT_THAT(InventoryNames(), testing::ElementsAre("crabs"));
    EXPECT_THAT(profile.GetItems()[0].haveParts, testing::ElementsAre("crab_1"));
}

TEST_F(FlightTest, TheCollectAnimationPlaysBeforeTheFlight) {
    WriteAnimation("data/animations/collect.anm", 20);
    FakeObject* amphora = Object("amphora", 255, 126);
    board->FlyObjectToToolbar(amphora, 0.0f, false, true);
    Update(*board, 19);
    EXPECT_EQ(Flight().phase, 0) << "still collecting";
    Update(*board);
    EXPECT_EQ(Flight().phase, 1);
    EXPECT_EQ(amphora->GetPosition(), CVector2(255.0f, 126.0f));
    Update(*board);
    EXPECT_GT(amphora->GetPosition().y, 126.0f);
    Update(*board, 200);
    EXPECT_THAT(InventoryNames(), testing::ElementsAre("amphora"));
    EXPECT_FALSE(profile.IsObjectDisabled(kLevel, "amphora")) << "not asked to disable";
}

TEST_F(FlightTest, ADelayedFlightLeavesTheObjectAloneUntilItStarts) {
    FakeObject* amphora = Object("amphora", 255, 126);
    board->FlyObjectToToolbar(amphora, 0.25f, false, true);
    EXPECT_FALSE(amphora->IsDrawnByOwner());
    EXPECT_EQ(amphora->GetAnimation(), nullptr);
    Update(*board, 24);
    EXPECT_FALSE(amphora->IsDrawnByOwner());
    EXPECT_TRUE(amphora->IsHitTestable());
    Update(*board, 2);
    EXPECT_TRUE(amphora->IsDrawnByOwner());
    EXPECT_FALSE(amphora->IsHitTestable());
}

TEST_F(FlightTest, PartsOfOneItemShareOnePlace) {
    board->FlyObjectToToolbar(Object("bead_1", 100, 100), 0.0f, false, true);
    board->FlyObjectToToolbar(Object("bead_2", 200, 100), 0.0f, false, true);
    EXPECT_EQ(Flight(1).slotIndex, 0);
    EXPECT_TRUE(Flight(1).joinsSlot);
    EXPECT_EQ(board->CountNewItemsInFlight(), 1);
    Update(*board, 150);
    ASSERT_THAT(InventoryNames(), testing::ElementsAre("necklace"));
    EXPECT_THAT(profile.GetItems()[0].haveParts, testing::UnorderedElementsAre("bead_1", "bead_2"));

    // A part of an item already owned flies to that item's slot and opens no new place.
    profile.GetItems().insert(profile.GetItems().begin(), Item("item_0"));
    board->FlyObjectToToolbar(Object("bead_3", 300, 100), 0.0f, false, true);
    EXPECT_EQ(Flight().slotIndex, 1);
    EXPECT_TRUE(Flight().joinsSlot);
    EXPECT_EQ(board->CountNewItemsInFlight(), 0);
}

TEST_F(FlightTest, ANewItemBeyondTheWindowAimsAtItsLastPlaceThenFollowsItsSlot) {
    GiveItems(8);
    board->FlyObjectToToolbar(Object("amphora", 500, 100), 0.0f, false, true);
    EXPECT_EQ(Flight().slotIndex, 8);
    EXPECT_EQ(Flight().targetX, 767.5f) << "place 5 of the window";
    board->Update();
    // The toolbar scrolls one place per update toward the new place, and the flight follows.
    EXPECT_EQ(board->mToolbarScroll, -1);
    EXPECT_EQ(CVector2(Flight().targetX, Flight().targetY), board->GetToolbarSlotPosition(8));
    Update(*board, 5);
    EXPECT_EQ(board->mToolbarScroll, -3);
    EXPECT_EQ(CVector2(Flight().targetX, Flight().targetY), board->GetToolbarSlotPosition(8));
}

TEST_F(FlightTest, AFlightPastTheLastSlotAimsAtTheLastSlotNotTheCorner) {
    GiveItems(30);
    board->FlyObjectToToolbar(Object("amphora", 500, 100), 0.0f, false, true);
    EXPECT_EQ(Flight().slotIndex, 30);
    Update(*board, 3);
    EXPECT_EQ(CVector2(Flight().targetX, Flight().targetY), board->GetToolbarSlotPosition(24));
    EXPECT_NE(Flight().targetX, 0.0f);
}

TEST_F(FlightTest, AnImageSentBackShakesFirstAndIsNotTakenAgain) {
    WriteAnimation("data/animations/wrong_use.anm", 10);
    profile.GetItems().push_back(Item("item_0"));
    profile.GetItems().push_back(Item("amphora"));
    board->FlyImageToToolbar(Icon("amphora"), 500.0f, 300.0f, 0.0f, false, false);
    EXPECT_EQ(Flight().GetName(), "amphora");
    EXPECT_EQ(Flight().targetX, 357.5f) << "its own item's place";
    EXPECT_EQ(Flight().slotIndex, -1);
    Update(*board, 9);
    EXPECT_EQ(Flight().phase, 0);
    EXPECT_EQ(Flight().imageX, 500.0f);
    Update(*board);
    EXPECT_EQ(Flight().phase, 1);
    EXPECT_EQ(Flight().wrongUseAnimation, nullptr);
    Update(*board, 200);
    EXPECT_TRUE(board->mItemFlights.empty());
    EXPECT_THAT(InventoryNames(), testing::ElementsAre("item_0", "amphora"));
    EXPECT_THAT(profile.GetItems()[1].haveParts, testing::ElementsAre("amphora"));
}

TEST_F(FlightTest, AFoundItemsIconFliesAtOnceAndIsTakenOnArrival) {
    GiveItems(7);
    // As the found-item dialog of the game layer sends it, through the world's board.
    Ember::WorldBoard& world = *board;
    world.FlyImageToToolbar(Icon("amphora"), 500.0f, 384.0f, 0.0f, true, true);
    EXPECT_EQ(Flight().phase, 1);
    EXPECT_EQ(Flight().targetX, 767.5f) << "a new item aims at the window's last place";
    EXPECT_FLOAT_EQ(Flight().alphaFactor, 1.0f);
    Update(*board, 200);
    EXPECT_EQ(InventoryNames().back(), "amphora");
    EXPECT_TRUE(profile.IsObjectDisabled(kLevel, "amphora"));
}

TEST_F(FlightTest, FlightsWaitWhileTheFoundItemDialogIsOpenButNotUnderACloseUp) {
    KWindow window;
    ASSERT_TRUE(window.createOffscreen(64, 64));
    FakeObject* amphora = Object("amphora", 255, 126);
    board->FlyObjectToToolbar(amphora, 0.0f, false, true);
    Update(*board, 10);
    const CVector2 at = amphora->GetPosition();
    OpenDialog(0);
    Update(*board, 10);
    EXPECT_EQ(amphora->GetPosition(), at);
    log.clear();
    Ember::Graphics g;
    board->DrawItemFlights(g);
    EXPECT_THAT(log, testing::ElementsAre("draw amphora")) << "its drawing goes on";
    CloseDialog(0);
    OpenDialog(2);
    Update(*board);
    EXPECT_GT(amphora->GetPosition().y, at.y);
}

// Things taken one after the other in a close-up fly in as pictures: every new place comes into
// the window, the last one at its right end, and stays there once they have landed.
TEST_F(FlightTest, SeveralPicturesFlyingInBringEveryNewPlaceIntoTheWindow) {
    Ember::gItemCatalogue["ax"] = Item("ax");
    Ember::gItemCatalogue["oiler"] = Item("oiler");
    GiveItems(6);
    board->FlyImageToToolbar(Icon("amphora"), 500.0f, 300.0f, 0.0f, false, true);
    board->FlyImageToToolbar(Icon("ax"), 520.0f, 300.0f, 0.0f, false, true);
    board->FlyImageToToolbar(Icon("oiler"), 540.0f, 300.0f, 0.0f, false, true);
    EXPECT_EQ(board->CountNewItemsInFlight(), 3);
    Update(*board, 3);
    EXPECT_EQ(board->mToolbarScroll, -3);
    Update(*board, 300);
    ASSERT_TRUE(board->mItemFlights.empty());
    EXPECT_EQ(InventoryNames().size(), 9u);
    EXPECT_EQ(board->mToolbarScroll, -3) << "the last new item at the window's last place";

    // An icon sent back after a wrong use opens no place.
    WriteAnimation("data/animations/wrong_use.anm", 10);
    board->FlyImageToToolbar(Icon("ax"), 520.0f, 300.0f, 0.0f, false, false);
    EXPECT_EQ(board->CountNewItemsInFlight(), 0);
    Update(*board, 300);
    EXPECT_TRUE(board->mItemFlights.empty());
    EXPECT_EQ(board->mToolbarScroll, -3);
}

// A part of an owned item taken in a close-up goes to its item's place: no place opens, so the
// toolbar stays where the player left it.
TEST_F(FlightTest, APictureOfAnOwnedItemsPartOpensNoPlace) {
    GiveItems(6);
    Ember::InventoryItem necklace = Item("necklace", {"bead_1", "bead_2", "bead_3"});
    necklace.haveParts = {"bead_1"};
    profile.GetItems().push_back(necklace);
    board->Update();
    ASSERT_EQ(board->mToolbarScroll, 0);
    board->FlyImageToToolbar(Icon("bead_2"), 500.0f, 300.0f, 0.0f, false, true);
    EXPECT_EQ(Flight().targetX, 870.0f) << "its item's place, the one after the window's last";
    EXPECT_EQ(board->CountNewItemsInFlight(), 0);
    Update(*board, 3);
    EXPECT_EQ(board->mToolbarScroll, 0);
    Update(*board, 300);
    ASSERT_TRUE(board->mItemFlights.empty());
    EXPECT_EQ(InventoryNames().size(), 7u);
    EXPECT_THAT(profile.GetItems().back().haveParts, testing::ElementsAre("bead_1", "bead_2"));
    EXPECT_EQ(board->mToolbarScroll, 0);
}

TEST_F(FlightTest, CompletingAFlightByNameTakesItAtOnce) {
    board->FlyObjectToToolbar(Object("amphora", 255, 126), 0.0f, false, true);
    board->CompleteItemFlight("vase");
    EXPECT_EQ(board->mItemFlights.size(), 1u);
    board->CompleteItemFlight("amphora");
    EXPECT_TRUE(board->mItemFlights.empty());
    EXPECT_THAT(InventoryNames(), testing::ElementsAre("amphora"));
}

TEST_F(FlightTest, ABoardDeletedWhileAnItemIsCollectedStillGivesTheItem) {
    WriteAnimation("data/animations/collect.anm", 50);
    board->FlyObjectToToolbar(Object("amphora", 255, 126), 0.0f, true, true);
    Update(*board, 5);
    manager.RemoveWidget(board.get());
    board.reset();
    EXPECT_THAT(InventoryNames(), testing::ElementsAre("amphora"));
    EXPECT_TRUE(profile.IsObjectDisabled(kLevel, "amphora"));
}

TEST_F(FlightTest, RemovingAFlyingObjectCompletesItsFlight) {
    FakeObject* amphora = Object("amphora", 255, 126);
    board->FlyObjectToToolbar(amphora, 0.0f, false, true);
    Update(*board, 5);
    board->RemoveObject(amphora);
    EXPECT_TRUE(board->mItemFlights.empty());
    EXPECT_THAT(InventoryNames(), testing::ElementsAre("amphora"));
    Update(*board, 5);
}

TEST_F(FlightTest, APictureFliesToAPointAndVanishesWhileTheObjectStays) {
    FakeObject* vase = Object("vase", 100, 100);
    board->FlyObjectImage(vase, 300.0f, 100.0f, 2.0f);
    ASSERT_EQ(board->mImageFlights.size(), 1u);
    EXPECT_EQ(board->mImageFlights[0].image, vase->GetCurrentImage());
    EXPECT_FLOAT_EQ(board->mImageFlights[0].speed, 100.0f);
    Update(*board, 100);
    EXPECT_NEAR(board->mImageFlights[0].x, 200.0f, 0.01f);
    Update(*board, 101);
    EXPECT_TRUE(board->mImageFlights.empty());
    EXPECT_EQ(vase->GetPosition(), CVector2(100.0f, 100.0f));

    board->FlyObjectImage(vase, 300.0f, 100.0f, 1.0f, 50.0f, -1.0f);
    EXPECT_EQ(board->mImageFlights[0].x, 50.0f) << "a start given in one coordinate replaces both";
    EXPECT_EQ(board->mImageFlights[0].y, -1.0f);
    board->mImageFlights.clear();
    board->FlyObjectImage(vase, 100.0f, 100.0f, 0.0f);
    board->Update();
    EXPECT_TRUE(board->mImageFlights.empty()) << "no time to fly: it arrives at once";
    board->FlyObjectImage(vase, 300.0f, 100.0f, 0.0f);
    ASSERT_EQ(board->mImageFlights.size(), 1u);
    EXPECT_EQ(board->mImageFlights[0].x, 300.0f) << "from afar in no time: it starts on its target";
    EXPECT_EQ(board->mImageFlights[0].speed, 0.0f);
    board->Update();
    EXPECT_TRUE(board->mImageFlights.empty());
}

} // namespace item_flight_test
