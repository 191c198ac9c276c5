#include "tests/scenes/HOBoardTestSupport.h"

#include "game/GameGlobals.h"
#include "game/MyButton.h"

#include <gmock/gmock.h>

namespace ho_board_click_test {

using hotest::HOBoardTest;
using hotest::TestHOBoard;
using scenetest::Log;

class CombineStory : public scenetest::RecordingStory {
public:
    using RecordingStory::RecordingStory;
    void QuestCombineInScene(const std::string& zoneName, Ember::CBaseBoard& board) override {
        log.push_back("combine " + zoneName);
    }
};

// The altar takes the key; the well takes anything. The key and the rope lie about; the cup is
// wanted.
class HOBoardClickTest : public HOBoardTest {
protected:
    void SetUp() override {
        Ember::SetBoardStory(&combineStory);
        hudHost.images["images/ho/box_opened"] = scenetest::SolidImage(20, 20);
        WriteLevel(
            {{"key", 100, 100}, {"rope", 200, 100}, {"cup", 300, 100}, {"box", 400, 100}, {"rock", 500, 100}},
            R"(<o need_parts="cup"/><o need_parts="gem"/>)", "",
            R"(<rect_zone name="altar" rect="600 100 700 200" item_name_to_use="key" help_text="12"/>
                      <rect_zone name="well" rect="600 300 700 400"/>)");
    }
    void TearDown() override { Ember::SetBoardStory(&story); }
    bool ZoneDisabled(const std::string& name) const {
        for (const Ember::ObjectRef& zone : profile.GetDisabledZones())
            if (zone.level == kLevel && zone.name == name) return true;
        return false;
    }
    CombineStory combineStory{log};
};

TEST_F(HOBoardClickTest, UsableObjectsComeFromTheEnabledZones) {
    auto board = Enter();
    EXPECT_EQ(board->GetUsableObjects(), std::set<std::string>{"key"});
}

TEST_F(HOBoardClickTest, ADraggedObjectFollowsTheMouseAndARightClickSendsItBack) {
    auto board = Enter();
    Ember::CDrawableObject* key = board->FindObject("key");
    Click(*board, 105, 108);
    ASSERT_EQ(board->GetDraggedObject(), key);
    EXPECT_TRUE(key->IsDrawnByOwner());
    MoveMouse(*board, 305, 408);
    Update(*board);
    // The grab point stays under the mouse.
    EXPECT_EQ(key->GetPosition(), Ember::CVector2(310, 410));

    board->MouseDown(305, 408, -2);
    EXPECT_EQ(board->GetDraggedObject(), key) << "only a single right click drops";
    board->MouseDown(305, 408, -1);
    EXPECT_EQ(board->GetDraggedObject(), nullptr);
    EXPECT_TRUE(board->mReturningObjects.count(key));
    Update(*board, 200);
    EXPECT_EQ(key->GetPosition(), Ember::CVector2(110, 110));
    EXPECT_FALSE(key->IsDrawnByOwner());
    EXPECT_TRUE(board->mReturningObjects.empty());
}

TEST_F(HOBoardClickTest, ALeftClickOnAnotherObjectWhileDraggingOnlyDrops) {
    auto board = Enter();
    Click(*board, 105, 108);
    Click(*board, 310, 110); // the wanted cup
    EXPECT_EQ(board->GetDraggedObject(), nullptr);
    EXPECT_EQ(board->CountFlyingItems(), 0);
    Update(*board, 200);
    Click(*board, 310, 110);
    EXPECT_EQ(board->CountFlyingItems(), 1);
}

TEST_F(HOBoardClickTest, DroppingTheMatchingObjectOnItsZoneCombines) {
    auto board = Enter();
    Ember::CDrawableObject* key = board->FindObject("key");
    Click(*board, 110, 110);
    // Over the altar's rectangle with the key in hand: the zone is hovered by the key's bounds.
    MoveMouse(*board, 595, 150);
    Update(*board);
    board->MouseMove(595, 150);
    ASSERT_NE(board->mHoveredZone, nullptr);
    EXPECT_EQ(board->mHoveredZone->GetName(), "altar");
    board->MouseDown(595, 150, 1);
    EXPECT_FALSE(key->IsVisible());
    EXPECT_TRUE(ZoneDisabled("altar"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "combine altar"), 1);
    EXPECT_EQ(board->GetDraggedObject(), nullptr);
    EXPECT_EQ(board->mHoveredZone, nullptr);
}

// A tap on a touch screen, or a click in the same frame as a quick move: the board has had no
// update since the piece was taken, and the widget manager has not told it where the mouse is.
TEST_F(HOBoardClickTest, APieceDroppedByAClickRightAfterAJumpCombinesWhereItLands) {
    auto board = Enter();
    Ember::CDrawableObject* key = board->FindObject("key");
    Click(*board, 110, 110);
    Update(*board);
    ASSERT_EQ(board->GetDraggedObject(), key);
    board->MouseMove(595, 150);
    board->MouseDown(595, 150, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "combine altar"), 1);
    EXPECT_FALSE(key->IsVisible());
    EXPECT_EQ(board->GetDraggedObject(), nullptr);
}

TEST_F(HOBoardClickTest, AWrongObjectOrAnEmptyHandOnAZoneOnlyShowsItsHelp) {
    auto board = Enter();
    Click(*board, 650, 150); // nothing in hand
    EXPECT_FALSE(ZoneDisabled("altar"));
    ASSERT_TRUE(board->mHelpLine);
    EXPECT_EQ(board->mHelpLine->text, u"text 12");
    EXPECT_EQ(std::count(log.begin(), log.end(), "combine altar"), 0);
}

