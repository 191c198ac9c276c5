// The walking board's hints: the button's press, the two trails to the hint's target, the use
// hint's item effect and the casual helper.
#include "scenes/WalkBoard.h"

#include "framework/Dialog.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/Transform.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DataPath.h"
#include "game/FontDrawing.h"
#include "game/GameApp.h"
#include "game/GameGlobals.h"
#include "game/GameImageCache.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/TextLayout.h"
#include "game/UserProfile.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/CloseUpWindow.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ItemFlight.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/hints/HintHud.h"
#include "scene/hints/PassLevelHintController.h"
#include "scene/board/TransfertZone.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Ember {

namespace {

const char* const kLevelPassItemAnimation = "data/animations/level_pass_item.anm";
// A close-up of another level than the hint's closes this long after the press.
constexpr float kHintCloseUpCloseDelay = 0.3f;
// The toolbar slots glide this fast while a use hint's trail heads for one of them.
constexpr float kHintSlotMoveSpeed = 6.0f;

} // namespace

float CWalkBoard::GetHintTime() const {
    const bool casual = mProfile == nullptr || mProfile->GetDifficulty() == "casual";
    return casual ? gGameSettings.hint_time_casual : gGameSettings.hint_time_advanced;
}

void CWalkBoard::UseHint() {
    if (FindFirstEnabledHint() == nullptr) return;
    mHud->ParkTrails();
    mHintController1.reset();
    mHintController2.reset();
    mHintController1 = std::make_unique<CPassLevelHintController>(916.0f, 680.0f);
    mHintController2 = std::make_unique<CPassLevelHintController>(936.0f, 684.0f);
    const bool walkHint = mHintController1->PrepareHint();
    mHintController2->PrepareHint();

    // A view of another level than the hint's gives way to the trail (a walk hint has no level).
    const CPassLevelBaseHint* hint = mHintController1->GetCurrentHint();
    const std::string hintLevel = hint != nullptr ? hint->level_xml : std::string();
    WorldHost& host = GetWorldHost();
    if (IsDialogOpen(kCloseUpDialog))
        if (WorldCloseUp* closeUp = host.GetCloseUp();
            closeUp && !PathsEqual(closeUp->GetLevelXml(), hintLevel))
            closeUp->Close(kHintCloseUpCloseDelay);
    if (IsDialogOpen(kChestDialog))
        if (WorldCloseUp* chest = host.GetChestCloseUp();
            chest && !PathsEqual(chest->GetLevelXml(), hintLevel))
            chest->Close(0.0f);

    if (!walkHint) {
        mHud->StartRecharge();
    }
    if (hint == nullptr) return;
    if (const int textId = mHintController1->GetTakeHintText(); textId != -1) {
        mHintController1.reset();
        mHintController2.reset();
        ShowHelpTextById(textId, 0.0f);
    }
}

void CWalkBoard::UpdateHintPath(int controller) {
    if (mLevelPassEffect) {
        mLevelPassEffect->animation->Advance();
        if (mLevelPassEffect->animation->IsFinished()) mLevelPassEffect.reset();
    }
    std::unique_ptr<CPassLevelHintController>& hint = controller == 1 ? mHintController1 : mHintController2;
    MP_Emitter* emitter = mHud->GetTrailEmitter(controller);
    if (!hint) return;
    hint->segmentTime += gFrameTime;
    if (hint->pathPoints.empty()) {
        if (emitter != nullptr) emitter->SetState(2);
        if (controller == 1) hint->ShowTarget();
        hint.reset();
        return;
    }
    if (emitter != nullptr && emitter->GetState() != 1) emitter->SetState(1);

    const bool useHint = hint->GetCurrentHint() == &hint->useSlot;
    if (useHint && hint->pathPoints.size() == 2) FollowHintSlot(*hint);
    const CVector2 target = hint->pathPoints.front();
    if (MovePointTowards(&hint->guidePoint, target.x, target.y, hint->step))
        StartNextHintSegment(controller, *hint, useHint);
    SwingHintTrail(controller, *hint);
}

