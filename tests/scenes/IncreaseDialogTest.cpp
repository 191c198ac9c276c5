// The close-up view on a small close-up of the test's own, opened over a board: how it closes,
// what it picks, what it restores from the profile and keeps there, what a click inside it
// decides, and its casual helper.
#include "scenes/IncreaseDialog.h"

#include "game/GameGlobals.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/XmlNode.h"
#include "kit/KInputEvent.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/CloseUpScene.h"
#include "scene/board/ItemFlight.h"
#include "tests/kit/HeldKey.h"
#include "tests/scene/BoardTestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using namespace scenetest;
using Ember::CIncreaseDialog;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace increase_dialog_test {

const char* const kCloseUp = "data/levels/cu/box/box.xml";
const char* const kYard = "data/levels/walk/yard.xml";
// Where the close-up stands on the 1024 by 768 board. Scene files and clicks use the dialog's own
// coordinates, and adding this offset gives board coordinates: the coin's centre (220, 120) is
// (432, 268) on the board.
constexpr int kDialogX = 212;
constexpr int kDialogY = 148;
constexpr int kWidth = 600;
constexpr int kHeight = 460;

// The story's answers to zone clicks, written to the shared log.
class CloseUpStory : public RecordingStory {
public:
    explicit CloseUpStory(Log& log) : RecordingStory(log) {}
    // The item is written in brackets so that a bare click leaves the distinct entry "quest click
    // hole []". The tests match whole entries, so changing this format breaks their expectations.
    void QuestClickZone(Ember::CTransfertZone& zone, std::string& item) override {
        log.push_back("quest click " + zone.GetName() + " [" + item + "]");
    }
    void QuestUseItemOnZone(Ember::CTransfertZone& zone, std::string item) override {
        log.push_back("quest use " + item + " on " + zone.GetName());
    }
};

// The board below the close-up: it holds an item and logs what the close-up asks of it.
class BoardBelow : public TestBoard {
public:
    BoardBelow(Log& log, const std::string& level, int type) : TestBoard(log, level), type(type) {}
    int GetBoardType() const override { return type; }
    const std::string& GetHeldItemName() override { return held; }
    // The entry is written before the hand is emptied, otherwise it could not name the returned
    // item. A test that expects the item to stay in the hand checks both this entry and the held
    // name.
    void DropHeldItem(bool toToolbar) override {
        log.push_back(std::string("drop held") + (toToolbar ? " to toolbar" : "") + " [" + held + "]");
        held.clear();
    }
    void PutItemInHand(const std::string& item) override {
        log.push_back("put in hand " + item);
        held = item;
    }
    using CBaseBoard::mHelpLine;
    using CBaseBoard::mItemFlights;
    int type;
    std::string held;
};

// An emitter that draws nothing and just remembers the state it was given. No effect ever runs out
// by itself here, so the test sets the state to 0 to play the part of a finished one.
class PoolEmitter : public MP_Emitter {
public:
    explicit PoolEmitter(Log& log) : MP_Emitter(0, nullptr), log(log) {}
    void SetState(int newState) override { state = newState; }
    void SetLoopMode(int mode) override {}
    int Render(float alpha) override { return 0; }
    Log& log;
};

// Builds a complete small close-up in memory and drives it without a window. The constructor
// supplies the pictures, the item catalogue and the level files; Open creates the board once and a
// dialog on top of it; Step stands for elapsed time and Click for the mouse. A test may rewrite a
// level file, but has to do so before it calls Open.
class IncreaseDialogTest : public BoardTest {
protected:
    IncreaseDialogTest() : closeUpStory(log) {
        // The story is registered as a plain pointer to a member of this fixture, so the
        // destructor has to unregister it. The wrong-click count below is global as well and is
        // reset so that it starts from zero here.
        Ember::SetBoardStory(&closeUpStory);
        FreshProfile();
        Ember::gWrongClickCount = 0;
        Ember::gCurrentSkipTime = 120.0f;
        host.images["images/interface/dialogs/increase/over"] = SolidImage(kWidth, kHeight, 0x00000000u);
        host.images["images/interface/dialogs/increase/button_close"] = SolidImage(30, 30);
        host.images["images/interface/dialogs/increase/button_skip"] = SolidImage(120, 26);
        // The pictures are 40 by 40, so an object placed at (200, 300) is hit from there to about
        // (240, 340) and has its centre at (220, 320). The clicks and the expected helper points
        // rely on this size. "lid_opened" is the one name here with no Object of its own in the
        // scene file.
        for (const char* name : {"ring", "coin", "stone_move", "pebble_move", "rock_move", "lid",
                                 "lid_opened", "ghost", "twin_a", "twin_b", "high"})
            host.images[std::string("images/cu/") + name] = SolidImage(40, 40);
        host.images["images/cu/back"] = SolidImage(kWidth, kHeight);
        // Bigger than the ring and placed 10 pixels up and left of it, so the sand surrounds the
        // ring on all sides. A click at (92, 92) meets sand alone, while (120, 120) lies on both.
        host.images["images/cu/sand"] = SolidImage(60, 60);
        auto lever = SolidImage(80, 40);
        // Two columns make the 80 by 40 picture a strip of two 40 by 40 cells, which gives the
        // lever cells to play when it is used as a tool.
        lever->SetCols(2);
        host.images["images/cu/lever"] = std::move(lever);
        host.images["images/interface/items_icons/coin"] = SolidImage(40, 40);
        Ember::gItemCatalogue.clear();
        for (const char* name : {"coin", "ring"}) {
            // Each catalogue entry needs itself as its one part. The catalogue is global, so it is
            // emptied before being filled and again in the destructor.
            Ember::InventoryItem item;
            item.name = name;
            item.needParts = {name};
            Ember::gItemCatalogue[name] = item;
        }

        // A box: a ring lying under sand, a coin, two stones to push, a lid, a lever that plays
        // once, a ghost hidden from the start and three objects for picking. A hole in the
        // top-right corner, a slot that takes a key and a way out to the hall.
        WriteData(kCloseUp, R"(<level level_type="increase_dialog" background="data/levels/cu/box/objects.xml"
            on_ground_items="data/levels/cu/box/items.xml" over_ground_items="data/levels/cu/box/covers.xml"
            transfert_zones="data/levels/cu/box/zones.xml" objects_to_disable="ghost"
            move_in_rect="300 100 301 101">
            <zones_to_disable><zone level_xml="data/levels/walk/yard.xml" name="box"/></zones_to_disable>
            </level>)");
        // Layers and element order both matter for picking. The twins share layer 4, so their
        // order in the file decides between them, while "high" stands before them but in layer 5.
        // The ring is in a higher layer than the sand, so a click on both picks the ring, and it
        // is the covers file that keeps it from being taken.
        WriteData("data/levels/cu/box/objects.xml", R"(<objects>
            <Object image="images/cu/back.png" pos="0 0" render_queue="-255"/>
            <Object image="images/cu/sand.png" pos="90 90" render_queue="1"/>
            <Object image="images/cu/ring.png" pos="100 100" render_queue="2"/>
            <Object image="images/cu/coin.png" pos="200 100" render_queue="2"/>
            <Object image="images/cu/stone_move.png" pos="400 300" render_queue="2"/>
            <Object image="images/cu/pebble_move.png" pos="290 110" render_queue="2"/>
            <Object image="images/cu/rock_move.png" pos="319 132" render_queue="2"/>
            <Object image="images/cu/lid.png" pos="200 300" render_queue="2"/>
            <Object image="images/cu/lever.png" pos="460 380" render_queue="2"/>
            <Object image="images/cu/ghost.png" pos="10 300" render_queue="2"/>
            <Object image="images/cu/high.png" pos="60 220" render_queue="5"/>
            <Object image="images/cu/twin_a.png" pos="30 200" render_queue="4"/>
            <Object image="images/cu/twin_b.png" pos="40 210" render_queue="4"/>
            </objects>)");
        // The last element has no name and adds nothing: the close-up starts with just the coin
        // and the ring lying in it.
        WriteData("data/levels/cu/box/items.xml",
                  R"(<items><item name="ring"/><item name="coin"/><x/></items>)");
        WriteData("data/levels/cu/box/covers.xml", R"(<items><ring a="sand"/><ring b="coin"/></items>)");
        // The order of the zones is part of the casual helper's test, which walks them from the
        // last to the first. The hole reaches the right edge on purpose, so that it overlaps the
        // corner where zones do not answer.
        WriteData("data/levels/cu/box/zones.xml", R"(<zones>
            <rect_zone name="hole" rect="400 0 600 60" help_pos="500 30"/>
            <rect_zone name="slot" rect="0 400 100 460" item_name_to_use="key" help_text="307" help_pos="50 430"/>
            <rect_zone name="exit" rect="100 400 200 460" transfert_to="data/levels/walk/hall.xml" help_pos="150 430"/>
            <rect_zone name="bush" rect="200 400 300 460" help_pos="250 430" skip_from_help_blink="1"/>
            </zones>)");
        WriteData("data/levels/walk/hall.xml", R"(<level level_type="walking"/>)");
    }
    ~IncreaseDialogTest() override {
        // The close-up goes first, while the board under it, the profile and the story still
        // exist. This also runs when a test has already closed its dialog.
        Discard();
        // The fixture owns the board, so it must leave the manager before the member is destroyed.
        // The check is needed because a test may have taken it out already, as the one on the last
        // item does.
        if (board && manager.HasWidget(board.get())) manager.RemoveWidget(board.get());
        host.board = nullptr;
        Ember::gItemCatalogue.clear();
        Ember::SetBoardStory(nullptr);
    }

    // The close-up opened over a board of that type (1 walking, 0 hidden-object), placed and
    // registered as the board opens it.
    CIncreaseDialog* Open(int boardType = 1) {
        // The board survives from one Open to the next, so the type counts only when there is no
        // board yet. To change it, a test has to remove the old board from the manager and reset
        // the pointer first.
        if (!board) {
            board = std::make_unique<BoardBelow>(log, kYard, boardType);
            board->Resize(0, 0, 1024, 768);
            manager.AddWidget(board.get());
            host.board = board.get();
        }
        // Not owned by the fixture: once added to the manager, the dialog is deleted through the
        // widget host's queue, so a pointer returned from here is dead after Discard.
        auto* dialog = new CIncreaseDialog(kCloseUp, boardType == 0);
        // The test's pictures have no hit masks: their rectangles are hit.
        for (const auto& object : dialog->GetObjects())
            object->boundsHitTest = true;
        dialog->Resize(kDialogX, kDialogY, kWidth, kHeight);
        manager.AddDialog(CIncreaseDialog::kDialogId, dialog);
        host.closeUp = dialog;
        return dialog;
    }
    CIncreaseDialog* OpenFully(int boardType = 1) {
        CIncreaseDialog* dialog = Open(boardType);
        // An update stands for 0.01 s, so the opening fade of 0.4 s takes 40 of them. One more
        // keeps float rounding from leaving the dialog just short of open.
        Step(*dialog, 41);
        return dialog;
    }
    void Step(CIncreaseDialog& dialog, int count) {
        for (int i = 0; i < count; ++i)
            dialog.Update();
    }
    void MouseAt(CIncreaseDialog& dialog, int x, int y) {
        // The globals take board coordinates and the dialog its own, and both must name the same
        // spot. ZoneAtMouse has no parameters, so the pointer has to be placed through here before
        // it is asked.
        Ember::gLastMouseX = kDialogX + x;
        Ember::gLastMouseY = kDialogY + y;
        dialog.MouseMove(x, y);
    }
    // A left click at a point of the dialog.
    void Click(CIncreaseDialog& dialog, int x, int y) {
        MouseAt(dialog, x, y);
        // Button 1 is the left one; a right click is sent as -1. The pointer is moved first
        // because a click is decided at the place where the pointer is known to be.
        dialog.MouseDown(x, y, 1);
    }
    bool IsOpen() const { return manager.GetDialog(CIncreaseDialog::kDialogId) != nullptr; }

public:
    using BoardTest::log;
    // A new player with an untouched world.
    void FreshProfile() {
        // Replacing the player deletes the old one, so the shell's plain pointer is renewed at
        // once. Loops call this after Discard, so that no open close-up carries over from one
        // profile to the next.
        player = std::make_unique<Ember::CUserProfile>(nullptr, u"Ann");
        shell.user = player.get();
    }
    Ember::CUserProfile& Profile() { return *player; }
    bool HasOpenedRecord(const std::string& name) {
        // Both parts must match, since an object of the same name may be recorded for another
        // level. The path is compared as exact text here.
        for (const Ember::ObjectRef& r : Profile().GetOpenedObjects())
            if (r.level == kCloseUp && r.name == name) return true;
        return false;
    }
    // Takes the close-up off the screen and deletes it, as the manager does after a frame.
    void Discard() {
        // Takes the dialog away without the closing fade. Killing it just queues it, and the
        // deletion happens in the next line; the host's pointer is cleared so that nothing reaches
        // the deleted dialog.
        manager.KillDialog(CIncreaseDialog::kDialogId);
        widgetHost.DeleteQueued();
        host.closeUp = nullptr;
    }

    CloseUpStory closeUpStory;
    std::unique_ptr<Ember::CUserProfile> player;
    std::unique_ptr<BoardBelow> board;
};

// ---- Closing

struct CloseCase {
    const char* what;
    float firstDelay;
    // Empty when Close is called once. Zero would not do as the mark, because it is a real delay
    // that means closing at once.
    std::optional<float> secondDelay;
    // The update in which the tool-use animation is seen to end; 0 for none.
    int busyEndsAt;
    // The update in which the closing fade starts; 0 for at once.
    int closesAt;
};

// An update is 0.01 s, so a delay of 0.5 s falls due in update 50. A delay of 0.05 s is due in
// update 5, but with the lever playing until update 30 the close waits for it. In the first case
// the second call, with no delay, overrides the 2 s still running, and the dialog is closing
// before any update.
TEST_F(IncreaseDialogTest, CloseLifecycleTable) {
    const CloseCase cases[] = {
        {"Close(2) then Close(0) closes now", 2.0f, 0.0f, 0, 0},
        {"Close(0) while a tool-use animation runs waits for it", 0.0f, std::nullopt, 30, 30},
        {"a delayed close falling due while busy waits for the animation", 0.05f, std::nullopt, 30, 30},
        {"a delayed close alone closes when it falls due", 0.5f, std::nullopt, 0, 50},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        CIncreaseDialog* dialog = OpenFully();
        Ember::CDrawableObject* lever = dialog->FindObject("lever");
        if (c.busyEndsAt > 0) dialog->PlayUseObject("lever");
        dialog->Close(c.firstDelay);
        if (c.secondDelay) dialog->Close(*c.secondDelay);
        // Zero means that Close took effect inside the call, in which case the loop below does not
        // run. While the value is -1 the loop goes on, and a dialog that does not start to close
        // within 300 updates fails the comparison with -1.
        int closedAt = dialog->IsClosing() ? 0 : -1;
        for (int step = 1; step <= 300 && closedAt < 0; ++step) {
            // Set before the update, so that the update with this number is the one to notice the
            // end. Steps count from 1, so a case with 0 here does not touch the lever.
            if (step == c.busyEndsAt) lever->cellsFinished = true;
            dialog->Update();
            if (dialog->IsClosing()) closedAt = step;
        }
        // The delay is counted down in float steps of 0.01 s, and rounding may shift the due
        // update by one.
        EXPECT_NEAR(closedAt, c.closesAt, 1);
        if (c.busyEndsAt > 0) {
            EXPECT_FALSE(lever->IsVisible()) << "the tool is hidden once it has played";
            EXPECT_EQ(dialog->GetBusyObject(), nullptr);
        }
        // The closing fade runs its 0.4 s, then the close-up leaves and the board has the focus.
        Step(*dialog, 39);
        EXPECT_TRUE(IsOpen());
        // Now 41 updates into the fade, just past its 40. Together with the check after 39, this
        // pins the length of the fade from both sides.
        Step(*dialog, 2);
        EXPECT_FALSE(IsOpen());
        EXPECT_TRUE(board->HasFocus());
        // A delay still running finds the close-up closing and does nothing.
        Step(*dialog, 250);
        // Until this call the dialog is off the screen but still in memory, which is why it could
        // be updated above. Those 250 updates are 2.5 s, longer than the 2 s delay of the first
        // case, so a leftover timer would have shown itself.
        widgetHost.DeleteQueued();
        host.closeUp = nullptr;
    }
}

TEST_F(IncreaseDialogTest, OpensWithinTheFadeAndReportsFullyOpenOnlyThen) {
    CIncreaseDialog* dialog = Open();
    EXPECT_FALSE(dialog->IsFullyOpen());
    // Passes when the button is hidden or when no fade time is left; what it rules out is a
    // visible button during the fade.
    EXPECT_FALSE(dialog->GetCloseButton()->IsVisible() && dialog->GetFadeTime() > 0.0f);
    Step(*dialog, 39);
    EXPECT_FALSE(dialog->IsFullyOpen());
    Step(*dialog, 2);
    EXPECT_TRUE(dialog->IsFullyOpen());
    EXPECT_TRUE(dialog->IsActive());
    // The button goes through the same closing as Close. From that moment the dialog is neither
    // active nor fully open, although it stays on the screen until its fade is over.
    dialog->ButtonDepress(CIncreaseDialog::kCloseButtonId);
    EXPECT_THAT(log, Contains("sound sounds/game_sounds/button_click once 100"));
    EXPECT_TRUE(dialog->IsClosing());
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_FALSE(dialog->IsFullyOpen());
}

// ---- Picking

TEST_F(IncreaseDialogTest, F2ShowsTheZoneRectsInCheatModeByTheSystemsKeyState) {
    // The close-up with a zone that reports its debug rectangle.
    class DebugDialog : public CIncreaseDialog {
    public:
        using CIncreaseDialog::CIncreaseDialog;
        using CSceneCloseUp::mZones;
    };
    // Run for its side effect: it creates the board and registers it with the host. The dialog it
    // opened has to go before the derived one is added, because both use the same dialog id.
    OpenFully();
    Discard();
    auto* dialog = new DebugDialog(kCloseUp, false);
    dialog->Resize(kDialogX, kDialogY, kWidth, kHeight);
    manager.AddDialog(CIncreaseDialog::kDialogId, dialog);
    host.closeUp = dialog;
    Step(*dialog, 41);
    // Added straight to the list, past the level file, because only the fake zone writes an entry
    // to the log when its rectangle is drawn.
    dialog->mZones.push_back(std::make_unique<FakeZone>(log, "debug"));
    struct Case {
        bool f2Held;      // as the system reports it
        bool f2InManager; // in the widget manager's record of keys
        bool rects;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, false}};
    Ember::gCheatMode = true;
    for (const Case& c : cases) {
        // The key counts as held for as long as this object lives, so it is released at the end of
        // the iteration and does not leak into the next case.
        std::optional<testsupport::HeldKey> f2;
        if (c.f2Held) f2.emplace(SDLK_F2);
        if (c.f2InManager) manager.OnKeyDown(K_VK_F1 + 1);
        log.clear();
        Ember::Graphics g;
        dialog->Draw(g);
        // The third case is the telling one: the manager believes that F2 is down and the system
        // does not, and no rectangle may be drawn. Counting the entries also catches a rectangle
        // drawn twice.
        EXPECT_EQ(std::count(log.begin(), log.end(), "zone debug rect debug"), c.rects ? 1 : 0)
            << c.f2Held << c.f2InManager;
        if (c.f2InManager) manager.OnKeyUp(K_VK_F1 + 1);
    }
    Ember::gCheatMode = false;
}