TEST_F(HOBoardClickTest, AZoneThatNeedsNothingTakesAnyClick) {
    auto board = Enter();
    Click(*board, 110, 110); // the key in hand goes back
    Click(*board, 650, 350);
    EXPECT_TRUE(ZoneDisabled("well"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "combine well"), 1);
    EXPECT_EQ(board->GetDraggedObject(), nullptr);
    EXPECT_TRUE(board->mReturningObjects.count(board->FindObject("key")));
}

TEST_F(HOBoardClickTest, OpenedObjectsToggleAndOtherClicksAreWrong) {
    const struct {
        bool advanced;
        int clickCount;
        size_t wrongClicks;
    } cases[] = {{true, 1, 1}, {true, 2, 0}, {false, 1, 0}};
    for (const auto& c : cases) {
        log.clear();
        profile.EraseHOBoardState(kLevel);
        auto board = Enter();
        board->mAdvanced = c.advanced;
        Click(*board, 410, 110, c.clickCount);
        EXPECT_TRUE(board->FindObject("box")->IsOpened());
        EXPECT_EQ(board->mHoveredObject, nullptr);
        Click(*board, 510, 110, c.clickCount);
        EXPECT_EQ(board->mWrongClickAges.size(), c.wrongClicks) << c.advanced << c.clickCount;
        EXPECT_EQ(CountLogged("sound sounds/game_sounds/ho_click_wrong once 100"), 1);
        // A click on nothing is not a wrong click.
        Click(*board, 900, 50, c.clickCount);
        EXPECT_EQ(CountLogged("sound sounds/game_sounds/ho_click_wrong once 100"), 1);
    }
}

TEST_F(HOBoardClickTest, AClickWhileTheTaskListIsShownOnlyHidesIt) {
    auto board = Enter();
    board->mTaskListOpen = true;
    Click(*board, 310, 110);
    EXPECT_FALSE(board->mTaskListOpen);
    EXPECT_EQ(board->CountFlyingItems(), 0);
}

TEST_F(HOBoardClickTest, TheCheatKeyCompletesEveryLineAtOnce) {
    auto board = Enter();
    board->KeyDown(10);
    EXPECT_EQ(board->CountFlyingItems(), 0) << "only in cheat mode";
    Ember::gCheatMode = true;
    board->KeyDown(10);
    EXPECT_EQ(board->CountFlyingItems(), 1);
    EXPECT_TRUE(board->IsListDone());
    Update(*board);
    EXPECT_EQ(CountLogged("make found item dialog  -1 fly"), 1);
    Ember::gCheatMode = false;
}

// The hint button sits in the bottom-right corner, the task scroll in the bottom-left with its
// decorated edges taking no clicks, and the menu button above the scroll without its label.
TEST_F(HOBoardClickTest, TheHudButtonsTakeTheirCorners) {
    hudHost.images["images/interface/hud/button_hint"] = scenetest::SolidImage(110, 100);
    hudHost.images["images/interface/hud/scroll"] = scenetest::SolidImage(120, 90);
    hudHost.images["images/interface/hud/button_to_menu"] = scenetest::SolidImage(150, 56);
    WriteLevel({}, R"(<o need_parts="x"/>)");
    auto board = Enter();
    ASSERT_TRUE(board->mHintButton && board->mTaskButton && board->mMenuButton);
    const struct {
        Ember::CMyButton* button;
        Ember::Rect rect;
    } cases[] = {
        {board->mHintButton.get(), {1024 - 110, 768 - 100, 110, 100}},
        {board->mTaskButton.get(), {0, 768 - 90, 120, 90}},
        {board->mMenuButton.get(), {10, 635, 150, 56}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.button->GetRect(), c.rect) << c.rect.x << "," << c.rect.y;
        EXPECT_TRUE(manager.HasWidget(c.button));
    }
    EXPECT_TRUE(board->mMenuButton->mLabel.empty());
    // The scroll's top 25 and right 25 pixels are no part of the button.
    EXPECT_EQ(board->mTaskButton->GetInsetRect(), (Ember::Rect{0, 768 - 90 + 25, 120 - 25, 90 - 25}));
}

// While the task list is shown the HUD buttons take no mouse; the click that hides the list gives
// it back to them.
TEST_F(HOBoardClickTest, TheTaskListTakesTheMouseFromTheHudButtons) {
    WriteLevel({}, R"(<o need_parts="x"/>)");
    auto board = Enter();
    auto mouseTaken = [&] {
        std::vector<bool> visible;
        for (Ember::CMyButton* button :
             {board->mHintButton.get(), board->mTaskButton.get(), board->mMenuButton.get()})
            visible.push_back(button->IsMouseVisible());
        return visible;
    };
    EXPECT_EQ(mouseTaken(), (std::vector<bool>{true, true, true}));
    board->ButtonDepress(Ember::CHOBoard::kTaskButtonId);
    ASSERT_TRUE(board->mTaskListOpen);
    EXPECT_EQ(mouseTaken(), (std::vector<bool>{false, false, false}));
    Click(*board, 500, 300);
    EXPECT_FALSE(board->mTaskListOpen);
    EXPECT_EQ(mouseTaken(), (std::vector<bool>{true, true, true}));
}

} // namespace ho_board_click_test
