#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace widgettest;
using Ember::Graphics;
using Ember::Rect;
using Ember::Widget;
using Ember::WidgetManager;
namespace UpdateFlags = Ember::UpdateFlags;

namespace widget_manager_test {

constexpr int kTab = 23;
constexpr int kShift = 5;
constexpr int kCtrl = 9;

class Manager : public ::testing::Test {
protected:
    Manager() : manager(&host) {
        manager.SetRects(Rect{0, 0, 1024, 768}, Rect{0, 0, 1024, 768});
        board = Make("board", {0, 0, 1024, 768});
        button = Make("button", {100, 100, 50, 20});
        panel = Make("panel", {400, 300, 200, 100});
        knob = Make("knob", {20, 10, 30, 30});
        panel->AddWidget(knob);
        board->AddWidget(button);
        board->AddWidget(panel);
        manager.AddWidget(board);
    }

    TestWidget* Make(const std::string& name, Rect r) {
        owned.push_back(std::make_unique<TestWidget>(log, name));
        TestWidget* w = owned.back().get();
        w->Resize(r.x, r.y, r.width, r.height);
        return w;
    }

    // A dialog that the host deletes when the manager hands it over.
    TestDialog* MakeDialog(const std::string& name, int id, bool modal, Rect r = {300, 200, 200, 100}) {
        auto* d = new TestDialog(log, name, id, modal);
        d->Resize(r.x, r.y, r.width, r.height);
        return d;
    }

    EventLog Take() {
        EventLog out;
        out.swap(log);
        return out;
    }