TEST_F(IncreaseDialogTest, ObjectsAreReadElementByElementWithASingleObjectsDefaults) {
    WriteData("data/animations/cu/sway.anm", "1\n15\n0 0\n0 0\n");
    // Replaces the constructor's scene file, so it must be written before Open reads it. The four
    // elements differ in one respect each: a missing layer, a loop value of "no", a loop value of
    // "0" and a tag in lower case, which is not read as an object.
    WriteData("data/levels/cu/box/objects.xml", R"(<objects>
        <Object image="images/cu/ring.png" pos="100 100"/>
        <Object image="images/cu/coin.png" pos="200 100" render_queue="0" animation="data/animations/cu/sway.anm"
            animation_looped="no"/>
        <Object image="images/cu/lid.png" pos="200 300" animation="data/animations/cu/sway.anm"
            animation_looped="0"/>
        <object image="images/cu/high.png" pos="60 220"/>
        </objects>)");
    CIncreaseDialog* dialog = Open();
    ASSERT_EQ(dialog->GetObjects().size(), 3u) << "only the children named \"Object\"";
    Ember::CDrawableObject* ring = dialog->FindObject("ring");
    Ember::CDrawableObject* coin = dialog->FindObject("coin");
    Ember::CDrawableObject* lid = dialog->FindObject("lid");
    ASSERT_TRUE(ring && coin && lid);
    EXPECT_EQ(ring->GetRenderQueue(), 1) << "an object of its own is in layer 1 without a layer";
    EXPECT_EQ(coin->GetRenderQueue(), 0);
    ASSERT_NE(coin->GetAnimation(), nullptr);
    EXPECT_TRUE(coin->GetAnimation()->IsLooped()) << "only the text \"0\" stops the loop";
    ASSERT_NE(lid->GetAnimation(), nullptr);
    EXPECT_FALSE(lid->GetAnimation()->IsLooped());
}

