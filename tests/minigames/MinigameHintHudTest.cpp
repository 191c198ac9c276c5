// The hidden-object HUD of the minigames on a probe board that carries it: its buttons and their
// places, the recharge and its announcement, the trails' time and legs, what a trail's arrival
// does on each kind of board, the task list, and the recharge frame drawn.
#include "tests/minigames/MinigameTestSupport.h"

#include "framework/Graphics.h"
#include "game/GameImageCache.h"
#include "game/StartupData.h"
#include "kit/KWindow.h"
#include "minigames/MinigameHudBoard.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "tests/support/ReadBack.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace minigame_hint_hud_test {

using Ember::CVector2;
using Ember::HintHudOptions;
using Ember::HintTarget;
using Ember::MinigameHintHud;
using scenetest::Log;

// An emitter of the pool that keeps its state.
class TrailEmitter : public MP_Emitter {
public:
    TrailEmitter() : MP_Emitter(0, nullptr) {}
    // The state is only stored, so a trail's state changes run without real particles, and Render
    // draws nothing.
    void SetState(int newState) override { state = newState; }
    void SetLoopMode(int mode) override {}
    int Render(float alpha) override { return 0; }
};

class HudProbe : public Ember::CMinigameHudBoard {
public:
    HudProbe(const std::string& level, const HintHudOptions& options)
        : CMinigameHudBoard(level, minigametest::Kind(15), options) {}
    // The HUD is stepped only when the base update lets the frame run, so a frame the base turns
    // down moves neither the charge nor the trails.
    void Update() override {
        if (UpdateFrameBase()) mHintHud.Update();
    }
    // The HUD sees the press first. One that closes the task list is swallowed, so mouseDowns
    // counts just the presses that get through to the board.
    void MouseDown(int x, int y, int clickCount) override {
        if (!mHintHud.CloseTaskListOnMouseDown()) ++mouseDowns;
    }
    // Hands the HUD whatever the test has put in `target`; left at its default it means there is
    // nothing to hint at.
    HintTarget ChooseHintTarget() override { return target; }
    MinigameHintHud& Hud() { return mHintHud; }
    const std::vector<Ember::HintFlight>& Flights() const { return mHintHud.GetHud().GetFlights(); }

    using CBaseBoard::mBusyObjects;
    using CBaseBoard::mTaskListOpen;
    HintTarget target;
    int mouseDowns = 0;
};

// Turns all six options on. Tests that pass no options get the defaults instead, where the hint
// makes no click and the trail has one leg.
HintHudOptions Tiresius() {
    HintHudOptions o;
    o.clickOnHint = o.spendWithoutTarget = o.secondLegToPoint = o.dimUnderHud = o.featherUnderHelmet =
        o.showTaskChanges = true;
    return o;
}

