/*
 * Checks how widgets are ordered, attached, updated, drawn, hit and destroyed in a tree whose root
 * is the widget manager. The fixture builds named recorders that belong to no parent at first; a
 * test links them together, drives the manager, and compares the shared log or the child order
 * with what it expects. Tests clear the log after their setup where attaching or an earlier draw
 * would otherwise add lines. Several tests draw once before the real check, because a drawn widget
 * is no longer dirty and later marks then stand out.
 */
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace widgettest;
using Ember::Color;
using Ember::FlagsMod;
using Ember::Graphics;
using Ember::Rect;
using Ember::Widget;
using Ember::WidgetManager;
namespace UpdateFlags = Ember::UpdateFlags;

namespace widget_tree_test {

using Names = std::vector<std::string>;

// Members are destroyed in reverse order: widgets, manager, host, log. The log comes first because
// widgets may still write to it while the others are torn down, and the host must outlive the
// manager that was given its address.
class WidgetTree : public ::testing::Test {
protected:
    // Both rectangles are equal and start at zero, so screen positions and widget positions agree
    // unless a test sets other rectangles.
    WidgetTree() : manager(&host) { manager.SetRects(Rect{0, 0, 1024, 768}, Rect{0, 0, 1024, 768}); }

    // The fixture keeps ownership, so a test must not delete the result. The pointer stays valid
    // when the vector grows, since only the unique_ptr moves. The z-order is set before the widget
    // has a parent, so adding it later places it by that value.
    TestWidget* Make(const std::string& name, Rect r, int z = 0) {
        owned.push_back(std::make_unique<TestWidget>(log, name));
        TestWidget* w = owned.back().get();
        w->Resize(r.x, r.y, r.width, r.height);
        w->SetZOrder(z);
        return w;
    }

    // Lists children from back to front. The cast holds only while each child is a TestWidget.
    std::vector<std::string> ChildNames(const Ember::WidgetContainer& c) {
        std::vector<std::string> out;
        for (Widget* w : c.GetChildren())
            out.push_back(static_cast<TestWidget*>(w)->name);
        return out;
    }