// The hole covers all five points, so a missing zone can come only from the corner rule. The
// corner takes in x above 460 together with y below 40: (461, 39) is in it, while (460, 39) and
// (461, 40) are each one pixel outside.
TEST_F(IncreaseDialogTest, TheTopRightCornerHasNoZones) {
    CIncreaseDialog* dialog = OpenFully();
    const struct {
        int x, y;
        bool zone;
    } cases[] = {{461, 39, false}, {599, 0, false}, {460, 39, true}, {461, 40, true}, {420, 10, true}};
    for (const auto& c : cases) {
        MouseAt(*dialog, c.x, c.y);
        EXPECT_EQ(dialog->ZoneAtMouse() != nullptr, c.zone) << c.x << ", " << c.y;
    }
    log.clear();
    Click(*dialog, 500, 20);
    EXPECT_THAT(log, Not(Contains("quest click hole []"))) << "no zone click in the corner";
    Click(*dialog, 420, 20);
    EXPECT_THAT(log, Contains("quest click hole []"));
}

// The twins overlap from (40, 210) to (70, 240), and "high" begins at (60, 220). So (35, 205)
// touches the first twin alone, (55, 225) both twins, and (65, 225) all three.
TEST_F(IncreaseDialogTest, PickingTakesTheHighestLayerThenTheLaterObject) {
    CIncreaseDialog* dialog = OpenFully();
    const struct {
        int x, y;
        const char* picked;
    } cases[] = {
        {35, 205, "twin_a"}, // only the first twin
        {55, 225, "twin_b"}, // both twins: the later one
        {65, 225, "high"},   // a higher layer wins over an earlier-drawn tie
        {580, 200, nullptr}, // the background lies in the lowest layer
        {-1, 200, nullptr},  // outside
    };
    for (const auto& c : cases) {
        Ember::CDrawableObject* picked = dialog->ObjectAt(c.x, c.y);
        EXPECT_EQ(picked != nullptr ? picked->GetName() : "", c.picked ? c.picked : "") << c.x << ", " << c.y;
    }
    dialog->PlayUseObject("lever");
    EXPECT_EQ(dialog->ObjectAt(55, 225), nullptr) << "nothing is picked while a tool plays";
}