class MinigameHintHudTest : public minigametest::MinigameBoardTest {
protected:
    // The picture sizes matter: the expected button places are worked out from them. The hint time
    // and the trail speed are globals, so their old values are saved before they are overwritten.
    MinigameHintHudTest() {
        const std::string hud = "images/interface/hud/";
        hudHost.images[hud + "button_hint"] = scenetest::SolidImage(90, 80);
        hudHost.images[hud + "scroll"] = scenetest::SolidImage(100, 70);
        hudHost.images["images/interface/hud/button_to_menu"] = scenetest::SolidImage(60, 30);
        hudShell.pool["help_particles"] = &trail;
        savedHintTime = Ember::gCurrentHintTime;
        savedSpeed = Ember::gGameSettings.fly_hint_speed;
        // With steps of 0.01 s, a hint time of 1 s recharges in about 100 updates, and a speed of
        // 5 moves a trail 500 pixels a second, 5 a step.
        Ember::gCurrentHintTime = 1.0f;
        Ember::gGameSettings.fly_hint_speed = 5.0f;
        WriteAnimation("data/animations/hint.anm", 30);
        WriteLevel();
    }
    ~MinigameHintHudTest() override {
        Ember::gCurrentHintTime = savedHintTime;
        Ember::gGameSettings.fly_hint_speed = savedSpeed;
    }
    // The caller owns the board, while the manager and the host are given plain pointers to it. It
    // has to stay alive for as long as the test updates it or presses its buttons.
    std::unique_ptr<HudProbe> EnterProbe(const HintHudOptions& options = {}) {
        auto board = std::make_unique<HudProbe>(kLevel, options);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        hudHost.board = board.get();
        return board;
    }
    // A scene object of 20 x 20 centred on the point.
    static Ember::CDrawableObject* Place(HudProbe& board, Log& log, const std::string& name, float x,
                                         float y) {
        // The test never deletes the object: it is handed to the board, and the returned pointer
        // is for looking at it while the board lives.
        auto* object = new scenetest::FakeObject(log, name, 1, Ember::Rect{0, 0, 20, 20});
        object->SetPosition(x, y);
        board.AddObject(object);
        return object;
    }
    // Looks the trail up by its own number, 1 or 2, because its position in the list can change
    // once the other trail is over.
    static bool Flies(const HudProbe& board, int trail) {
        for (const Ember::HintFlight& flight : board.Flights())
            if (flight.index == trail) return true;
        return false;
    }
    // Updates until the trail's flight is over (both, by default); the number of updates it took.
    static int RunFlights(HudProbe& board, int trail = 0, int limit = 2000) {
        int updates = 0;
        // Trail 0 stands for both and waits for the list to empty. The limit ends the loop if a
        // flight never finishes, and the count returned is then far too high for a test that
        // checks it.
        while ((trail == 0 ? !board.Flights().empty() : Flies(board, trail)) && updates < limit) {
            board.Update();
            ++updates;
        }
        return updates;
    }
    // An object without an animation counts as not playing the hint. Only the file name is
    // searched for, so the folder in front of it makes no difference.
    static bool PlaysHint(const Ember::CDrawableObject* object) {
        const Ember::CMeshAnimation* animation = object->GetAnimation();
        return animation != nullptr && animation->GetPath().find("hint.anm") != std::string::npos;
    }

    TrailEmitter trail;
    float savedHintTime = 0.0f;
    float savedSpeed = 0.0f;
};

TEST_F(MinigameHintHudTest, TheButtonsStandInTheBottomCornersWithTheMenuOverTheScroll) {
    auto board = EnterProbe();
    Ember::CMyButton* hint = board->Hud().GetHintButton();
    Ember::CMyButton* scroll = board->Hud().GetScrollButton();
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(hint->GetId(), 1);
    EXPECT_EQ(scroll->GetId(), 2);
    // Right and bottom edges meet the board's: 1024 - 90 = 934 and 768 - 80 = 688. The scroll
    // below stands at the left edge, at 768 - 70 = 698.
    EXPECT_EQ(Ember::Rect(hint->X(), hint->Y(), hint->Width(), hint->Height()),
              Ember::Rect(934, 688, 90, 80));
    EXPECT_EQ(Ember::Rect(scroll->X(), scroll->Y(), scroll->Width(), scroll->Height()),
              Ember::Rect(0, 698, 100, 70));
    Ember::CMyButton* menu = board->GetMenuButton();
    EXPECT_EQ(menu->X(), 10);
    EXPECT_EQ(menu->Y(), 635);
    EXPECT_TRUE(menu->mLabel.empty());
    EXPECT_EQ(board->GetSkipButton(), nullptr);
    EXPECT_EQ(board->GetHowToPlayButton(), nullptr);
    EXPECT_TRUE(manager.HasWidget(hint));
    EXPECT_TRUE(manager.HasWidget(scroll));
    // Only the board is removed here; both buttons have to leave the manager along with it.
    manager.RemoveWidget(board.get());
    EXPECT_FALSE(manager.HasWidget(hint));
    EXPECT_FALSE(manager.HasWidget(scroll));
}