    EventLog log;
    FakeHost host;
    WidgetManager manager;
    // Declared after the manager so that widgets go first; they take themselves out of the tree.
    std::vector<std::unique_ptr<TestWidget>> owned;
};

TEST_F(WidgetTree, InsertionKeepsZOrderAndEqualZOrdersGoInFront) {
    TestWidget* a = Make("a", {}, 0);
    TestWidget* b = Make("b", {}, 5);
    TestWidget* c = Make("c", {}, 0);
    TestWidget* d = Make("d", {}, -3);
    TestWidget* e = Make("e", {}, 5);
    // The list grows as a; a b; a c b; d a c b; d a c b e. A newcomer goes after the widgets with
    // an equal or lower z-order, so c lands in front of a but behind b.
    for (TestWidget* w : {a, b, c, d, e})
        manager.AddWidget(w);
    EXPECT_EQ(ChildNames(manager), (Names{"d", "a", "c", "b", "e"}));
    manager.AddWidget(a); // already a child: nothing
    EXPECT_EQ(ChildNames(manager), (Names{"d", "a", "c", "b", "e"}));
}

TEST_F(WidgetTree, ReorderingStaysInsideTheZGroup) {
    TestWidget* low = Make("low", {}, -1);
    TestWidget* a = Make("a", {}, 0);
    TestWidget* b = Make("b", {}, 0);
    TestWidget* c = Make("c", {}, 0);
    TestWidget* high = Make("high", {}, 2);
    for (TestWidget* w : {low, a, b, c, high})
        manager.AddWidget(w);

    // Cases run in sequence on the same tree, so each starts from the order the one before it
    // left; moving or removing a case changes what the later ones should expect.
    struct Case {
        const char* what;
        std::function<void()> op;
        Names expected;
    } cases[] = {
        {"send c to back", [&] { manager.SendToBack(c); }, {"low", "c", "a", "b", "high"}},
        {"bring c to front", [&] { manager.BringToFront(c); }, {"low", "a", "b", "c", "high"}},
        {"place c behind a", [&] { manager.PlaceBehind(c, a); }, {"low", "c", "a", "b", "high"}},
        {"place c in front of a", [&] { manager.PlaceInFront(c, a); }, {"low", "a", "c", "b", "high"}},
        {"place a behind itself", [&] { manager.PlaceBehind(a, a); }, {"low", "c", "b", "a", "high"}},
        {"place a in front of high", [&] { manager.PlaceInFront(a, high); }, {"low", "c", "b", "a", "high"}},
        {"place b behind low", [&] { manager.PlaceBehind(b, low); }, {"low", "b", "c", "a", "high"}},
    };
    // A reference widget in another z group only pulls as far as the group's edge: a placed in
    // front of high stays at the front of the zeros, and b placed behind low stops just in front
    // of low. Placing a behind itself also sends it to the front of its group.
    for (const Case& k : cases) {
        k.op();
        EXPECT_EQ(ChildNames(manager), k.expected) << k.what;
    }
    log.clear();
    // The stranger is not a child, so nothing is logged for it. The widget a is already foremost
    // in its group, yet it is still told of the order change.
    manager.BringToFront(Make("stranger", {}));
    manager.BringToFront(a);
    EXPECT_EQ(log, (EventLog{"a Order"}));
}

TEST_F(WidgetTree, AttachingRunsDownTheSubtreeAndDetachingClearsIt) {
    TestWidget* parent = Make("parent", {10, 10, 100, 100});
    TestWidget* child = Make("child", {5, 5, 20, 20});
    TestWidget* grandchild = Make("grandchild", {1, 1, 5, 5});
    // The subtree is joined before it has a manager, so no Added line may appear until the top
    // widget is attached.
    child->AddWidget(grandchild);
    parent->AddWidget(child);
    EXPECT_EQ(parent->GetManager(), nullptr);
    EXPECT_TRUE(log.empty());

    manager.AddWidget(parent);
    EXPECT_EQ(grandchild->GetManager(), &manager);
    // Children hear of the manager before their parent does, and removal below runs in the same
    // order.
    EXPECT_EQ(log, (EventLog{"grandchild Added", "child Added", "parent Added"}));

    int ax = 0, ay = 0;
    grandchild->GetAbsPos(ax, ay);
    // Offsets add up along the parents: 10 + 5 + 1 = 16 on both axes.
    EXPECT_EQ(std::make_pair(ax, ay), std::make_pair(16, 16));

    log.clear();
    manager.RemoveWidget(parent);
    EXPECT_EQ(parent->GetParent(), nullptr);
    // Only the link between parent and manager is cut; the subtree keeps its own links and could
    // be attached again whole.
    EXPECT_EQ(child->GetParent(), parent);
    EXPECT_EQ(grandchild->GetManager(), nullptr);
    // Each widget hears of its removal once.
    EXPECT_EQ(log, (EventLog{"grandchild Removed", "child Removed", "parent Removed"}));
}

TEST_F(WidgetTree, IsBelowFollowsTreeOrder) {
    TestWidget* a = Make("a", {});
    TestWidget* a1 = Make("a1", {});
    TestWidget* b = Make("b", {});
    a->AddWidget(a1);
    manager.AddWidget(a);
    manager.AddWidget(b);
    // A parent counts as below its own children, and a whole subtree as below the next sibling, so
    // the order here is a, a1, b.
    EXPECT_TRUE(manager.IsBelow(a, a1));
    EXPECT_TRUE(manager.IsBelow(a1, b));
    EXPECT_FALSE(manager.IsBelow(b, a1));
    // With neither widget in the tree the answer is false, but a widget in the tree counts as
    // below one outside it.
    EXPECT_FALSE(manager.IsBelow(Make("x", {}), Make("y", {})));
    EXPECT_TRUE(manager.IsBelow(a, Make("outside", {})));
}

TEST_F(WidgetTree, RemovingTheChildBeingUpdatedSkipsNone) {
    TestWidget* a = Make("a", {});
    TestWidget* b = Make("b", {});
    TestWidget* c = Make("c", {});
    for (TestWidget* w : {a, b, c})
        manager.AddWidget(w);
    // Removes b from the child list while the manager is walking it. A walk that simply stepped to
    // the next index would pass over c, which has moved into b's place.
    b->onUpdate = [&] { manager.RemoveWidget(b); };
    log.clear();
    manager.UpdateFrame();
    EXPECT_EQ(Matching(log, ""), (EventLog{"a Update", "b Update", "b Removed", "c Update"}));
}

TEST_F(WidgetTree, AWidgetMovedForwardDuringTheWalkUpdatesOnce) {
    TestWidget* a = Make("a", {});
    TestWidget* b = Make("b", {});
    TestWidget* c = Make("c", {});
    for (TestWidget* w : {a, b, c})
        manager.AddWidget(w);
    // After a moves, the list is b, c, a, and after b moves it is c, a, b. The walk therefore
    // meets both again behind c and must recognise that they have had their turn.
    a->onUpdate = [&] { manager.BringToFront(a); };
    b->onUpdate = [&] { manager.BringToFront(b); };
    log.clear();
    manager.UpdateFrame();
    EXPECT_EQ(Matching(log, ""), (EventLog{"a Update", "a Order", "b Update", "b Order", "c Update"}));
    EXPECT_EQ(a->GetUpdateCount(), 1u);
    // The next frame must update a again, so the guard against a second update lasts for one walk
    // only.
    manager.UpdateFrame();
    EXPECT_EQ(a->GetUpdateCount(), 2u);
}

TEST_F(WidgetTree, FlagMasksSteerTheUpdateWalk) {
    TestWidget* frozen = Make("frozen", {0, 0, 10, 10});
    TestWidget* inside = Make("inside", {0, 0, 5, 5});
    TestWidget* restless = Make("restless", {20, 0, 10, 10});
    frozen->AddWidget(inside);
    manager.AddWidget(frozen);
    manager.AddWidget(restless);
    // The first mask adds flags and the second takes them away. Without the update flag the walk
    // skips frozen and also its child, so neither logs a line.
    frozen->SetFlagMasks(0, UpdateFlags::kUpdate);
    restless->SetFlagMasks(UpdateFlags::kMarkDirty, 0);
    Graphics g;
    // Drawing clears the dirty marks, so the mark found on restless after the update can only come
    // from the walk.
    manager.DrawScreen(g);
    ASSERT_FALSE(restless->IsDirty());

    log.clear();
    manager.UpdateFrame();
    manager.UpdateFrameFraction(0.5f);
    EXPECT_EQ(log, (EventLog{"restless Update", "restless UpdateF"}));
    EXPECT_TRUE(restless->IsDirty());
    EXPECT_FALSE(frozen->IsDirty());

    // A detached widget does not update.
    TestWidget* loose = Make("loose", {});
    FlagsMod flags;
    // UpdateAll is called directly here, since a widget without a manager is not reached by the
    // manager's own walk.
    log.clear();
    loose->UpdateAll(flags);
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTree, DrawWalkTranslatesAndClipsIntoEachChild) {
    TestWidget* board = Make("board", {100, 50, 400, 300});
    TestWidget* panel = Make("panel", {10, 20, 50, 40});
    TestWidget* label = Make("label", {45, 30, 30, 30});
    TestWidget* hidden = Make("hidden", {0, 0, 5, 5});
    panel->AddWidget(label);
    board->AddWidget(panel);
    board->AddWidget(hidden);
    hidden->SetVisible(false);
    manager.AddWidget(board);

    Graphics g;
    log.clear();
    EXPECT_TRUE(manager.DrawScreen(g));
    // Positions add up on the way down: panel at 100 + 10 and 50 + 20, label at 110 + 45 and 70 +
    // 30. The panel ends at 160 and 110, which leaves the label 5 by 10. The hidden widget logs
    // nothing.
    EXPECT_EQ(log, (EventLog{
                       "board Draw 100 50 100 50 400 300",
                       "panel Draw 110 70 110 70 50 40",
                       // The label runs past the panel, so it is clipped to the panel's area.
                       "label Draw 155 100 155 100 5 10",
                   }));
    EXPECT_FALSE(board->IsDirty());
    EXPECT_FALSE(label->IsDirty());
    // The walk must hand the graphics object back with its translation and clip as they were, or
    // the next draw would start shifted or cut.
    EXPECT_EQ(g.GetTranslateX(), 0.0f);
    EXPECT_EQ(g.GetClipRect(), (Rect{0, 0, 1024, 768}));

    // Nothing dirty: nothing drawn.
    log.clear();
    EXPECT_FALSE(manager.DrawScreen(g));
    EXPECT_TRUE(log.empty());

    // Without the panel's clip the label is clipped by the board and by its own area only.
    panel->SetClip(false);
    // The last draw left nothing dirty, so without this mark DrawScreen would draw nothing and the
    // check would have no line to find.
    board->MarkDirty();
    log.clear();
    manager.DrawScreen(g);
    // The label spans 155 to 185 and 100 to 130, well inside the board, so its full 30 by 30
    // remains.
    EXPECT_EQ(Matching(log, "label"), (EventLog{"label Draw 155 100 155 100 30 30"}));
    panel->SetClip(true);
    board->SetFlagMasks(0, UpdateFlags::kClip | UpdateFlags::kDraw);
    board->MarkDirty();
    log.clear();
    manager.DrawScreen(g);
    // Taking the draw flag from the board silences its whole subtree, even though the board is
    // dirty.
    EXPECT_EQ(log, (EventLog{}));
}

TEST_F(WidgetTree, TheDestinationOffsetShiftsTheScreen) {
    manager.SetRects(Rect{16, 8, 1024, 768}, Rect{0, 0, 1024, 768});
    // The offset counts on both sides: 1024 + 2 * 16 = 1056 and 768 + 2 * 8 = 784.
    EXPECT_EQ(manager.Width(), 1056);
    EXPECT_EQ(manager.Height(), 784);
    TestWidget* w = Make("w", {100, 100, 10, 10});
    manager.AddWidget(w);
    Graphics g;
    manager.DrawScreen(g);
    // The offset is taken from the widget's position: 100 - 16 = 84 and 100 - 8 = 92.
    EXPECT_EQ(log.back(), "w Draw 84 92 84 92 10 10");
}

TEST_F(WidgetTree, TransparentChildRedrawsTheOpaqueWidgetBehindItAndNothingFurther) {
    TestWidget* back = Make("back", {0, 0, 1024, 768});
    TestWidget* cover = Make("cover", {100, 100, 300, 300});
    TestWidget* glass = Make("glass", {150, 150, 50, 50});
    TestWidget* front = Make("front", {180, 180, 50, 50});
    TestWidget* apart = Make("apart", {600, 600, 50, 50});
    for (TestWidget* w : {back, cover, glass, front, apart})
        manager.AddWidget(w);
    Graphics g;
    manager.DrawScreen(g);

    glass->SetHasAlpha(true);
    // What lies behind a see-through widget must be painted again. The search goes back as far as
    // cover, which is opaque and contains all of glass, so back can stay clean. Front overlaps
    // glass from 180 to 200 and must be painted over it again, while apart touches neither.
    glass->MarkDirty();
    EXPECT_TRUE(glass->IsDirty());
    EXPECT_TRUE(cover->IsDirty());
    EXPECT_TRUE(front->IsDirty());
    EXPECT_FALSE(back->IsDirty());
    EXPECT_FALSE(apart->IsDirty());
    manager.DrawScreen(g);

    // An opaque child redraws only what overlaps it in front.
    glass->SetHasAlpha(false);
    glass->MarkDirty();
    EXPECT_TRUE(front->IsDirty());
    EXPECT_FALSE(cover->IsDirty());
    manager.DrawScreen(g);

    // Hiding a widget redraws what lay behind it.
    front->SetVisible(false);
    // Glass hides only part of the area front leaves, so the marking goes on to cover, which
    // contains the whole area, and stops there.
    EXPECT_TRUE(glass->IsDirty());
    EXPECT_TRUE(cover->IsDirty());
    EXPECT_FALSE(back->IsDirty());
}

TEST_F(WidgetTree, HitTestSkipsHiddenAndMouselessSubtreesButNotMouseInvisibleParents) {
    TestWidget* board = Make("board", {0, 0, 400, 400});
    TestWidget* panel = Make("panel", {100, 100, 100, 100});
    TestWidget* button = Make("button", {10, 10, 20, 20});
    panel->AddWidget(button);
    board->AddWidget(panel);
    manager.AddWidget(board);

    // Setups add up from case to case, and an empty one reuses the state already reached. An
    // expected name of "" means that no widget is hit, and the local position is then not
    // compared.
    struct Case {
        const char* what;
        std::function<void()> setup;
        int x, y;
        const char* expected;
        int lx, ly;
    } cases[] = {
        {"nested button", [] {}, 115, 115, "button", 5, 5},
        {"panel around it", [] {}, 150, 150, "panel", 50, 50},
        {"outside the panel", [] {}, 50, 50, "board", 50, 50},
        {"panel mouse invisible", [&] { panel->SetMouseVisible(false); }, 150, 150, "board", 150, 150},
        {"its child still hit", [] {}, 115, 115, "button", 5, 5},
        {"panel hidden", [&] { panel->SetVisible(false); }, 115, 115, "board", 115, 115},
        {"panel shown, without mouse flag",
         [&] {
             panel->SetVisible(true);
             // Unlike mouse invisibility, which passes over the panel alone, losing the mouse flag
             // shuts out its button as well, so the board takes the hit.
             panel->SetFlagMasks(0, UpdateFlags::kMouse);
         },
         115, 115, "board", 115, 115},
        {"insets shrink the board",
         [&] {
             // Empty masks undo the previous case. The inset of 300 then leaves the board only its
             // left 100 pixels, so x = 50 still hits and x = 350 does not.
             panel->SetFlagMasks(0, 0);
             board->SetInsets(0, 0, 300, 0);
         },
         50, 50, "board", 50, 50},
        {"point in the inset", [] {}, 350, 50, "", 0, 0},
        {"button disabled counts as none", [&] { button->SetDisabled(true); }, 115, 115, "", 0, 0},
    };
    for (const Case& c : cases) {
        c.setup();
        int lx = -1, ly = -1;
        Widget* hit = manager.GetWidgetAtPoint(c.x, c.y, &lx, &ly);
        std::string name = hit ? static_cast<TestWidget*>(hit)->name : "";
        EXPECT_EQ(name, c.expected) << c.what;
        if (hit) {
            EXPECT_EQ(std::make_pair(lx, ly), std::make_pair(c.lx, c.ly)) << c.what;
        }
    }
}

TEST_F(WidgetTree, RemoveAllWidgetsDeletesTheWholeSubtree) {
    // These widgets are made with new rather than Make because the removal deletes them; the
    // fixture's ownership would delete them a second time.
    auto* root = new TestWidget(log, "root");
    auto* child = new TestWidget(log, "child");
    child->AddWidget(new TestWidget(log, "leaf1"));
    child->AddWidget(new TestWidget(log, "leaf2"));
    root->AddWidget(child);
    root->AddWidget(new TestWidget(log, "second"));
    manager.AddWidget(root);
    root->RemoveAllWidgets(true, true);
    EXPECT_TRUE(root->GetChildren().empty());
    manager.RemoveWidget(root);
    delete root; // the leak check of the sanitizer build proves the rest went too
}

TEST_F(WidgetTree, DestroyingAnAttachedWidgetTakesItOutOfTheTree) {
    TestWidget* board = Make("board", {0, 0, 400, 400});
    auto* panel = new TestWidget(log, "panel");
    panel->Resize(10, 10, 100, 100);
    TestWidget* inner = Make("inner", {0, 0, 10, 10});
    panel->AddWidget(inner);
    board->AddWidget(panel);
    manager.AddWidget(board);
    // Focus is put inside the subtree about to go, so the manager must drop it too. The fixture
    // owns inner, which has to survive its parent's deletion with its links cleared.
    manager.SetFocus(inner);
    delete panel;
    EXPECT_TRUE(board->GetChildren().empty());
    EXPECT_EQ(inner->GetParent(), nullptr);
    EXPECT_EQ(inner->GetManager(), nullptr);
    EXPECT_EQ(manager.GetFocusWidget(), nullptr);
    // The manager dies before the widgets it still holds; they then live on detached.
    auto early = std::make_unique<WidgetManager>(&host);
    TestWidget* survivor = Make("survivor", {});
    early->AddWidget(survivor);
    early.reset();
    EXPECT_EQ(survivor->GetManager(), nullptr);
    EXPECT_EQ(survivor->GetParent(), nullptr);
}

TEST_F(WidgetTree, ColoursAndDigits) {
    TestWidget* w = Make("w", {});
    EXPECT_EQ(w->GetColor(3), Color::FromRGBA(0, 0, 0, 255));
    // Setting index 5 on an empty palette grows it to six entries, and the gap from 0 to 4 is
    // filled with opaque black, the same colour that a missing or negative index gives.
    w->SetColor(5, Color::FromRGBA(1, 2, 3, 4));
    ASSERT_EQ(w->GetColorCount(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w->GetColor(i), Color::FromRGBA(0, 0, 0, 255));
    EXPECT_EQ(w->GetColor(5), Color::FromRGBA(1, 2, 3, 4));
    EXPECT_EQ(w->GetColorOrDefault(9, Color::FromRGB(7, 7, 7)), Color::FromRGB(7, 7, 7));
    EXPECT_EQ(w->GetColor(-1), Color::FromRGBA(0, 0, 0, 255));
    const int rgb[][3] = {{10, 20, 30}, {40, 50, 60}};
    // The setters that take a table replace the palette, so the count falls from 6 to 2 and then
    // to 1. Three-part colours become opaque; four-part ones bring their own alpha.
    w->SetColorsRGB(rgb, 2);
    ASSERT_EQ(w->GetColorCount(), 2);
    EXPECT_EQ(w->GetColor(1), Color::FromRGBA(40, 50, 60, 255));
    const int rgba[][4] = {{1, 2, 3, 4}};
    w->SetColors(rgba, 1);
    EXPECT_EQ(w->GetColorCount(), 1);
    EXPECT_EQ(w->GetColor(0), Color::FromRGBA(1, 2, 3, 4));

    // Zero counts as one digit, and so does -50. The largest 32-bit int checks the upper end,
    // where a next power of ten would no longer fit in an int.
    const std::pair<int, int> digits[] = {{0, 1},    {9, 1},   {10, 2},         {999, 3},
                                          {1000, 4}, {-50, 1}, {2147483647, 10}};
    for (auto [n, d] : digits)
        EXPECT_EQ(w->GetNumDigits(n), d) << n;
}

TEST_F(WidgetTree, MouseCountsMapToButtons) {
    TestWidget* w = Make("w", {});
    // The sign picks button 0 or 1 and the size gives the clicks, so -2 is a double click of
    // button 1. A count of 3 is not a triple click but one click of button 2.
    const std::pair<int, const char*> cases[] = {
        {1, "0 1"}, {2, "0 2"}, {-1, "1 1"}, {-2, "1 2"}, {3, "2 1"},
    };
    for (auto [count, expected] : cases) {
        log.clear();
        w->MouseDown(4, 5, count);
        w->MouseUpWithClicks(4, 5, count);
        EXPECT_EQ(log,
                  (EventLog{std::string("w Down 4 5 ") + expected, std::string("w Up 4 5 ") + expected}));
    }
}

} // namespace widget_tree_test