// ---- The profile

TEST_F(IncreaseDialogTest, RestoresTheProfileInItsOrder) {
    // Written as a saved profile: the hole both disabled and enabled, which only the order of
    // the lists decides.
    auto saved = Ember::CXmlNode::Parse(R"(<user>
        <disabled_transfert_zones><z level_xml="data/levels/cu/box/box.xml" name="hole"/>
            <z level_xml="data/levels/cu/box/box.xml" name="exit"/></disabled_transfert_zones>
        <enabled_transfert_zones><z level_xml="data/levels/cu/box/box.xml" name="hole"/>
            <z level_xml="data/levels/other.xml" name="exit"/></enabled_transfert_zones>
        <disabled_objects><o level_xml="data/levels/cu/box/box.xml" image="coin"/>
            <o level_xml="data/levels/other.xml" image="lid"/></disabled_objects>
        </user>)");
    ASSERT_TRUE(saved);
    // Loaded before the records below are added and before Open, since the close-up applies the
    // profile while it is being built. Several entries name another level and must leave this one
    // untouched.
    Profile().Read(*saved);
    Profile().AddOnGroundItem(kCloseUp, "lid");
    Profile().AddOnGroundItem("data/levels/other.xml", "stone_move");
    Profile().MoveObject(kCloseUp, "pebble_move", 50.0f, 60.0f, false, false, 1.0f, 0.0f);
    Profile().AddOpenedObject(kCloseUp, "lid");

    CIncreaseDialog* dialog = Open();
    EXPECT_TRUE(dialog->FindZone("hole")->IsEnabled()) << "enabled zones come after disabled ones";
    EXPECT_FALSE(dialog->FindZone("exit")->IsEnabled());
    EXPECT_FALSE(dialog->FindObject("coin")->IsVisible());
    EXPECT_TRUE(dialog->FindObject("lid")->IsVisible());
    // The coin is hidden by the profile but still counts as lying here, because disabling an
    // object and taking an item are separate records. The stone was added for another level and is
    // absent.
    EXPECT_EQ(dialog->GetOnGroundItems(), (std::set<std::string>{"coin", "lid", "ring"}));
    EXPECT_EQ(dialog->FindObject("pebble_move")->GetPosition(), Ember::CVector2(50.0f, 60.0f));
    EXPECT_FALSE(dialog->FindObject("pebble_move")->IsMoving());
    EXPECT_TRUE(dialog->FindObject("lid")->IsOpened()) << "opened last time, shown opened at once";
    EXPECT_FALSE(dialog->FindObject("ghost")->IsVisible()) << "hidden by the scene file";
    EXPECT_EQ(dialog->GetMoveRect().width, 1);
    ASSERT_EQ(dialog->GetZonesToDisable().size(), 1u);
    EXPECT_EQ(dialog->GetZonesToDisable()[0].name, "box");
}

