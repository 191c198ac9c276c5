/*
 * Drives a user profile through changes to its tasks, objects, zones, items, flags and board
 * states, and checks what it stores, what it tells the views and whether it asks for a save. Calls
 * go to the profile, which updates its lists and passes the news to the board, the close-up and
 * the chest registered in the host; these record it as lines of text. Unwritten changes show in
 * the manager's dirty flag. Clean has to run between steps, since the recorded calls and the dirty
 * flag otherwise pile up and a check would see the work of earlier steps.
 */
#include "game/UserProfile.h"
#include "game/ProfileManager.h"
#include "game/XmlNode.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

using namespace Ember;
using gametest::Calls;

namespace user_profile_test {
const std::string kLevel = "data/levels/ep_1/camp/camp.xml";
// Names the same file as kLevel with capitals and backslashes. Passing one spelling after the
// other shows which lookups ignore letter case and slash direction, and which do not.
const std::string kLevelOtherSpelling = "Data\\Levels\\EP_1\\Camp\\camp.xml";
const std::string kOtherLevel = "data/levels/ep_1/shore/shore.xml";

class WorldState : public gametest::GameDataTest {
protected:
    // All three views start on kLevel, so a change there concerns each of them until a test moves
    // one elsewhere. The user is selected before GetCurrentUser is asked for it, and Clean comes
    // last so that creating the user leaves no pending save behind.
    WorldState() : board(kLevel), closeUp(kLevel), chest(kLevel) {
        host.board = &board;
        host.closeUp = &closeUp;
        host.chest = &chest;
        manager.CreateUser(u"player");
        manager.SelectUser(u"player");
        user = manager.GetCurrentUser();
        Clean();
    }
    // Writes what is pending, so that the next change shows whether it asked for a save.
    void Clean() {
        manager.Save(false);
        // The assertion sits in this void helper because gtest's fatal assertions cannot be used
        // directly in a constructor. If it fails, only Clean returns early and the recorded calls
        // stay.
        ASSERT_FALSE(manager.IsDirty());
        board.calls.clear();
        closeUp.calls.clear();
        chest.calls.clear();
    }
    bool Saved() { return manager.IsDirty(); }