TEST_F(MinigameHintHudTest, TheHintIsReadyOnEntryAndAnnouncedOnlyWhenItRechargesAfterUse) {
    auto board = EnterProbe();
    Ember::CMyButton* hint = board->Hud().GetHintButton();
    Update(*board, 50);
    EXPECT_FALSE(hint->IsDisabled());
    EXPECT_NEAR(board->Hud().GetHud().GetGlow(), 1.0f, 1e-5f) << "the eyes are lit within half a second";
    EXPECT_EQ(Count("sound sounds/game_sounds/hint_recharged"), 0);

    // The default options do not spend the charge without a target, so one is needed for the
    // recharge to start.
    board->target.firstObject = Place(*board, log, "cup", 500, 300);
    board->ButtonDepress(MinigameHintHud::kHintButtonId);
    EXPECT_TRUE(hint->IsDisabled());
    EXPECT_EQ(board->Hud().GetHud().GetRechargeTime(), 0.0f);
    // The charge grows by single-precision steps of 0.01 up to the recharge time.
    int expected = 0;
    // Adds up the same float steps as the charge does. 0.01f is not exact, so the sum may need one
    // step more than 100, and a fixed count could miss the update in which the hint becomes ready.
    for (float t = 0.0f; t < Ember::gCurrentHintTime; ++expected)
        t += 0.01f;
    Update(*board, expected - 1);
    EXPECT_TRUE(hint->IsDisabled());
    EXPECT_EQ(Count("sound sounds/game_sounds/hint_recharged"), 0);
    Update(*board);
    EXPECT_FALSE(hint->IsDisabled());
    EXPECT_EQ(Count("sound sounds/game_sounds/hint_recharged once 100"), 1);
    EXPECT_EQ(Count("acquire emitter hint_recharged"), 1);
    Update(*board, 100);
    EXPECT_EQ(Count("sound sounds/game_sounds/hint_recharged"), 1) << "announced on the change only";
}

TEST_F(MinigameHintHudTest, ATrailTakesItsLengthOverTheSpeedTimesAHundredAndStopsAtOnceWithoutEither) {
    // Lengths are measured from trail 1's start at (916, 680). The first object is 300 across and
    // 400 up from it, so 500 pixels; at 5 * 100 pixels a second that takes 1 s. A second leg adds
    // its own length before the division.
    const struct {
        const char* name;
        CVector2 object;
        CVector2 point; // (0, 0): one leg
        float speed;
        float duration;
    } cases[] = {
        {"one leg", {616, 280}, {}, 5.0f, 500.0f / 500.0f},
        {"two legs", {616, 280}, {616, 580}, 5.0f, (500.0f + 300.0f) / 500.0f},
        {"slower", {916, 380}, {}, 2.0f, 300.0f / 200.0f},
        {"no length", {916, 680}, {}, 5.0f, 0.0f},
        {"no speed", {616, 280}, {616, 580}, 0.0f, 0.0f},
        {"speed below 0", {616, 280}, {}, -3.0f, 0.0f},
    };
    for (const auto& c : cases) {
        Ember::gGameSettings.fly_hint_speed = c.speed;
        // The two-leg rows need secondLegToPoint. With the same options, a point of (0, 0) must
        // still give a single leg.
        auto board = EnterProbe(Tiresius());
        board->target.firstObject = Place(*board, log, "cup", c.object.x, c.object.y);
        board->target.pointX = c.point.x;
        board->target.pointY = c.point.y;
        board->ButtonDepress(MinigameHintHud::kHintButtonId);
        ASSERT_EQ(board->Flights().size(), 2u) << c.name;
        // A reference into the HUD's list, so it is read before the updates below, which take
        // finished flights out.
        const Ember::HintFlight& first = board->Flights()[0];
        EXPECT_EQ(first.base, CVector2(916, 680)) << c.name;
        EXPECT_EQ(board->Flights()[1].base, CVector2(936, 684)) << c.name;
        EXPECT_NEAR(first.duration, c.duration, 1e-4f) << c.name;
        const int updates = RunFlights(*board, 1);
        // A flight of 1.5 s takes 150 updates. One of no duration is still listed after the press
        // and needs one update to go, hence the minimum of 1; the tolerance of 1 covers rounding
        // in the summed steps.
        EXPECT_NEAR(updates, std::max(1.0f, std::ceil(c.duration * 100)), 1) << c.name;
    }
}