TEST_F(IncreaseDialogTest, ObjectsOpenedLastTimeAreShownOpened) {
    CIncreaseDialog* dialog = OpenFully();
    Click(*dialog, 220, 320);
    ASSERT_TRUE(dialog->FindObject("lid")->IsOpened());
    // This first round leaves by the regular close, fade included, and the second by Discard. The
    // opened state has to reach the profile correctly both ways.
    dialog->Close(0.0f);
    Step(*dialog, 41);
    widgetHost.DeleteQueued();
    host.closeUp = nullptr;
    EXPECT_TRUE(HasOpenedRecord("lid"));

    dialog = Open();
    EXPECT_TRUE(dialog->FindObject("lid")->IsOpened());
    Click(*dialog, 220, 320);
    EXPECT_FALSE(dialog->FindObject("lid")->IsOpened());
    Discard();
    EXPECT_FALSE(HasOpenedRecord("lid")) << "a closed lid leaves no record";
}

// ---- Clicks

struct ClickCase {
    const char* what;
    int x, y;
    std::string held;
    // Gets the fixture as an argument so that a case can look at the board, the log and the
    // profile, which are public there for this reason. A failed ASSERT leaves just this function,
    // so the cleanup and the remaining cases still run.
    std::function<void(IncreaseDialogTest&, CIncreaseDialog&)> expect;
};