void CWalkBoard::FollowHintSlot(CPassLevelHintController& hint) {
    // The trail still heads for the item's toolbar slot: the slot is scrolled into view and the
    // point follows it.
    mSlotMoveSpeed = kHintSlotMoveSpeed;
    const int index = mProfile != nullptr ? FindItemIndex(mProfile->GetItems(), hint.useSlot.chosenItem) : -1;
    if (index + mToolbarScroll >= kVisibleToolbarSlots) {
        mToolbarScroll = kVisibleToolbarSlots - 1 - index;
        for (CPassLevelHintController* each : {mHintController1.get(), mHintController2.get()})
            if (each != nullptr) each->step = gGameSettings.fly_hint_speed / 2.0f;
    } else if (index + mToolbarScroll < 0 && index >= 0) {
        // An item the player does not hold has no slot to bring into view; the scroll stays 0 or
        // below.
        mToolbarScroll = -index;
    }
    hint.pathPoints.front() = Ember::GetToolbarSlotPosition(index + mToolbarScroll, 0.0f);
}

void CWalkBoard::StartNextHintSegment(int controller, CPassLevelHintController& hint, bool useHint) {
    hint.step = gGameSettings.fly_hint_speed;
    hint.pathPoints.pop_front();
    hint.segmentTime = 0.0f;
    if (hint.pathPoints.empty()) return;
    // Both trails time their segments by the first one's speed while it runs.
    const float speed = mHintController1 ? mHintController1->step : hint.step;
    const CVector2 toNext = hint.pathPoints.front() - hint.guidePoint;
    hint.segmentDuration = toNext.GetLength() / (speed * 100.0f);
    hint.direction = toNext.GetNormalized();
    hint.side = -hint.side;
    if (controller != 1 || !useHint) return;
    mLevelPassEffect = std::make_unique<LevelPassEffect>();
    mLevelPassEffect->itemName = hint.useSlot.chosenItem;
    mLevelPassEffect->animation = std::make_unique<CMeshAnimation>(kLevelPassItemAnimation);
    mLevelPassEffect->animation->SetLooped(false);
    if (StartParticles(hint.guidePoint.x, hint.guidePoint.y, "help_particles_ring", false) == nullptr)
        LogLine("Walking board: no emitter \"help_particles_ring\"");
}

void CWalkBoard::SwingHintTrail(int controller, CPassLevelHintController& hint) {
    // The trail bends to one side over the segment and trembles a little, each trail its own way.
    const float duration = hint.segmentDuration;
    // A segment of no length has no bend (and would divide by zero).
    const float bend =
        duration > 0.0f ? std::sin(hint.segmentTime * 3.14f / duration) * duration * 25.0f * hint.side : 0.0f;
    const CVector2 bendOffset = HintHud::Across(hint.direction, bend);
    const CVector2 trembleOffset = HintHud::Across(hint.direction, HintHud::Wobble(hint.segmentTime, controller));
    hint.trailPoint = controller == 1 ? hint.guidePoint - bendOffset + trembleOffset
                                      : hint.guidePoint + bendOffset - trembleOffset;
    mHud->LayTrail(controller, hint.previousTrailPoint, hint.trailPoint);
    hint.previousTrailPoint = hint.trailPoint;
}

void CWalkBoard::UpdateHintRecharge() {
    mHud->UpdateRecharge(GetHintTime(), 2.0f * gFrameTime);
}

void CWalkBoard::ShowCasualHelper() {
    WorldHost& host = GetWorldHost();
    if (IsDialogOpen(kCloseUpDialog) || IsDialogOpen(kChestDialog)) {
        WorldCloseUp* view = IsDialogOpen(kCloseUpDialog) ? host.GetCloseUp() : host.GetChestCloseUp();
        if (view != nullptr) view->ShowCasualHelper();
        return;
    }
    ++mCasualHelperIndex;
    CVector2 point;
    if (!GetCasualHelperPoint(mCasualHelperIndex, point)) {
        mCasualHelperIndex = -1;
        return;
    }
    if (StartParticles(point.x, point.y, "casual_mode_helper", false) == nullptr)
        LogLine("Walking board: no emitter \"casual_mode_helper\"");
}

bool CWalkBoard::GetCasualHelperPoint(int index, CVector2& point) const {
    return FindCasualHelperPoint(
        mZones, mOnGroundItems, [this](const std::string& name) { return FindObject(name); }, index, false,
        point);
}

void CWalkBoard::DrawHintPath(Graphics& g) {
    mHud->RenderTrails(g);
}

} // namespace Ember