TEST_F(MinigameHintHudTest, TheSecondLegTurnsAtTheObjectWhichPlaysTheHintAndTheRingShowsAtItsEnd) {
    auto board = EnterProbe(Tiresius());
    // The icon lies level with trail 1's start, 300 pixels to its left, and the point is 400 above
    // the icon, so the turn shows as a change of target.
    Ember::CDrawableObject* icon = Place(*board, log, "knife_icon", 616, 680);
    board->target.firstObject = icon;
    board->target.pointX = 616;
    board->target.pointY = 280;
    board->ButtonDepress(MinigameHintHud::kHintButtonId);
    EXPECT_EQ(Count("sound sounds/game_sounds/button_click once 100"), 1);
    // 300 pixels at 5 a step: trail 1 is on the icon after 60 updates and turns there.
    Update(*board, 59);
    EXPECT_EQ(board->Flights()[0].target, CVector2(616, 680));
    EXPECT_FALSE(PlaysHint(icon));
    Update(*board);
    EXPECT_EQ(board->Flights()[0].target, CVector2(616, 280));
    EXPECT_TRUE(PlaysHint(icon));
    EXPECT_EQ(Count("acquire emitter help_particles_ring"), 0);
    RunFlights(*board);
    EXPECT_EQ(Count("acquire emitter help_particles_ring"), 1) << "trail 1 only";
}

TEST_F(MinigameHintHudTest, OnOneLegTheObjectPlaysTheHintOnArrivalAndNoClickSounds) {
    auto board = EnterProbe();
    Ember::CDrawableObject* animal = Place(*board, log, "bison", 616, 280);
    board->target.firstObject = animal;
    board->ButtonDepress(MinigameHintHud::kHintButtonId);
    EXPECT_EQ(Count("sound sounds/game_sounds/button_click"), 0);
    // The way is 500 pixels, 100 updates at this speed; two fewer leaves room for rounding and is
    // still before the arrival.
    Update(*board, 98);
    EXPECT_FALSE(PlaysHint(animal));
    RunFlights(*board);
    EXPECT_TRUE(PlaysHint(animal));
    EXPECT_EQ(Count("acquire emitter help_particles_ring"), 0);
}

TEST_F(MinigameHintHudTest, AHintWithoutATargetSpendsTheChargeOnlyWhereTheBoardSaysSo) {
    for (const bool spend : {true, false}) {
        // Just this one option differs between the two passes, so the difference in the charge
        // comes from it alone. Unspent, the charge stays at the full hint time.
        HintHudOptions options;
        options.spendWithoutTarget = spend;
        auto board = EnterProbe(options);
        board->ButtonDepress(MinigameHintHud::kHintButtonId);
        EXPECT_TRUE(board->Flights().empty());
        EXPECT_EQ(board->Hud().GetHud().GetRechargeTime(), spend ? 0.0f : Ember::gCurrentHintTime) << spend;
        Update(*board);
        EXPECT_EQ(board->Hud().GetHintButton()->IsDisabled(), spend) << spend;
    }
}

TEST_F(MinigameHintHudTest, TheTaskListOpensFromTheScrollAndTheNextMouseDownOnlyClosesIt) {
    auto board = EnterProbe();
    Ember::CMyButton* hint = board->Hud().GetHintButton();
    Ember::CMyButton* scroll = board->Hud().GetScrollButton();

    // Blocked input and a busy object are tried one at a time, each undone before the next press,
    // so that each is shown to keep the list shut by itself.
    board->BlockInput(1.0f);
    board->ButtonDepress(MinigameHintHud::kScrollButtonId);
    EXPECT_FALSE(board->mTaskListOpen) << "input blocked";
    board->BlockInput(0.0f);
    board->mBusyObjects.insert(Place(*board, log, "busy", 100, 100));
    board->ButtonDepress(MinigameHintHud::kScrollButtonId);
    EXPECT_FALSE(board->mTaskListOpen) << "an object busy";
    board->mBusyObjects.clear();

    board->ButtonDepress(MinigameHintHud::kScrollButtonId);
    EXPECT_TRUE(board->mTaskListOpen);
    // While the list is open the three buttons take no mouse, so a press over one of them cannot
    // set it off instead of closing the list.
    for (Ember::CMyButton* button : {hint, scroll, board->GetMenuButton()})
        EXPECT_FALSE(button->IsMouseVisible());
    board->MouseDown(500, 300, 1);
    EXPECT_FALSE(board->mTaskListOpen);
    EXPECT_EQ(board->mouseDowns, 0);
    for (Ember::CMyButton* button : {hint, scroll, board->GetMenuButton()})
        EXPECT_TRUE(button->IsMouseVisible());
    board->MouseDown(500, 300, 1);
    EXPECT_EQ(board->mouseDowns, 1);
}