TEST_F(IncreaseDialogTest, ClickDecisionTable) {
    using T = IncreaseDialogTest;
    const ClickCase cases[] = {
        {"a covered item shows its text and counts as wrong", 120, 120, "",
         [](T& t, CIncreaseDialog& d) {
             // The click lands on the ring, which is picked above the sand, but its cover is still
             // in place. The ring is therefore refused and stays in the list.
             EXPECT_EQ(Ember::gWrongClickCount, 1);
             ASSERT_TRUE(t.board->mHelpLine);
             EXPECT_EQ(Ember::WideToNarrow(t.board->mHelpLine->text), "text 2510");
             EXPECT_TRUE(d.GetOnGroundItems().count("ring"));
         }},
        {"digging fades the cover out for good", 92, 92, "",
         [](T& t, CIncreaseDialog& d) {
             // The point is on the sand's margin, outside the ring. The cover stops taking clicks
             // and is recorded as disabled as soon as the fade begins, so leaving during the fade
             // does not bring it back.
             Ember::CDrawableObject* sand = d.FindObject("sand");
             EXPECT_TRUE(sand->fadingOut);
             EXPECT_FALSE(sand->IsHitTestable());
             EXPECT_TRUE(t.Profile().IsObjectDisabled(kCloseUp, "sand"));
             EXPECT_EQ(Ember::gWrongClickCount, 0);
             EXPECT_FALSE(d.IsItemCovered(d.FindObject("ring"))) << "a cover fading out covers nothing";
         }},
        {"an item is taken to the toolbar", 220, 120, "",
         [](T& t, CIncreaseDialog& d) {
             EXPECT_FALSE(d.GetOnGroundItems().count("coin"));
             EXPECT_FALSE(d.FindObject("coin")->IsVisible());
             EXPECT_TRUE(t.Profile().IsObjectDisabled(kCloseUp, "coin"));
             ASSERT_EQ(t.board->mItemFlights.size(), 1u);
             EXPECT_THAT(t.log, Contains("sound sounds/game_sounds/ho_click_right once 100"));
         }},
        {"a lid opens", 220, 320, "",
         [](T&, CIncreaseDialog& d) { EXPECT_TRUE(d.FindObject("lid")->IsOpened()); }},
        {"an empty spot is a wrong click and returns the held item", 580, 200, "rope",
         [](T& t, CIncreaseDialog&) {
             EXPECT_EQ(Ember::gWrongClickCount, 1);
             EXPECT_THAT(t.log, Contains("drop held to toolbar [rope]"));
         }},
        {"the bottom-right corner is inside", kWidth, kHeight, "",
         [](T&, CIncreaseDialog& d) {
             // The far edge belongs to the close-up: (600, 460) is still inside and counts as a
             // wrong click, whereas one pixel further, at 601, the click closes it and is not
             // counted.
             EXPECT_FALSE(d.IsClosing());
             EXPECT_EQ(Ember::gWrongClickCount, 1);
         }},
        {"a click beyond it closes", kWidth + 1, kHeight, "",
         [](T&, CIncreaseDialog& d) {
             EXPECT_TRUE(d.IsClosing());
             EXPECT_EQ(Ember::gWrongClickCount, 0);
         }},
        {"a zone that takes no item leads to its level and returns the held item", 150, 430, "rope",
         [](T& t, CIncreaseDialog&) {
             // The story hears of the click with the item still named, and the level changes even
             // though the hand was not empty. The log is searched without regard to order, so the
             // order of the three entries is not checked.
             EXPECT_THAT(t.log, Contains("quest click exit [rope]"));
             EXPECT_THAT(t.log, Contains("drop held to toolbar [rope]"));
             EXPECT_THAT(t.log, Contains("change level data/levels/walk/hall.xml 0"));
         }},
        {"a zone uses the item it takes, which stays in the hand", 50, 430, "key",
         [](T& t, CIncreaseDialog&) {
             EXPECT_THAT(t.log, Contains("quest use key on slot"));
             EXPECT_EQ(t.board->held, "key");
             EXPECT_THAT(t.log, Not(Contains("drop held to toolbar [key]")));
             EXPECT_FALSE(t.board->mHelpLine) << "the general text is not for an accepted item";
         }},
        {"a zone with neither a use nor a word refuses the held item with a remark", 250, 430, "rope",
         [](T& t, CIncreaseDialog&) {
             EXPECT_THAT(t.log, Contains("quest click bush [rope]"));
             EXPECT_THAT(t.log, Contains("drop held to toolbar [rope]"));
             ASSERT_TRUE(t.board->mHelpLine);
             EXPECT_THAT(Ember::WideToNarrow(t.board->mHelpLine->text), HasSubstr("text 465"));
         }},
        {"a zone with neither a use nor a word says nothing to a bare click", 250, 430, "",
         [](T& t, CIncreaseDialog&) {
             EXPECT_THAT(t.log, Contains("quest click bush []"));
             EXPECT_FALSE(t.board->mHelpLine);
         }},
        {"a zone refusing the held item makes a remark and returns it", 50, 430, "rope",
         [](T& t, CIncreaseDialog&) {
             EXPECT_THAT(t.log, Contains("quest click slot [rope]"));
             EXPECT_THAT(t.log, Contains("drop held to toolbar [rope]"));
             ASSERT_TRUE(t.board->mHelpLine);
             // 307 is the slot's own help text. It must not appear for an item the zone refuses; a
             // remark takes its place.
             EXPECT_NE(Ember::WideToNarrow(t.board->mHelpLine->text), "text 307") << "a remark, not the text";
         }},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        CIncreaseDialog* dialog = OpenFully();
        board->held = c.held;
        // The board is kept between the cases, so the help line and the flights of the previous
        // case would still be there. The log is cleared after opening, so that the expectations
        // see only what the click caused.
        board->mHelpLine.reset();
        board->mItemFlights.clear();
        Ember::gWrongClickCount = 0;
        log.clear();
        Click(*dialog, c.x, c.y);
        c.expect(*this, *dialog);
        Discard();
        FreshProfile();
    }
}

TEST_F(IncreaseDialogTest, APushMovesSixtyPixelsAtMostTowardTheDrawnPoint) {
    // The pushing rectangle is one pixel: the drawn point is (300, 100).
    const struct {
        const char* name;
        int x, y;
        // The expected length, at most 60, agrees with the distance from the object's centre to
        // the drawn point. The pebble at (290, 110) has its centre at (310, 130), which is 10 and
        // 30 pixels away: the root of 1000, about 31.6. The rock's centre is 65 pixels away, so it
        // is cut to 60, although its corner is only about 37 away.
        float distance;
    } cases[] = {{"stone_move", 420, 320, 60.0f},
                 {"rock_move", 350, 165, 60.0f},
                 {"pebble_move", 300, 130, std::sqrt(1000.0f)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CIncreaseDialog* dialog = OpenFully();
        Ember::CDrawableObject* object = dialog->FindObject(c.name);
        const Ember::CVector2 from = object->GetPosition();
        Click(*dialog, c.x, c.y);
        ASSERT_TRUE(object->IsMoving());
        const Ember::CVector2 to = object->GetMoveTarget();
        EXPECT_NEAR((to - from).GetLength(), c.distance, 0.01f);
        // Along the line toward the drawn point.
        const Ember::CVector2 toward = (Ember::CVector2(300.0f, 100.0f) - from).GetNormalized();
        // The direction is taken from the object's position, not from its centre. The pebble thus
        // moves diagonally along (10, -10) and ends near (312.4, 87.6), not on the drawn point
        // itself.
        EXPECT_NEAR(((to - from).GetNormalized() - toward).GetLength(), 0.0f, 0.001f);
        // Exactly one record, since the profile is new in each round. It holds the place the
        // object is heading for while the object is still on its way.
        ASSERT_EQ(Profile().GetMovedObjects().size(), 1u);
        EXPECT_NEAR(Profile().GetMovedObjects()[0].x, to.x, 0.01f);
        EXPECT_EQ(Ember::gWrongClickCount, 0);
        Discard();
        FreshProfile();
    }
    CIncreaseDialog* dialog = OpenFully();
    dialog->ClearMoveRect();
    Click(*dialog, 420, 320);
    EXPECT_FALSE(dialog->FindObject("stone_move")->IsMoving());
    EXPECT_EQ(Ember::gWrongClickCount, 1) << "without a rectangle a stone is nothing to click";
}

// The last item over a hidden-object board closes the close-up 2.2 s later; over a walking
// board it stays open. Either way the zones to disable go at once.
TEST_F(IncreaseDialogTest, TheLastItemTakenClosesOnlyOverAHiddenObjectBoard) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(type == 0 ? "hidden-object board" : "walking board");
        // Open keeps an existing board, so without this the second round would run over the
        // hidden-object board again.
        board.reset();
        CIncreaseDialog* dialog = OpenFully(type);
        Click(*dialog, 220, 120);
        EXPECT_FALSE(dialog->IsClosing());
        EXPECT_EQ(dialog->GetCloseDelay(), 0.0f) << "an item is left";
        Click(*dialog, 92, 92);
        // Clicked right after the digging, with no update between: a cover that has begun to fade
        // no longer protects the ring. This takes the last item.
        Click(*dialog, 120, 120);
        EXPECT_TRUE(dialog->GetOnGroundItems().empty());
        EXPECT_TRUE(Profile().WasZoneDisabled(kYard, "box"));
        int closedAt = -1;
        // The 400 updates are 4 s, well past the 2.2 s delay, so that -1 over the walking board
        // shows a close-up that stays open rather than a loop that gave up early.
        for (int step = 1; step <= 400 && closedAt < 0; ++step) {
            dialog->Update();
            if (dialog->IsClosing()) closedAt = step;
        }
        if (type == 0)
            EXPECT_NEAR(closedAt, 220, 1);
        else
            EXPECT_EQ(closedAt, -1);
        Discard();
        manager.RemoveWidget(board.get());
        FreshProfile();
    }
}

