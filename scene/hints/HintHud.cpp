/*
 * Drives the hint button, its recharge picture and the two particle trails of a hint.
 * UpdateRecharge fills the charge and sets the glow and pulse that DrawIndicator shows.
 * StartFlights empties the charge and creates one flight per trail; UpdateFlight then has to be
 * called for each trail on every update, moving a straight base point and deriving from it the
 * swinging point where particles are laid. The buttons belong to the caller and the emitters to a
 * pool, so both are held here as plain pointers, and the code copes with emitters that are null.
 */
#include "scene/hints/HintHud.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/Transform.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameImageCache.h"
#include "game/GameUtil.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"
#include "scene/hints/HintFlight.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"

#include <algorithm>
#include <cmath>

namespace Ember {

namespace {

const char* const kTrailEmitterName = "help_particles";
// Elapsed milliseconds per trail pixel.
constexpr double kTrailStepMs = 15.0;
// Left of and below the 1024 by 768 screen, so a waiting emitter shows nothing.
const MP_POSITION kParked{-100.0f, 900.0f, 0.0f};

} // namespace

const CVector2 HintHud::kTrailStarts[2] = {CVector2(916.0f, 680.0f), CVector2(936.0f, 684.0f)};

HintHud::HintHud(CBaseBoard& board, const HintHudOptions& options) : mBoard(board), mOptions(options) {
    mReadyImage = CBaseBoard::HudImage("images/interface/hud/hint_reloading");
    mEyesImage = CBaseBoard::HudImage("images/interface/hud/gorgone_ayes");
    for (MP_Emitter*& emitter : mTrails) {
        emitter = GetBoardShell().AcquireEmitter(kTrailEmitterName);
        // The HUD works without its emitters: the flights still run and arrive on time, only
        // unseen.
        if (emitter == nullptr) {
            LogLine(std::string("ERROR : no emitter \"") + kTrailEmitterName + "\" for the hint trails");
            continue;
        }
        emitter->SetPosition(kParked);
        if (mOptions.stopTrailsWhenTaken) emitter->SetState(0);
        emitter->SetLoopMode(1);
    }
}

HintHud::~HintHud() {
    for (MP_Emitter*& emitter : mTrails) {
        // After ForgetTrails both entries are null, so nothing is given back to a pool whose
        // emitters are gone.
        if (emitter == nullptr) continue;
        if (mOptions.stopTrailsWhenTaken) emitter->SetState(0);
        GetBoardShell().ReleaseEmitter(emitter);
        emitter = nullptr;
    }
}

void HintHud::AddButtons(WidgetManager* manager, ButtonListener* listener, int hintId, int taskId,
                         std::unique_ptr<CMyButton>& hint, std::unique_ptr<CMyButton>& task) {
    const EmberImage* hintPicture = CBaseBoard::HudImage("images/interface/hud/button_hint");
    const int hintWidth = hintPicture != nullptr ? hintPicture->GetWidth() : 0;
    const int hintHeight = hintPicture != nullptr ? hintPicture->GetHeight() : 0;
    // Placed by its picture's size to sit flush in the corner: a picture 150 pixels wide puts the
    // left edge at 874.
    hint = CBaseBoard::MakeHudButton(hintId, listener, "images/interface/hud/button_hint",
                                     "images/interface/hud/button_hint_over", "images/interface/hud/button_hint",
                                     1024 - hintWidth, 768 - hintHeight);
    manager->AddWidget(hint.get());
    const EmberImage* scroll = CBaseBoard::HudImage("images/interface/hud/scroll");
    task = CBaseBoard::MakeHudButton(taskId, listener, "images/interface/hud/scroll",
                                     "images/interface/hud/scroll_over", "images/interface/hud/scroll", 0,
                                     768 - (scroll != nullptr ? scroll->GetHeight() : 0));
    task->SetInsets(0, 25, 25, 0);
    manager->AddWidget(task.get());
    // These are plain copies of pointers that the caller's unique_ptrs own, so they must not be
    // used once the caller has freed the buttons.
    mHintButton = hint.get();
    mTaskButton = task.get();
}

void HintHud::MoveMenuButtonToHud() {
    CMyButton* menu = mBoard.mMenuButton.get();
    if (menu == nullptr) return;
    const GraphicsImage* image = menu->mButtonImage;
    menu->Resize(10, 635, image != nullptr ? image->GetWidth() : 0, image != nullptr ? image->GetHeight() : 0);
    menu->mLabel.clear();
}

void HintHud::RemoveButtons(WidgetManager* manager) {
    // The pointers are kept after the removal; the HasWidget test makes a second call harmless.
    for (CMyButton* button : {mHintButton, mTaskButton})
        if (button != nullptr && manager->HasWidget(button)) manager->RemoveWidget(button);
}

void HintHud::OpenTaskList() {
    mBoard.mTaskListOpen = true;
    WorldHost& host = GetWorldHost();
    if (mBoard.IsDialogOpen(CBaseBoard::kCloseUpDialog))
        if (WorldCloseUp* closeUp = host.GetCloseUp()) closeUp->Close(0.0f);
    if (mBoard.IsDialogOpen(CBaseBoard::kChestDialog))
        if (WorldCloseUp* chest = host.GetChestCloseUp()) chest->Close(0.0f);
    // Only the mouse is taken away. The disabled state belongs to the recharge, which can go on
    // changing it while the list is open.
    for (CMyButton* button : {mHintButton, mTaskButton, mBoard.mMenuButton.get()})
        if (button != nullptr) button->SetMouseVisible(false);
}

void HintHud::CloseTaskList() {
    mBoard.mTaskListOpen = false;
    for (CMyButton* button : {mHintButton, mTaskButton, mBoard.mMenuButton.get()})
        if (button != nullptr) button->SetMouseVisible(true);
}

bool HintHud::IsTaskListOpen() const {
    return mBoard.mTaskListOpen;
}

bool HintHud::CanOpenTaskList() const {
    return !mBoard.IsInputBlocked() && mBoard.mBusyObjects.empty();
}

void HintHud::DrawTaskFeather(Graphics& g) const {
    if (mBoard.mFeather && mBoard.mFeather->HasAnimation()) mBoard.mFeather->DrawNow(g);
}

float HintHud::GetCloseUpDimmerLevel() const {
    return mBoard.mCloseUpDimmerLevel;
}

float HintHud::GetPlayTime() const {
    return mBoard.mPlayTime;
}

void HintHud::UpdateRecharge(float hintTime, float glowStep) {
    // The clamp makes a full charge exactly hintTime, which the test below relies on. With a
    // hintTime of 0 the hint is ready at once.
    mRechargeTime = Clamp(mRechargeTime + gFrameTime, 0.0f, hintTime);
    if (mRechargeTime >= hintTime) {
        mBoard.EnableHintButton(mHintButton);
        mGlow += glowStep;
        // The pulse grows only while the charge is full and the pointer is over the button. With a
        // step of 0.02 it takes 50 updates to go from 0 to 1.
        mPulse += mHintButton != nullptr && mHintButton->IsOver() ? glowStep : -glowStep;
    } else {
        if (mHintButton != nullptr) mHintButton->SetDisabled(true);
        mGlow -= glowStep;
        mPulse -= glowStep;
    }
    mGlow = Clamp(mGlow, 0.0f, 1.0f);
    mPulse = Clamp(mPulse, 0.0f, 1.0f);
}

void HintHud::StartRecharge() {
    // Disabled here as well, so the button cannot be clicked again before the next UpdateRecharge.
    if (mHintButton != nullptr) mHintButton->SetDisabled(true);
    mRechargeTime = 0.0f;
}

void HintHud::DrawIndicator(Graphics& g, float hintTime, float playTime) const {
    if (mHintButton != nullptr && mHintButton->IsDisabled()) {
        const int frames = static_cast<int>(gHintReloadFrames.size());
        // With 30 frames and a hintTime of 60, a charge of 20 seconds shows frame 10. A hintTime
        // of 0 would divide by zero, hence the test.
        const int index = hintTime > 0 ? static_cast<int>(mRechargeTime * frames / hintTime) : 0;
        // Frame 0 is not drawn, and a full charge gives an index equal to the frame count, one
        // past the end.
        if (index > 0 && index < frames)
            g.DrawImage(gHintReloadFrames[static_cast<size_t>(index)].get(), 875, 619);
    } else if (mReadyImage != nullptr) {
        g.DrawImage(mReadyImage, 875, 619);
    }
    if (mGlow <= 0 || mEyesImage == nullptr) return;
    // mPulse scales the depth of the swing, so pulsing fades in and out. At 1 the factor runs
    // between 0.4 and 1.6, once in about 2.5 seconds.
    const float pulse = mPulse != 0 ? 1.0f - std::sin(playTime * 2.5f) * mPulse * 0.6f : 1.0f;
    g.SetColorizeImages(true);
    g.SetDrawMode(DRAWMODE_ADDITIVE);
    g.SetColor(White(mGlow * 255.0f * pulse));
    g.DrawImage(mEyesImage, 897, 665);
    // The draw mode and colorizing are put back, or they would carry over to whatever is drawn
    // next into the same Graphics.
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(false);
}

void HintHud::ParkTrails() {
    for (MP_Emitter* emitter : mTrails)
        if (emitter != nullptr) emitter->SetPosition(kParked);
}

void HintHud::ForgetTrails() {
    // The emitters are dropped without a release, since the pointers no longer lead to anything.
    mTrails[0] = mTrails[1] = nullptr;
}

void HintHud::RenderTrails(Graphics& g) {
    // The particle device draws only into a drawing context put in place for it.
    MP_Device_WRAP::GraphicsScope particleGraphics(g);
    for (MP_Emitter* emitter : mTrails)
        if (emitter != nullptr) emitter->Render(1.0f);
}

void HintHud::LayTrail(int trail, const CVector2& from, const CVector2& to) {
    MP_Emitter* emitter = GetTrailEmitter(trail);
    if (emitter == nullptr) return;
    const CVector2 along = to - from;
    const int pixels = TruncateToPixel(along.GetLength());
    const CVector2 unit = along.GetNormalized();
    // Both end points are left out; the caller sets the last position itself. A path of 6 pixels
    // gives 5 steps, 75 milliseconds of particle time, so the emitter ages by distance flown and
    // not by the frame time.
    for (int i = 1; i < pixels; ++i) {
        emitter->SetPosition(MP_POSITION{from.x + unit.x * i, from.y + unit.y * i, 0.0f});
        emitter->Update(kTrailStepMs);
    }
}

void HintHud::StartFlights(const HintTarget& target) {
    // A new hint replaces flights still under way, so there is at most one flight per trail
    // number.
    mFlights.clear();
    StartRecharge();
    for (int i = 0; i < 2; ++i)
        mFlights.emplace_back(target, kTrailStarts[i].x, kTrailStarts[i].y, i + 1);
    ParkTrails();
}

bool HintHud::UpdateFlight(int trail, HintTarget& arrived) {
    MP_Emitter* emitter = GetTrailEmitter(trail);
    // Looked up by number and not by position: once trail 1 has arrived and is erased, trail 2
    // moves to the front of the list.
    auto flight = std::find_if(mFlights.begin(), mFlights.end(),
                               [&](const HintFlight& f) { return f.index == trail; });
    if (flight == mFlights.end()) {
        // The last particles of a finished trail play out.
        if (emitter != nullptr && emitter->GetState() == 2)
            emitter->Update(static_cast<double>(gGameSettings.fly_hint_speed) * 15.0);
        return false;
    }
    if (emitter != nullptr && emitter->GetState() != 1) emitter->SetState(1);
    flight->elapsed += gFrameTime;
    // The speed is pixels per update, while elapsed counts seconds; the two agree at a hundred
    // updates a second.
    MovePointTowards(&flight->base, flight->target.x, flight->target.y, flight->speed);
    // The turn is tested first because both trails have to make it. Only trail 1 plays the
    // animation, so the object gets it once.
    if (flight->AdvanceToSecondObject() && trail == 1) PlayHintAnimation(flight->hint.firstObject);
    // The old drawn point is saved before it is overwritten, as the trail is laid from there.
    // Restarting from base keeps the swing from adding up over the updates.
    flight->previous = flight->drawn;
    flight->drawn = flight->base;
    // Time decides the arrival, not the position of the base point.
    if (flight->elapsed < flight->duration) {
        SwingFlight(*flight);
        return false;
    }
    if (emitter != nullptr) emitter->SetState(2);
    // Copied before the erase, which destroys the flight. While a flight is under way `arrived` is
    // left untouched.
    arrived = flight->hint;
    mFlights.erase(flight);
    return true;
}

void HintHud::SwingFlight(HintFlight& flight) {
    // The two trails bow out to opposite sides, most in the middle of the flight, and wobble.
    const float s = std::sin(flight.elapsed * 3.14f / flight.duration);
    // The sine rises from 0 to 1 at half time and falls back, so the trail leaves and arrives on
    // the straight line. A flight of 2 seconds bows out 50 pixels at its middle; from 4 seconds on
    // the cap of 100 holds.
    const float swing = Min(flight.duration * 25.0f * s, 100.0f) * s;
    const CVector2 d = (flight.target - flight.base).GetNormalized();
    const CVector2 away = Across(d, swing);
    const CVector2 wobble = Across(d, Wobble(flight.elapsed, flight.index));
    const float sign = flight.index == 1 ? 1.0f : -1.0f;
    flight.drawn.x += sign * (wobble.x - away.x);
    flight.drawn.y += sign * (wobble.y - away.y);
    // The drawn point is already updated, so the flight keeps its course even without an emitter;
    // the calls below need one.
    if (GetTrailEmitter(flight.index) == nullptr) return;
    LayTrail(flight.index, flight.previous, flight.drawn);
    GetTrailEmitter(flight.index)->SetPosition(MP_POSITION{flight.drawn.x, flight.drawn.y, 0.0f});
}

CVector2 HintHud::Across(const CVector2& direction, float distance) {
    Transform turn;
    // Rounding can leave a unit vector's y just outside -1 to 1, where acos returns NaN and the
    // trail point would be lost.
    turn.RotateRad(std::acos(Clamp(direction.y, -1.0f, 1.0f)));
    CVector2 offset;
    turn.GetMatrix().TransformPoint(distance, 0.0f, offset.x, offset.y);
    return offset;
}

void HintHud::PlayHintAnimation(CDrawableObject* object) {
    if (object != nullptr) object->PlayAnimation("data/animations/hint.anm", false, true, false);
}

float HintHud::Wobble(float elapsed, int trail) {
    // At most 12 pixels to either side. The different rates, about 4 and 4.8 swings a second, keep
    // the two trails out of step.
    return std::sin(elapsed * (trail == 1 ? 25.0f : 30.0f)) * 12.0f;
}

bool FindCasualHelperPoint(const std::vector<std::unique_ptr<CTransfertZone>>& zones,
                           const std::set<std::string>& names,
                           const std::function<const CDrawableObject*(const std::string&)>& find,
                           int index, bool missingTakesTurn, CVector2& point, std::string* name) {
    // Zones and objects share one count. With two usable zones and two visible objects, index 0 is
    // the last zone, 1 the first zone, and 2 and 3 are the objects in sorted name order.
    int count = 0;
    for (auto it = zones.rbegin(); it != zones.rend(); ++it) {
        const CTransfertZone& zone = **it;
        if (zone.IsSkippedFromHelpBlink() || !zone.IsEnabled()) continue;
        if (count++ == index) {
            point = zone.GetHelpPoint();
            if (name != nullptr) name->clear();
            return true;
        }
    }
    for (const std::string& each : names) {
        const CDrawableObject* object = find(each);
        if (object == nullptr) {
            // When the index falls on a missing object, the count passes it and the function
            // returns false, although later indexes may still find something.
            if (missingTakesTurn) ++count;
            continue;
        }
        // A hidden object takes no turn, whatever missingTakesTurn says.
        if (!object->IsVisible()) continue;
        if (count++ == index) {
            point = object->GetPosition();
            if (name != nullptr) *name = each;
            return true;
        }
    }
    // `point` and `name` keep their old values here, so the caller has to check the result before
    // using them.
    return false;
}

} // namespace Ember