    gametest::RecordingBoard board;
    gametest::RecordingCloseUp closeUp;
    gametest::RecordingCloseUp chest;
    CProfileManager manager;
    CUserProfile* user = nullptr;
};

TEST_F(WorldState, TasksAreAddedOnceAndCompletedQuietlyWhenInactive) {
    user->SetDifficulty("casual");
    user->AddTask(5);
    user->AddTask(5);
    user->AddTask(3);
    user->AddTask(7, 3);
    user->AddTask(8, 99);
    // The second 5 is ignored. 7 names task 3 as its place and goes in front of it, turning 5, 3
    // into 5, 7, 3. 8 names task 99, which is not in the list, so it goes to the end.
    EXPECT_EQ(user->GetTasks(), (std::vector<int>{5, 7, 3, 8}));
    EXPECT_TRUE(user->IsTaskAddedPending());
    EXPECT_EQ(user->GetCasualFirstNewTask(), 5);

    user->SetTaskAddedPending(false);
    Clean();
    // Task 42 was never added. Its completion is still recorded and needs a save, which is what
    // later keeps AddTask(42) from making it active.
    user->CompleteTask(42);
    EXPECT_TRUE(Saved());
    EXPECT_FALSE(user->IsTaskCompletedPending()) << "an inactive task shows no completion";
    user->AddTask(42);
    EXPECT_TRUE(user->WasTaskAdded(42));
    EXPECT_FALSE(user->IsTaskActive(42)) << "added after completion: recorded, never shown";
    EXPECT_FALSE(user->IsTaskAddedPending());

    user->CompleteTask(7);
    EXPECT_TRUE(user->IsTaskCompletedPending());
    user->CompleteAllTasks();
    EXPECT_TRUE(user->GetTasks().empty());
    // CompleteTask(7) had raised this flag; completing everything at once leaves it down.
    EXPECT_FALSE(user->IsTaskCompletedPending());
    // The order is that of completion: 42 and 7 one by one, then the remaining 5, 3 and 8 in list
    // order.
    EXPECT_EQ(user->GetTasksCompleted(), (std::vector<int>{42, 7, 5, 3, 8}));
    EXPECT_EQ(user->GetRandomTask(), -1);
    user->AddTask(9);
    // With a single active task the random pick can only be 9, so the check is repeatable.
    EXPECT_EQ(user->GetRandomTask(), 9);
}

TEST_F(WorldState, DisablingWithShadowAndOnlyOnce) {
    user->DisableObject(kLevel, "door", true, true, 0.5f, true, 0.0f);
    ASSERT_EQ(user->GetDisabledObjects().size(), 2u);
    // The fourth argument asks for the shadow too. It gets a record of its own, stored and
    // announced before the object.
    EXPECT_EQ(user->GetDisabledObjects()[0].image, "door_shadow");
    EXPECT_EQ(user->GetDisabledObjects()[1].image, "door");
    EXPECT_EQ(board.calls,
              (Calls{"hide " + kLevel + " door_shadow 1 0.5", "hide " + kLevel + " door 1 0.5"}));
    EXPECT_EQ(closeUp.calls.size(), 2u);
    EXPECT_EQ(chest.calls.size(), 2u);

    Clean();
    user->DisableObject(kLevelOtherSpelling, "door", false, false, 0.0f, true, 0.0f);
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(board.calls.empty());
    EXPECT_TRUE(user->IsObjectDisabled(kLevelOtherSpelling, "door"));
    EXPECT_FALSE(user->IsObjectDisabled(kLevel, "Door")) << "object names match exactly";
}

TEST_F(WorldState, DisablingAnAddedObjectRemovesItForGood) {
    user->DisableObject(kLevel, "statue", false, false, 0.0f, false, 0.0f);
    user->AddObject(kLevel, "images/ep_1/statue.png", 10, 20, 3, true, 1.0f);
    EXPECT_FALSE(user->IsObjectDisabled(kLevel, "statue")) << "adding lifts the disabled record";
    // Disabling with a false sixth argument told the board nothing, so the addition is the one
    // recorded call.
    EXPECT_EQ(board.calls, (Calls{"add " + kLevel + " images/ep_1/statue.png 1 1"}));

    Clean();
    // An object the profile itself added is taken off the added list instead of getting a disabled
    // record. The board hears two calls, the hiding with time 2 and a fade-out with 4, while the
    // chest hears one. The level is passed on as spelled here.
    user->DisableObject(kLevelOtherSpelling, "statue", true, false, 2.0f, true, 4.0f);
    EXPECT_TRUE(user->GetAddedObjects().empty());
    EXPECT_TRUE(user->GetDisabledObjects().empty()) << "no disabled record is made";
    EXPECT_EQ(board.calls, (Calls{"hide " + kLevelOtherSpelling + " statue 1 2", "fadeout statue 4"}));
    EXPECT_EQ(chest.calls, (Calls{"disable " + kLevelOtherSpelling + " statue 1 2"}));
    EXPECT_TRUE(Saved());

    Clean();
    user->EnableObject(kLevel, "statue", false, true, 0.0f, 0.0f);
    EXPECT_FALSE(Saved()) << "nothing to enable";
    EXPECT_TRUE(board.calls.empty());
}

TEST_F(WorldState, EnablingShowsTheObjectWhereTheLevelMatches) {
    chest.level = kOtherLevel;
    user->DisableObject(kLevel, "lamp", false, false, 0.0f, false, 0.0f);
    Clean();
    user->EnableObject(kLevelOtherSpelling, "lamp", true, true, 0.25f, 7.0f);
    // The last argument, the step 7, is recorded before the time 0.25. A view shows the object
    // when its own level matches, whichever spelling the caller used.
    EXPECT_EQ(board.calls, (Calls{"show lamp 7 0.25"}));
    EXPECT_EQ(closeUp.calls, (Calls{"show lamp 7 0.25"}));
    EXPECT_TRUE(chest.calls.empty()) << "the chest shows another level";
    EXPECT_TRUE(Saved());

    chest.level = kLevel;
    // The object must be disabled again first: enabling used up the earlier record, and without
    // one EnableObject does nothing.
    user->DisableObject(kLevel, "lamp", false, false, 0.0f, false, 0.0f);
    Clean();
    user->EnableObject(kLevel, "lamp", true, true, 0.0f, 7.0f);
    EXPECT_EQ(chest.calls, (Calls{"show lamp 3 0"})) << "the chest fades in at its own step";
    user->DisableObject(kLevel, "lamp", false, false, 0.0f, false, 0.0f);
    Clean();
    user->EnableObject(kLevel, "lamp", false, true, 0.0f, 7.0f);
    EXPECT_EQ(board.calls, (Calls{"show lamp 10000 0"})) << "without a fade it shows at once";
}

TEST_F(WorldState, ZonesAreStoredLowerCase) {
    user->DisableZone("Data/Levels/EP_1/Camp/camp.xml", "Gate");
    EXPECT_EQ(user->GetDisabledZones()[0].level, "data/levels/ep_1/camp/camp.xml");
    EXPECT_EQ(user->GetDisabledZones()[0].name, "gate");
    EXPECT_EQ(chest.calls, (Calls{"disable-zone data/levels/ep_1/camp/camp.xml gate"}));
    EXPECT_TRUE(user->WasZoneDisabled(kLevelOtherSpelling, "GATE"));

    Clean();
    user->EnableZone(kLevel, "gate", 2.0f);
    EXPECT_TRUE(user->GetDisabledZones().empty());
    EXPECT_EQ(board.calls, (Calls{"enable-zone " + kLevel + " gate 2"}));
    EXPECT_EQ(closeUp.calls, (Calls{"enable-zone " + kLevel + " gate 2"}));
    EXPECT_TRUE(chest.calls.empty()) << "the chest is never told of an enabled zone";

    // Already enabled, with a disabled record beside it (as a file may hold): the disabled record
    // goes, but nothing shows and nothing is saved.
    CXmlNode node("user");
    // Element names are matched exactly, so these must stay spelled as the profile reads them.
    // Otherwise "well" would count as newly enabled below and ask for a save.
    node.AddChild("enabled_transfert_zones")->AddChild("enabled_zone")->AddAttribute("level_xml", kLevel);
    node.FindChild("enabled_transfert_zones")->ChildAt(0)->AddAttribute("name", "well");
    node.AddChild("disabled_transfert_zones")->AddChild("disabled_zone")->AddAttribute("level_xml", kLevel);
    node.FindChild("disabled_transfert_zones")->ChildAt(0)->AddAttribute("name", "well");
    user->Read(node);
    Clean();
    user->EnableZoneRef({kLevelOtherSpelling, "Well"});
    EXPECT_EQ(user->GetDisabledZones().size(), 0u);
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(board.calls.empty());
    // "gate" was enabled before Read and is still on record, so Read must not empty the enabled
    // list first.
    EXPECT_TRUE(user->WasZoneEnabled({kLevelOtherSpelling, "Gate"}));
}

TEST_F(WorldState, GroundItemsAndMovedObjects) {
    user->AddOnGroundItem(kLevel, "key");
    user->AddOnGroundItem(kLevelOtherSpelling, "key");
    EXPECT_EQ(user->GetOnGroundItems().size(), 1u);
    EXPECT_EQ(board.calls, (Calls{"ground " + kLevel + " key"}));
    EXPECT_EQ(closeUp.calls, (Calls{"ground " + kLevel + " key"}));
    EXPECT_TRUE(chest.calls.empty());

    Clean();
    user->MoveObject(kLevel, "Boat", 1, 2, false, false, 0, 0);
    // Names are stored in lower case, so "Boat" and "BOAT" share one record and the second move
    // overwrites its position. The first move, with both flags false, reached no view. The board
    // gets the extra values 5 and 6, the close-up just the position.
    user->MoveObject(kLevelOtherSpelling, "BOAT", 3, 4, true, true, 5, 6);
    ASSERT_EQ(user->GetMovedObjects().size(), 1u);
    EXPECT_EQ(user->GetMovedObjects()[0].name, "boat");
    EXPECT_EQ(user->GetMovedObjects()[0].level, kLevel) << "the level is stored as first given";
    EXPECT_EQ(user->GetMovedObjects()[0].x, 3);
    EXPECT_EQ(board.calls, (Calls{"place " + kLevelOtherSpelling + " boat 3 4 1 5 6"}));
    EXPECT_EQ(closeUp.calls, (Calls{"move " + kLevelOtherSpelling + " boat 3 4"}));
}

TEST_F(WorldState, TakingItemsAndParts) {
    InventoryItem bow;
    bow.name = "bow";
    bow.iconFile = "images/bow";
    bow.needParts = {"string", "stick"};
    gItemCatalogue["bow"] = bow;
    InventoryItem axe = bow;
    axe.name = "axe";
    axe.needParts = {"stick"};
    gItemCatalogue["axe"] = axe;
    user->AddOnGroundItem(kLevel, "stick");
    Clean();

    // "stick" is a part of both items. The catalogue is walked in key order, so "axe" comes before
    // "bow" and gets it, and as it needs nothing else it is complete at once.
    user->TakeItem("stick", &board);
    EXPECT_TRUE(user->GetOnGroundItems().empty());
    ASSERT_EQ(user->GetItems().size(), 1u);
    EXPECT_EQ(user->GetItems()[0].name, "axe") << "the first catalogue item in key order";
    EXPECT_TRUE(user->IsItemComplete("axe"));
    EXPECT_TRUE(Saved());

    user->TakeItem("stick", nullptr);
    EXPECT_EQ(user->GetItems()[0].haveParts, (std::vector<std::string>{"stick"})) << "one copy of a part";
    user->TakeItem("string", nullptr);
    ASSERT_EQ(user->GetItems().size(), 2u);
    // "bow" holds the string but no stick: the second stick was not handed on to it when "axe"
    // already had one.
    EXPECT_FALSE(user->IsItemComplete("bow"));

    Clean();
    user->TakeItem("feather", nullptr);
    EXPECT_FALSE(Saved()) << "nothing entered the inventory";
    EXPECT_TRUE(user->WasItemFound("feather"));
    // Clean does not clear the story's calls, so all four takings are listed. The place comes from
    // the board passed in; a null board reads as "nowhere".
    EXPECT_EQ(story.calls, (Calls{"taken stick on " + kLevel, "taken stick nowhere", "taken string nowhere",
                                  "taken feather nowhere"}));

    user->RemoveItem("axe");
    EXPECT_EQ(board.calls, (Calls{"forget axe"}));
    EXPECT_FALSE(user->HasItem("axe"));
    EXPECT_TRUE(Saved());
    Clean();
    user->RemoveItem("axe");
    EXPECT_FALSE(Saved());
    // With "axe" gone, "bow" moves up from index 1 to 0, so an index must not be kept across a
    // removal.
    EXPECT_EQ(FindItemIndex(user->GetItems(), "bow"), 0);
}

TEST_F(WorldState, FlagsHintsOpenedObjectsAndBoardStates) {
    user->SetFlag("door", "open");
    // Setting an empty value erases the flag, and reading a missing flag gives an empty string.
    // The count below tells the two apart.
    user->SetFlag("door", "");
    EXPECT_EQ(user->GetFlag("door"), "");
    EXPECT_EQ(user->GetFlags().count("door"), 0u);
    // A missing flag counts as 0, so two increments give "2", kept as text.
    user->IncrementFlag("count");
    user->IncrementFlag("count");
    EXPECT_EQ(user->GetFlag("count"), "2");

    Clean();
    user->AddErasedHint("h");
    EXPECT_TRUE(Saved());
    Clean();
    user->AddErasedHint("h");
    EXPECT_TRUE(Saved()) << "asked for even when nothing changed";
    EXPECT_TRUE(user->HasErasedHint("h"));

    user->AddOpenedObject(kLevel, "chest");
    Clean();
    user->AddOpenedObject(kLevelOtherSpelling, "chest");
    EXPECT_FALSE(Saved());
    user->AddOpenedObject(kOtherLevel, "chest");
    user->ClearOpenedObjects(kLevelOtherSpelling);
    ASSERT_EQ(user->GetOpenedObjects().size(), 1u);
    EXPECT_EQ(user->GetOpenedObjects()[0].level, kOtherLevel);

    user->StoreHOBoardState({kLevel, {"a"}, {"b"}});
    // Storing under a key already in use replaces the whole state: "c" stands alone and "a" is not
    // merged in.
    user->StoreHOBoardState({kLevel, {"c"}, {}});
    EXPECT_EQ(user->GetHOBoardState(kLevel)->collectedObjects, (std::vector<std::string>{"c"}));
    EXPECT_EQ(user->GetHOBoardState(kLevelOtherSpelling), nullptr) << "board states use the exact key";
    Clean();
    user->EraseHOBoardState(kLevelOtherSpelling);
    EXPECT_FALSE(Saved());
    user->EraseHOBoardState(kLevel);
    EXPECT_TRUE(Saved());
    EXPECT_EQ(user->GetHOBoardState(kLevel), nullptr);
}

} // namespace user_profile_test