TEST_F(IncreaseDialogTest, InputWaitsWhileAToolPlaysOrTheBoardBlocksIt) {
    CIncreaseDialog* dialog = OpenFully();
    // The lid is clicked at the same spot under each kind of block and opens at the end. That last
    // click proves the spot was good, so the earlier ones failed because of the block.
    dialog->PlayUseObject("lever");
    Click(*dialog, 220, 320);
    dialog->Update();
    EXPECT_FALSE(dialog->FindObject("lid")->IsOpened());
    EXPECT_EQ(shell.cursorKind, 1) << "the disabled pointer";
    dialog->FindObject("lever")->cellsFinished = true;
    dialog->Update();
    board->BlockInput(1.0f);
    Click(*dialog, 220, 320);
    EXPECT_FALSE(dialog->FindObject("lid")->IsOpened());
    board->BlockInput(0.0f);
    // Sent without MouseAt, since the pointer is still on the lid from the click before.
    dialog->MouseDown(220, 320, -1);
    EXPECT_FALSE(dialog->FindObject("lid")->IsOpened()) << "a right click does nothing";
    Click(*dialog, 220, 320);
    EXPECT_TRUE(dialog->FindObject("lid")->IsOpened());
}

// ---- The casual helper

TEST_F(IncreaseDialogTest, CasualHelperTakesZonesFromTheLastThenItemsInTurn) {
    PoolEmitter emitter(log);
    shell.pool["casual_mode_helper"] = &emitter;
    CIncreaseDialog* dialog = OpenFully();
    // Disabled with the close-up already open, so the candidates must follow the present state of
    // the zones and not the state at opening.
    Profile().DisableZone(kCloseUp, "slot");
    // Candidates: exit, hole (the slot is disabled, the bush skipped), then coin and ring.
    std::vector<std::string> points;
    Ember::CVector2 at;
    // Indices run through the zones first and then the items, and the first index without a point
    // ends the count. The items follow the sorted order of their names, so the coin comes before
    // the ring.
    for (int i = 0; dialog->GetCasualHelperPoint(i, at); ++i)
        points.push_back(Num(at.x) + "," + Num(at.y));
    EXPECT_EQ(points, (std::vector<std::string>{"150,430", "500,30", "220,120", "120,120"}));
    // Each call shows the next one (a fresh close-up's first call the second); past the last a
    // call shows nothing and the next round starts at the first.
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
        const size_t before = dialog->GetHelpers().size();
        dialog->ShowCasualHelper();
        // A call that shows something adds a helper to the list, and a longer list is how it is
        // recognised. -9 marks a call that showed nothing and cannot be mistaken for a turn.
        shown.push_back(dialog->GetHelpers().size() > before ? dialog->GetHelperTurn() : -9);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, -9, 0, 1}));
    dialog->FindObject("coin")->Hide(0.0f);
    ASSERT_TRUE(dialog->GetCasualHelperPoint(2, at));
    EXPECT_EQ(at, Ember::CVector2(120.0f, 120.0f)) << "a hidden item is passed over";
    // An item without its object takes a turn that shows nothing.
    Profile().AddOnGroundItem(kCloseUp, "acorn");
    // "acorn" sorts before "ring" and so takes index 2, where the call fails for want of an
    // object, and the ring moves on to index 3. A false result is therefore not a sure sign that
    // the candidates are at an end.
    EXPECT_FALSE(dialog->GetCasualHelperPoint(2, at));
    ASSERT_TRUE(dialog->GetCasualHelperPoint(3, at));
    EXPECT_EQ(at, Ember::CVector2(120.0f, 120.0f));
    EXPECT_EQ(emitter.GetState(), 1);
    // A finished helper goes back to the pool a second after it started.
    emitter.state = 0;
    // No update ran while the helpers were being shown, so they are all the same age. After 95
    // updates, 0.95 s, they must still be there although their emitter has finished; ten more
    // bring them past the second.
    Step(*dialog, 95);
    EXPECT_FALSE(dialog->GetHelpers().empty());
    Step(*dialog, 10);
    EXPECT_TRUE(dialog->GetHelpers().empty());
    EXPECT_THAT(shell.released, Contains(&emitter));
}

TEST_F(IncreaseDialogTest, AMissingHelperEmitterGivesNoEffect) {
    CIncreaseDialog* dialog = OpenFully();
    // The pool has no entry of that name, so no emitter comes back. The log entry shows that one
    // was asked for and that the call did not give up earlier.
    dialog->ShowCasualHelper();
    EXPECT_TRUE(dialog->GetHelpers().empty());
    EXPECT_THAT(log, Contains("acquire emitter casual_mode_helper"));
}

// ---- Boards and hints

