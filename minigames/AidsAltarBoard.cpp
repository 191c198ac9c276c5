/*
 * Lets the player drag numbered signs from place to place until the ring is in order. mRing holds
 * the state of the puzzle, that is which sign is at which place, while mSigns points to the drawn
 * objects. A move changes mRing at once, and Update then brings the objects after it through
 * UpdateSigns. A press on a sign arms mDragPlace, a move made by dragging uses it up, and a
 * release clears it.
 */
#include "minigames/AidsAltarBoard.h"

#include "framework/TwisterRandom.h"
#include "game/BoardShell.h"
#include "game/GameUtil.h"
#include "game/UserProfile.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

namespace Ember {

namespace {

const char kAltarImages[] = "images/ep_5/aids_altar_minigame/";
const char kAltarSounds[] = "sounds/ep_5/aids_altar_minigame/";
constexpr int kSignLayer = 10;
constexpr float kSignOneFade = 2.5f;

} // namespace

CAidsAltarBoard::CAidsAltarBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)) {
    // Entering is what lets Tiresias appear later, solved or not.
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser()) profile->SetFlag("need_enable_tiresiy", "yes");
    for (int sign = 1; sign <= AltarRing::kRingPlaces; ++sign) {
        const AltarRing::Place& place = mRing.GetPlace(sign - 1);
        auto object = std::make_unique<CDrawableObject>(kAltarImages + ("sign_" + std::to_string(sign)));
        object->SetPosition(place.x, place.y);
        object->SetAngle(-place.angle);
        object->SetRenderQueue(kSignLayer);
        if (sign == 1) object->Hide(0.0f);
        // The object itself is handed over to AddObject below; mSigns keeps a plain pointer under
        // the sign's number, so slot 0 stays null.
        mSigns[static_cast<size_t>(sign)] = object.get();
        AddObject(object.release());
    }
    mRing.Shuffle(RandomInt);
    // The shuffle changed only mRing, so the objects are now put at their new places without a
    // slide.
    UpdateSigns(false);
}

CDrawableObject* CAidsAltarBoard::GetSignObject(int sign) const {
    // Numbers outside the range give null, by which UpdateSigns passes over a place whose sign
    // number has no object.
    return sign >= 1 && sign <= AltarRing::kRingPlaces ? mSigns[static_cast<size_t>(sign)] : nullptr;
}

void CAidsAltarBoard::UpdateSigns(bool animate) {
    for (int index = 0; index < AltarRing::kPlaceCount; ++index) {
        const AltarRing::Place& place = mRing.GetPlace(index);
        CDrawableObject* sign = GetSignObject(place.sign);
        if (sign == nullptr) continue;
        const AltarRing::Pose pose = AltarRing::StepSign({sign->GetAngle(), sign->GetPosition()}, place, animate);
        sign->SetAngle(pose.angle);
        sign->SetPosition(pose.position.x, pose.position.y);
    }
}

void CAidsAltarBoard::MouseDown(int x, int y, int clickCount) {
    if (mFrame.mSolved) return;
    CDrawableObject* object = ObjectAt(x, y, false);
    if (object == nullptr || object->GetName().find("sign_") == std::string::npos) return;
    for (int index = 0; index < AltarRing::kPlaceCount; ++index) {
        // The object is matched against the sign at each place, because a drag needs the place and
        // not the sign's number.
        if (GetSignObject(mRing.GetPlace(index).sign) != object) continue;
        mDragPlace = index;
        mDragStartX = static_cast<float>(x);
        mDragStartY = static_cast<float>(y);
        return;
    }
}

void CAidsAltarBoard::MouseDrag(int x, int y) {
    if (mFrame.mSolved || mDragPlace < 0) return;
    const int target =
        mRing.DragTarget(mDragPlace, static_cast<float>(x) - mDragStartX, static_cast<float>(y) - mDragStartY);
    // Towards no free neighbour the drag stays armed, so turning it still moves the sign.
    if (target < 0) return;
    mRing.Move(mDragPlace, target);
    // One press moves a sign once; the next move needs a new press.
    mDragPlace = -1;
    PlayOnce(kAltarSounds + std::string(RandomInt(100) >= 50 ? "stone_move_2" : "stone_move_1"));
    // Judged on mRing, so the game can be won while the sign's object is still on its way.
    if (mRing.IsWon()) {
        mFrame.Solve();
        ShowSignOne();
    }
}

void CAidsAltarBoard::MouseUp(int x, int y) {
    mDragPlace = -1;
}

void CAidsAltarBoard::ShowSignOne() {
    CDrawableObject* one = GetSignObject(1);
    if (one == nullptr) return;
    one->Show();
    one->FadeIn(kSignOneFade, 0.0f, true);
    one->SetAngle(NormalizeAngle(180.0f));
    const CVector2 bottom = AltarRing::RingPoint(180.0f);
    one->SetPosition(bottom.x, bottom.y);
}

void CAidsAltarBoard::SkipPuzzle() {
    mFrame.Solve();
    mDragPlace = -1;
    // The ring is laid out first, since UpdateSigns reads the places from it.
    mRing.LayOutSolved();
    UpdateSigns(false);
    ShowSignOne();
}

void CAidsAltarBoard::Update() {
    if (!UpdateFrameBase()) return;
    UpdateSigns(true);
    UpdateSkipCountdown();
    UpdateHelp();
    UpdateCompletion();
}

} // namespace Ember