    EventLog log;
    FakeHost host;
    WidgetManager manager;
    std::vector<std::unique_ptr<TestWidget>> owned;
    TestWidget* board;
    TestWidget* button;
    TestWidget* panel;
    TestWidget* knob;
};

TEST_F(Manager, MotionEntersAndLeavesWithLocalPoints) {
    Take();
    manager.HandleMouseMotion(110, 105);
    manager.HandleMouseMotion(112, 105);
    manager.HandleMouseMotion(112, 105);
    manager.HandleMouseMotion(430, 320);
    EXPECT_EQ(Take(), (EventLog{"button Enter", "button Move 10 5", "button Move 12 5", "button Leave",
                                "knob Enter", "knob Move 10 10"}));
    EXPECT_EQ(manager.GetOverWidget(), knob);
    EXPECT_TRUE(knob->IsOver());
    EXPECT_TRUE(manager.IsMouseInWindow());
}

TEST_F(Manager, PressDragAndReleaseOfANestedWidgetAreInItsOwnCoordinates) {
    manager.HandleMouseMotion(430, 320);
    Take();
    manager.OnMouseDown(430, 320, 1);
    manager.HandleMouseMotion(440, 325);
    manager.OnMouseUp(445, 330, 1);
    EXPECT_EQ(Take(),
              (EventLog{"knob Down 10 10 0 1", "knob Drag 20 15", "knob Up 25 20 0 1", "knob Move 25 20"}));
    EXPECT_EQ(manager.GetPressedWidget(), nullptr);
    EXPECT_EQ(manager.GetDownButtons(), 0u);
    EXPECT_FALSE(knob->IsDown());
}

TEST_F(Manager, OnlyThePressedWidgetIsOverWhileButtonsAreHeld) {
    manager.HandleMouseMotion(110, 105);
    manager.OnMouseDown(110, 105, -1);
    EXPECT_EQ(manager.GetLastDownButton(), -1);
    EXPECT_TRUE(button->IsDown());
    Take();
    manager.HandleMouseMotion(430, 320); // off the button, over the knob
    manager.HandleMouseMotion(111, 106); // back on the button
    EXPECT_EQ(Take(), (EventLog{"button Drag 330 220", "button Leave", "button Drag 11 6", "button Enter"}));
    manager.OnMouseUp(430, 320, -1);
    EXPECT_EQ(Take(), (EventLog{"button Up 330 220 1 1", "button Leave", "knob Enter", "knob Move 10 10"}));
}

TEST_F(Manager, APressOnEmptySpaceHoldsTheButtonForNobody) {
    board->SetMouseVisible(false);
    manager.HandleMouseMotion(110, 105);
    manager.OnMouseDown(900, 700, 1);
    EXPECT_EQ(manager.GetPressedWidget(), nullptr);
    EXPECT_EQ(manager.GetDownButtons(), WidgetManager::kLeftButton);
    EXPECT_TRUE(manager.IsLeftButtonDown());
    Take();
    manager.HandleMouseMotion(110, 105); // a drag: nothing is entered
    EXPECT_EQ(Take(), EventLog{});
    EXPECT_EQ(manager.GetOverWidget(), nullptr);
    manager.OnMouseUp(900, 700, 1);
    EXPECT_FALSE(manager.IsLeftButtonDown());
    manager.HandleMouseMotion(110, 105);
    EXPECT_EQ(Take(), (EventLog{"button Enter", "button Move 10 5"}));
}

TEST_F(Manager, DoubleClicksAsTheKitDeliversThem) {
    // Left: press, release, press (the kit's copy), double press, release.
    struct Step {
        bool down;
        int count;
    };
    struct Case {
        std::vector<Step> steps;
        EventLog expected;
    } cases[] = {
        {{{true, 1}, {false, 1}, {true, 1}, {true, 2}, {false, 1}},
         {"button Down 10 5 0 1", "button Up 10 5 0 1", "button Down 10 5 0 1", "button Down 10 5 0 2",
          "button Up 10 5 0 1"}},
        {{{true, -1}, {false, -1}, {true, -1}, {true, -2}, {false, -1}},
         {"button Down 10 5 1 1", "button Up 10 5 1 1", "button Down 10 5 1 1", "button Down 10 5 1 2",
          "button Up 10 5 1 1"}},
    };
    manager.HandleMouseMotion(110, 105);
    for (const Case& c : cases) {
        Take();
        for (const Step& s : c.steps) {
            if (s.down)
                manager.OnMouseDown(110, 105, s.count);
            else
                manager.OnMouseUp(110, 105, s.count);
        }
        EXPECT_EQ(Matching(Take(), "button D"), Matching(c.expected, "button D"));
        EXPECT_EQ(manager.GetPressedWidget(), nullptr);
        EXPECT_EQ(manager.GetDownButtons(), 0u);
        EXPECT_FALSE(button->IsDown());
    }
    Take();
    manager.OnMouseDown(110, 105, 2);
    manager.OnMouseUp(110, 105, 1);
    EXPECT_EQ(Matching(Take(), "button "), (EventLog{"button Down 10 5 0 2", "button Up 10 5 0 1"}));
}

TEST_F(Manager, TwoButtonsEndThePressOnlyWhenBothAreUp) {
    manager.HandleMouseMotion(110, 105);
    manager.OnMouseDown(110, 105, 1);
    manager.OnMouseDown(110, 105, 3);
    EXPECT_EQ(manager.GetDownButtons(), WidgetManager::kLeftButton | WidgetManager::kMiddleButton);
    manager.OnMouseUp(110, 105, 1);
    EXPECT_EQ(manager.GetPressedWidget(), button);
    manager.OnMouseUp(110, 105, 3);
    EXPECT_EQ(manager.GetPressedWidget(), nullptr);
    // A release with no matching press only clears the bit.
    Take();
    manager.OnMouseUp(110, 105, -1);
    EXPECT_EQ(Matching(Take(), "button Up"), EventLog{});
}

TEST_F(Manager, FocusKeysWheelAndTab) {
    button->SetWantsFocus(true);
    TestWidget* field = Make("field", {200, 100, 50, 20});
    board->AddWidget(field);
    button->SetTabNext(field);
    field->SetTabPrevious(button);
    manager.HandleMouseMotion(110, 105);
    manager.OnMouseDown(110, 105, 1);
    manager.OnMouseUp(110, 105, 1);
    EXPECT_EQ(manager.GetFocusWidget(), button);
    EXPECT_TRUE(button->HasFocus());

    Take();
    manager.OnKeyChar(u'q');
    manager.OnKeyDown(300); // past the key table, still delivered
    manager.OnMouseWheel(-2);
    manager.OnKeyDown(kTab);
    EXPECT_EQ(Take(), (EventLog{"button KeyChar 113", "button KeyDown 300", "button Wheel -2",
                                "button KeyDown 23", "button LostFocus", "field GotFocus"}));
    EXPECT_FALSE(manager.IsKeyDown(300));
    EXPECT_TRUE(manager.IsKeyDown(kTab));

    manager.OnKeyDown(kShift);
    manager.OnKeyDown(kTab);
    EXPECT_EQ(manager.GetFocusWidget(), button);
    manager.OnKeyUp(kShift);

    // Tab key-up with Ctrl held does not reach the focus widget; other key-ups do.
    manager.OnKeyDown(kCtrl);
    Take();
    manager.OnKeyUp(kTab);
    manager.OnKeyUp(kCtrl);
    manager.OnKeyUp(kTab);
    EXPECT_EQ(Take(), (EventLog{"button KeyUp 9", "button KeyUp 23"}));

    // Without a focus widget the wheel goes to the widget under the mouse.
    manager.SetFocus(nullptr);
    Take();
    manager.OnMouseWheel(1);
    EXPECT_EQ(Take(), (EventLog{"button Wheel 1"}));
    // A widget outside the tree cannot take the focus.
    manager.SetFocus(Make("loose", {}));
    EXPECT_EQ(manager.GetFocusWidget(), nullptr);
}

TEST_F(Manager, AModalDialogTakesHitsAndFocusFromBelowAndGivesThemBack) {
    button->SetWantsFocus(true);
    manager.HandleMouseMotion(110, 105);
    manager.OnMouseDown(110, 105, 1);
    manager.HandleMouseMotion(112, 106); // still held
    ASSERT_EQ(manager.GetFocusWidget(), button);
    Take();

    TestDialog* dialog = MakeDialog("dialog", 3, true);
    manager.AddDialog(3, dialog);
    // The button is let go at the last mouse position, left and defocused at once.
    EXPECT_EQ(Matching(Take(), "button"),
              (EventLog{"button Leave", "button Up 12 6 0 1", "button LostFocus"}));
    EXPECT_EQ(manager.GetPressedWidget(), nullptr);
    EXPECT_EQ(manager.GetFocusWidget(), nullptr);
    EXPECT_EQ(manager.GetBaseModalWidget(), dialog);

    manager.OnMouseUp(112, 106, 1);
    manager.HandleMouseMotion(110, 105);
    EXPECT_EQ(manager.GetWidgetAtPoint(110, 105), nullptr);
    EXPECT_EQ(manager.GetWidgetAtPoint(310, 210), dialog);
    manager.SetFocus(dialog);

    // Below the dialog everything still updates and draws.
    Take();
    manager.UpdateFrame();
    board->MarkDirty();
    Graphics g;
    manager.DrawScreen(g);
    for (const char* line : {"board Update", "button Update", "knob Update", "dialog Update", "board Draw",
                             "knob Draw", "dialog Draw"}) {
        EXPECT_EQ(Matching(log, line).size(), 1u) << line;
    }

    Take();
    EXPECT_TRUE(manager.KillDialog(3));
    EXPECT_EQ(manager.GetBaseModalWidget(), nullptr);
    // The dialog took the focus meanwhile and lost it on leaving, so the old focus comes back.
    EXPECT_EQ(manager.GetFocusWidget(), button);
    EXPECT_EQ(manager.GetWidgetAtPoint(110, 105), button);
    EXPECT_EQ(host.queued, (std::vector<Widget*>{dialog}));
    host.DeleteQueued();
}

TEST_F(Manager, KillingAModalDialogKeepsAFocusTakenMeanwhile) {
    manager.SetFocus(button);
    TestDialog* dialog = MakeDialog("dialog", 1, true);
    manager.AddDialog(1, dialog);
    TestWidget* overDialog = Make("overdialog", {0, 0, 10, 10});
    manager.AddWidget(overDialog); // after the dialog in tree order: may take the focus
    manager.SetFocus(overDialog);
    ASSERT_EQ(manager.GetFocusWidget(), overDialog);
    manager.KillDialog(1);
    EXPECT_EQ(manager.GetFocusWidget(), overDialog);
    EXPECT_FALSE(button->HasFocus());
}

TEST_F(Manager, NestedModalsPopInOrderAndAWidgetThatLeftIsNeverRestored) {
    manager.SetFocus(button);
    TestDialog* first = MakeDialog("first", 1, true);
    TestDialog* second = MakeDialog("second", 2, true, {320, 220, 100, 50});
    manager.AddDialog(1, first);
    manager.SetFocus(first);
    manager.AddDialog(2, second);
    EXPECT_EQ(manager.GetFocusWidget(), nullptr);
    EXPECT_EQ(manager.GetModalDepth(), 2u);
    // Popping a widget that is not on top does nothing.
    manager.PopModal(first);
    EXPECT_EQ(manager.GetModalDepth(), 2u);

    manager.KillDialog(2);
    EXPECT_EQ(manager.GetBaseModalWidget(), first);
    EXPECT_EQ(manager.GetFocusWidget(), first);
    EXPECT_EQ(manager.GetWidgetAtPoint(110, 105), nullptr);

    // The widget that had the focus before the first dialog leaves the tree meanwhile.
    board->RemoveWidget(button);
    manager.KillDialog(1);
    EXPECT_EQ(manager.GetBaseModalWidget(), nullptr);
    EXPECT_EQ(manager.GetFocusWidget(), nullptr);
    EXPECT_FALSE(button->HasFocus());
    EXPECT_EQ(manager.GetModalDepth(), 0u);
    host.DeleteQueued();
}

TEST_F(Manager, BelowModalMasksActOnlyBeforeTheModalWidgetInTreeOrder) {
    TestWidget* modal = Make("modal", {0, 0, 10, 10});
    TestWidget* after = Make("after", {20, 0, 10, 10});
    manager.AddWidget(modal);
    manager.AddWidget(after);
    manager.PushModal(modal, 0, UpdateFlags::kUpdate | UpdateFlags::kDraw);
    Graphics g;
    Take();
    manager.UpdateFrame();
    manager.MarkAllDirty();
    manager.DrawScreen(g);
    EventLog seen;
    for (const std::string& line : Take())
        seen.push_back(line.substr(0, line.find(' ', line.find(' ') + 1)));
    EXPECT_EQ(seen, (EventLog{"modal Update", "after Update", "modal Draw", "after Draw"}));

    // Masks that add a flag below the modal widget: what lies before it is marked dirty on every
    // update, down to the nested widgets; what lies after it is not.
    TestWidget* afterChild = Make("afterChild", {0, 0, 5, 5});
    after->AddWidget(afterChild);
    manager.PopModal(modal);
    manager.PushModal(modal, UpdateFlags::kMarkDirty, 0);
    manager.DrawScreen(g);
    manager.UpdateFrame();
    EXPECT_TRUE(knob->IsDirty());
    EXPECT_FALSE(afterChild->IsDirty());
    manager.PopModal(modal);
    EXPECT_EQ(manager.GetModalDepth(), 0u);
}

TEST_F(Manager, OverlaysAreDrawnByAscendingPriorityAroundTheWidgets) {
    board->overlayPriority = 0;
    knob->overlayPriority = 5;
    TestWidget* cursor = Make("cursor", {50, 60, 1, 1});
    cursor->overlayPriority = 8;
    cursor->SetMouseVisible(false);
    TestDialog* dialog = MakeDialog("dialog", 0, false);
    dialog->overlayPriority = 0;
    manager.AddDialog(0, dialog);
    manager.AddWidget(cursor);
    manager.SetRects(Rect{0, 0, 1024, 768}, Rect{0, 0, 1024, 768});

    Graphics g;
    Take();
    EXPECT_TRUE(manager.DrawScreen(g));
    EventLog order;
    for (const std::string& line : Take())
        if (line.find(" Draw") != std::string::npos || line.find(" Overlay") != std::string::npos)
            order.push_back(line.substr(0, line.find(' ', line.find(' ') + 1)));
    // The board's overlay (0) is drawn before the dialog (priority 1); the rest wait for the end
    // of the frame and come by priority: the dialog's own (0), the knob's (5), the cursor's (8).
    EXPECT_EQ(order,
              (EventLog{"board Draw", "button Draw", "panel Draw", "knob Draw", "board Overlay",
                        "dialog Draw", "cursor Draw", "dialog Overlay", "knob Overlay", "cursor Overlay"}));
    EXPECT_EQ(manager.GetLowestPendingPriority(), WidgetManager::kNoPriority);
    EXPECT_EQ(manager.GetCurrentGraphics(), nullptr);

    // A frame with nothing dirty draws no widget and so no overlay.
    EXPECT_FALSE(manager.DrawScreen(g));
    EXPECT_EQ(Take(), EventLog{});

    // Overlays are placed by the widget's own position only, minus the screen offset.
    manager.SetRects(Rect{4, 2, 1016, 764}, Rect{0, 0, 1024, 768});
    board->MarkDirty();
    manager.DrawScreen(g);
    EXPECT_EQ(Matching(log, "knob Overlay"), (EventLog{"knob Overlay 16 8"}));
    EXPECT_EQ(Matching(log, "cursor Overlay"), (EventLog{"cursor Overlay 46 58"}));

    manager.KillDialog(0);
    host.DeleteQueued();
}

TEST_F(Manager, DialogRegistry) {
    TestDialog* first = MakeDialog("first", 4, false, {0, 0, 0, 0});
    first->preferredHeight = 77;
    manager.AddDialog(4, first);
    EXPECT_EQ(first->askedWidth, 512);
    EXPECT_EQ(first->GetRect(), (Rect{256, 153, 512, 77}));
    EXPECT_EQ(manager.GetDialog(4), first);
    EXPECT_EQ(manager.GetDialogCount(), 1);
    EXPECT_TRUE(manager.HasWidget(first));

    // The same object under the same id: nothing changes.
    manager.AddDialog(4, first);
    EXPECT_EQ(manager.GetDialogCount(), 1);
    EXPECT_TRUE(host.queued.empty());

    // The same object under another id moves there and is not deleted.
    manager.AddDialog(5, first);
    EXPECT_EQ(manager.GetDialog(4), nullptr);
    EXPECT_EQ(manager.GetDialog(5), first);
    EXPECT_EQ(manager.GetDialogCount(), 1);
    EXPECT_TRUE(manager.HasWidget(first));
    EXPECT_TRUE(host.queued.empty());

    // Another dialog under a used id closes and schedules the older one.
    TestDialog* second = MakeDialog("second", 5, false);
    manager.AddDialog(5, second);
    EXPECT_EQ(manager.GetDialog(5), second);
    EXPECT_FALSE(manager.HasWidget(first));
    EXPECT_EQ(host.queued, (std::vector<Widget*>{first}));
    host.DeleteQueued();

    EXPECT_FALSE(manager.KillDialog(99));
    EXPECT_EQ(manager.GetDialog(99), nullptr);

    // A result of -1 becomes 0; a removal without deletion leaves the object to its owner.
    second->SetResult(-1);
    EXPECT_TRUE(manager.KillDialogEx(5, true, false));
    EXPECT_EQ(second->GetResult(), 0);
    EXPECT_FALSE(manager.HasWidget(second));
    EXPECT_TRUE(host.queued.empty());
    EXPECT_EQ(manager.GetDialogCount(), 0);

    // A dialog closes itself by the id it is registered under.
    manager.AddDialog(6, second);
    std::unique_ptr<TestDialog> unregistered(MakeDialog("unregistered", 6, false));
    EXPECT_FALSE(manager.KillDialogWidget(unregistered.get()));
    EXPECT_EQ(manager.GetDialog(6), second);
    EXPECT_TRUE(manager.KillDialogWidget(second));
    EXPECT_EQ(manager.GetDialogCount(), 0);
    host.DeleteQueued();
}

TEST_F(Manager, ADestroyedWidgetIsForgottenEverywhere) {
    auto* doomed = new TestWidget(log, "doomed");
    doomed->Resize(700, 500, 50, 50);
    doomed->SetWantsFocus(true);
    board->AddWidget(doomed);
    manager.HandleMouseMotion(710, 510);
    manager.OnMouseDown(710, 510, 1);
    ASSERT_EQ(manager.GetPressedWidget(), doomed);
    ASSERT_EQ(manager.GetOverWidget(), doomed);
    ASSERT_EQ(manager.GetFocusWidget(), doomed);
    delete doomed;
    EXPECT_EQ(manager.GetPressedWidget(), nullptr);
    EXPECT_EQ(manager.GetOverWidget(), nullptr);
    EXPECT_EQ(manager.GetFocusWidget(), nullptr);
    EXPECT_EQ(manager.GetDownButtons(), 0u);
    manager.OnMouseUp(710, 510, 1);

    // A registered modal dialog that dies gives back the modal state and leaves the registry.
    manager.SetFocus(button);
    auto* dialog = MakeDialog("dialog", 2, true);
    manager.AddDialog(2, dialog);
    ASSERT_EQ(manager.GetFocusWidget(), nullptr);
    delete dialog;
    EXPECT_EQ(manager.GetDialog(2), nullptr);
    EXPECT_EQ(manager.GetDialogCount(), 0);
    EXPECT_EQ(manager.GetBaseModalWidget(), nullptr);
    EXPECT_EQ(manager.GetModalDepth(), 0u);
    EXPECT_EQ(manager.GetFocusWidget(), button);
}

TEST_F(Manager, DisablingDropsTheWidgetAndEnablingUnderTheMouseFindsItAgain) {
    manager.HandleMouseMotion(430, 320);
    manager.OnMouseDown(430, 320, 1);
    manager.SetFocus(knob);
    Take();
    knob->SetDisabled(true);
    EXPECT_EQ(Take(), (EventLog{"knob Leave", "knob Up 10 10 0 1", "knob LostFocus"}));
    // A disabled widget under the mouse hides what lies behind it.
    manager.OnMouseUp(430, 320, 1);
    EXPECT_EQ(manager.GetOverWidget(), nullptr);
    Take();
    knob->SetDisabled(false); // nested: found by its absolute rectangle
    EXPECT_EQ(Take(), (EventLog{"knob Enter", "knob Move 10 10"}));
}

TEST_F(Manager, HandCursorFollowsHover) {
    button->SetShowsHandCursor(true);
    manager.HandleMouseMotion(110, 105);
    manager.HandleMouseMotion(500, 600);
    EXPECT_EQ(host.cursorKinds, (std::vector<int>{1, 0}));
}

TEST_F(Manager, RemovingOrHidingWidgetsRechecksTheMouse) {
    manager.HandleMouseMotion(430, 320);
    Take();
    panel->SetVisible(false);
    EXPECT_EQ(Take(), (EventLog{"knob Leave", "board Enter", "board Move 430 320"}));
    panel->SetVisible(true);
    EXPECT_EQ(manager.GetOverWidget(), knob);
    panel->Move(0, 0);
    EXPECT_EQ(manager.GetOverWidget(), board);
}

} // namespace widget_manager_test