TEST_F(IncreaseDialogTest, TheHintPointIsTheFirstVisibleItemLyingInIt) {
    CIncreaseDialog* dialog = OpenFully();
    // The result is in board coordinates, the dialog's offset plus the centre of the item's
    // picture. The coin goes first because the item names are sorted.
    EXPECT_EQ(dialog->GetOnGroundItemPosition(), Ember::CVector2(kDialogX + 220.0f, kDialogY + 120.0f));
    dialog->FindObject("coin")->Hide(0.0f);
    EXPECT_EQ(dialog->GetOnGroundItemPosition(), Ember::CVector2(kDialogX + 120.0f, kDialogY + 120.0f));
    dialog->FindObject("ring")->Hide(0.0f);
    // Two empty answers are told apart: items that are all hidden give the dialog's corner, while
    // an empty list gives the default vector checked below.
    EXPECT_EQ(dialog->GetOnGroundItemPosition(), Ember::CVector2(kDialogX, kDialogY)) << "none visible";
    dialog->RemoveOnGroundItem(dialog->FindObject("ring"));
    dialog->RemoveOnGroundItem(dialog->FindObject("coin"));
    EXPECT_EQ(dialog->GetOnGroundItemPosition(), Ember::CVector2()) << "nothing lies in it";
}

TEST_F(IncreaseDialogTest, TheHintsFindItsZonesAndObjectsThroughTheOpenDialog) {
    CIncreaseDialog* dialog = OpenFully();
    // The hint controller knows the open close-up only as a registered dialog.
    auto* scene = dynamic_cast<Ember::CloseUpScene*>(manager.GetDialog(CIncreaseDialog::kDialogId));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->FindZone("slot"), dialog->FindZone("slot"));
    // Without this the comparison above would also pass if both lookups found nothing.
    EXPECT_NE(scene->FindZone("slot"), nullptr);
    EXPECT_EQ(scene->FindZone("nothing"), nullptr);
    EXPECT_EQ(scene->FindObject("lid"), dialog->FindObject("lid"));
    EXPECT_NE(scene->FindObject("lid"), nullptr);
    EXPECT_EQ(scene->FindObjectsByNames({"lid", "coin"}).size(), 2u);
}

TEST_F(IncreaseDialogTest, AZoneLightsItsHighlightObjectOfTheCloseUpForAHint) {
    host.images["images/cu/slot_light"] = SolidImage(100, 60);
    WriteData("data/levels/cu/box/objects.xml", R"(<objects>
        <Object image="images/cu/back.png" pos="0 0" render_queue="-255"/>
        <Object image="images/cu/slot_light.png" pos="0 400" render_queue="9"/>
        </objects>)");
    WriteData("data/levels/cu/box/zones.xml", R"(<zones>
        <rect_zone name="slot" rect="0 400 100 460" item_name_to_use="key" hilite_name="slot_light"/>
        <rect_zone name="hole" rect="400 0 600 60" hilite_name="nothing_of_that_name"/>
        </zones>)");
    // The items file still names the ring and the coin, which have no objects in this scene, and
    // the close-up opens all the same.
    CIncreaseDialog* dialog = OpenFully();
    Ember::CDrawableObject* light = dialog->FindObject("slot_light");
    ASSERT_NE(light, nullptr);
    Ember::CTransfertZone* slot = dialog->FindZone("slot");
    EXPECT_EQ(slot->hiliteObject, light);
    // A highlight name that matches no object leaves the zone without a light and does not stop
    // the loading.
    EXPECT_EQ(dialog->FindZone("hole")->hiliteObject, nullptr);
    EXPECT_EQ(light->GetAlpha(), 0.0f);
    EXPECT_FALSE(light->IsHitTestable());
    // The light covers the slot and is in the highest layer of this scene, so if it could be hit
    // it would take the clicks meant for the zone.
    EXPECT_EQ(dialog->ObjectAt(50, 430), nullptr) << "the light takes no click";

    slot->ShowHint();
    // After 0.3 s the light is at full strength, and 1.2 s later it has gone out again by itself,
    // with no second call.
    Step(*dialog, 30);
    EXPECT_EQ(light->GetAlpha(), 255.0f);
    EXPECT_FALSE(slot->blinking) << "a zone with its light does not blink its cursor";
    Step(*dialog, 120);
    EXPECT_EQ(light->GetAlpha(), 0.0f);
}

TEST_F(IncreaseDialogTest, OperationsByNameSkipOtherLevelsAndMissingNames) {
    CIncreaseDialog* dialog = OpenFully();
    dialog->DisableObject({"data/levels/other.xml", "coin"}, false, 0.0f);
    dialog->DisableObject({kCloseUp, "nothing"}, false, 0.0f);
    dialog->DisableZone({"data/levels/other.xml", "hole"});
    dialog->AddOnGroundItem({"data/levels/other.xml", "lid"});
    dialog->MoveObject("data/levels/other.xml", "coin", 1.0f, 1.0f, false, 1.0f, 0.0f);
    EXPECT_TRUE(dialog->FindObject("coin")->IsVisible());
    EXPECT_TRUE(dialog->FindZone("hole")->IsEnabled());
    EXPECT_FALSE(dialog->GetOnGroundItems().count("lid"));
    EXPECT_NE(dialog->FindObject("coin")->GetPosition(), Ember::CVector2(1.0f, 1.0f));
    // Level paths compare with either separator and any case.
    dialog->DisableZone({"DATA\\levels\\cu\\box\\box.xml", "hole"});
    EXPECT_FALSE(dialog->FindZone("hole")->IsEnabled());
    dialog->EnableZone({kCloseUp, "hole"}, 0.5f);
    EXPECT_TRUE(dialog->FindZone("hole")->IsEnabled());
    EXPECT_EQ(dialog->FindZone("hole")->enableDelay, 0.5f);
    dialog->ShowObject("ghost", true);
    EXPECT_TRUE(dialog->FindObject("ghost")->IsVisible());
    EXPECT_TRUE(dialog->FindObject("ghost")->IsFadingIn());
    // A name given twice is returned twice: the result follows the request and does not merge
    // duplicates.
    EXPECT_EQ(dialog->FindObjectsByNames({"coin", "lid", "coin"}).size(), 3u);
}

} // namespace increase_dialog_test