class MinigameHintHudDrawTest : public MinigameHintHudTest {
protected:
    static constexpr uint32_t kBlack = 0xFF000000u, kReady = 0xFF20C040u;
    void SetUp() override {
        ASSERT_TRUE(window.createOffscreen(1024, 768)) << window.getLastError();
        hudHost.images["images/interface/hud/hint_reloading"] = scenetest::SolidImage(10, 10, kReady);
        // Colour 0 is fully transparent, so the eyes and the helmet cannot hide the pixel that is
        // read back.
        for (const char* hud : {"gorgone_ayes", "helmet"})
            hudHost.images[std::string("images/interface/hud/") + hud] = scenetest::SolidImage(1, 1, 0);
        // Frame k is coloured by its index, so that the frame drawn can be read back.
        for (int k = 0; k < Ember::CGameImageCache::kHintReloadFrameCount; ++k)
            Ember::gHintReloadFrames.push_back(scenetest::SolidImage(10, 10, 0xFF800000u | (k * 4u)));
    }
    // The frames are a global list that SetUp appends to; left filled, it would grow with each
    // test and keep pictures of a window that is gone.
    void TearDown() override { Ember::gHintReloadFrames.clear(); }
    // The index of the recharge frame at the indicator's corner, -1 when none is drawn there, -2
    // for the ready picture.
    int FrameShown(HudProbe& board) {
        frame.Clear();
        Ember::Graphics g;
        board.Hud().DrawOverlayHud(g);
        frame.Refresh();
        const uint32_t p = frame.At(876, 620);
        if (p == kReady) return -2;
        // The upper three bytes tell a recharge frame from the background, and the low byte holds
        // four times its index: 0x64 is 100, so frame 25.
        return (p & 0xFFFFFF00u) == 0xFF800000u ? static_cast<int>((p & 0xFFu) / 4) : -1;
    }

    // Declared before `frame`, which is built from it: members are constructed in this order.
    KWindow window;
    testsupport::ReadBack frame{window, kBlack};
    MP_Device_WRAP device{1024, 768, nullptr};
};

TEST_F(MinigameHintHudDrawTest, TheIndicatorShowsThePieFrameOfTheChargeAndNoneAtAHintTimeOfZero) {
    auto board = EnterProbe();
    board->target.firstObject = Place(*board, log, "cup", 500, 300);
    EXPECT_EQ(FrameShown(*board), -2);
    board->ButtonDepress(MinigameHintHud::kHintButtonId);
    // Each frame covers two updates, and the odd counts fall in the middle of one, away from
    // rounding: 51 updates charge 0.51 s, 25.5 fiftieths, so frame 25. After a single update there
    // is still no frame to see.
    const struct {
        int updates; // since the hint was used
        int frameIndex;
    } cases[] = {{0, -1}, {1, -1}, {3, 1}, {11, 5}, {51, 25}, {99, 49}};
    int done = 0;
    for (const auto& c : cases) {
        // The counts run from the use of the hint, so only the difference from the last case is
        // stepped.
        Update(*board, c.updates - done);
        done = c.updates;
        EXPECT_EQ(FrameShown(*board), c.frameIndex) << c.updates;
    }
    Update(*board, 10);
    EXPECT_EQ(FrameShown(*board), -2);

    // With no recharge time at all the button stays disabled for none of its frames.
    Ember::gCurrentHintTime = 0.0f;
    // A recharge of zero length draws no frame at first, and a single update makes it ready.
    board->Hud().GetHud().StartRecharge();
    EXPECT_EQ(FrameShown(*board), -1);
    Update(*board);
    EXPECT_EQ(FrameShown(*board), -2);
}

} // namespace minigame_hint_hud_test
