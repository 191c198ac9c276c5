/*
 * Carries one item to a target point: the owner calls Update once per step, and Draw to show it.
 * Update refreshes the target from the toolbar slot, spends the delay, plays the start animation
 * of phase 0, and from phase 1 on hands each step to Fly, whose true result means arrival. A
 * constructor sets either the object or the image, and the later steps branch on which pointer is
 * not null. Both are borrowed and must stay valid while the flight runs.
 */
#include "scene/board/ItemFlight.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "framework/Transform.h"
#include "game/GameUtil.h"
#include "game/StartupData.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"
#include "scene/animation/MeshAnimation.h"

#include <algorithm>
#include <tuple>

namespace Ember {

namespace {

const char* const kCollectAnimation = "data/animations/collect.anm";
const char* const kWrongUseAnimation = "data/animations/wrong_use.anm";

float Distance(const CVector2& a, float x, float y) {
    return (CVector2(x, y) - a).GetLength();
}

} // namespace

ItemFlight::ItemFlight(CDrawableObject* object, float targetX, float targetY, float delay, bool disableObject,
                       bool takeItem)
    : disableObject(disableObject), takeItem(takeItem), targetX(targetX), targetY(targetY), object(object),
      delay(delay) {
    const CVector2 start = object->GetPosition();
    startX = imageX = start.x;
    startY = imageY = start.y;
    totalDistance = Distance(start, targetX, targetY);
    itemName = FindItemNameByPart(object->GetName());
    // With a delay the start is left to Update, which makes this call in the step where the delay
    // runs out.
    if (delay <= 0) StartObjectAnimation();
}

ItemFlight::ItemFlight(EmberImage* image, float startX, float startY, float targetX, float targetY,
                       float delay, bool disableObject, bool takeItem)
    : disableObject(disableObject), takeItem(takeItem), startX(startX), startY(startY), targetX(targetX),
      targetY(targetY), phase(1), image(image), imageX(startX), imageY(startY), delay(delay) {
    totalDistance = Distance(CVector2(startX, startY), targetX, targetY);
    if (!takeItem) {
        // An item that only goes back shakes first.
        wrongUseAnimation = std::make_unique<CMeshAnimation>(kWrongUseAnimation);
        wrongUseAnimation->SetLooped(false);
        // The initialiser list chose phase 1, which flies at once; only the shake needs phase 0.
        phase = 0;
    }
}

ItemFlight::~ItemFlight() = default;

void ItemFlight::StartObjectAnimation() {
    object->SetAnimation(kCollectAnimation, false, true);
    object->SetHitTestable(false);
    object->SetDrawnByOwner(true);
}

bool ItemFlight::Update() {
    // Runs before the delay and phase checks, so the target is current even while the flight
    // waits. The total distance stays as measured at construction.
    if (slotIndex != -1) {
        // Follows its slot while the toolbar scrolls; slots past the last one aim at the last one.
        if (CBaseBoard* board = CurrentBoard()) {
            const CVector2 slot =
                board->GetToolbarSlotPosition(std::min(slotIndex, CBaseBoard::kToolbarSlotCount - 1));
            targetX = slot.x;
            targetY = slot.y;
        }
    }
    if (delay > 0) {
        delay -= gFrameTime;
        if (delay <= 0 && object != nullptr) StartObjectAnimation();
        return false;
    }
    if (phase == 0 && object != nullptr) {
        CMeshAnimation* animation = object->GetAnimation();
        // No animation counts as a finished one, so such an object goes on to the flight.
        if (animation != nullptr && !object->IsAnimationFinished()) return false;
        // Any other animation keeps the pose it ended in; the collect animation is let go.
        if (animation != nullptr && !PathsEqual(animation->GetPath(), kCollectAnimation))
            object->FreezeAnimationPose();
        phase = 1;
        return false;
    }
    if (phase == 0 && image != nullptr) {
        if (wrongUseAnimation) {
            wrongUseAnimation->Advance();
            if (!wrongUseAnimation->IsFinished()) return false;
            // Without the animation Draw falls back to scale 1, angle 0 and no offset, so no shake
            // pose carries over into the flight.
            wrongUseAnimation.reset();
        }
        phase = 1;
        return false;
    }
    return Fly();
}

float ItemFlight::RemainingShare(const CVector2& from) const {
    // A flight that starts on its target has no way to go; it shows at its faintest.
    if (totalDistance <= 0.0f) return 0.0f;
    return Distance(from, targetX, targetY) / totalDistance;
}

bool ItemFlight::Fly() {
    // A step of 0.01 s adds 12 * 0.01 = 0.12, so the tenth step of a flight has a speed of 1.2
    // pixels per update.
    speed += acceleration * gFrameTime;
    if (object != nullptr) {
        CVector2 position = object->GetPosition();
        object->SetAlpha((RemainingShare(position) + 0.3f) * 255.0f);
        if (MovePointTowards(&position, targetX, targetY, speed)) {
            object->Hide(0.0f);
            return true;
        }
        object->SetPosition(position.x, position.y);
        return false;
    }
    if (image != nullptr) {
        CVector2 position(imageX, imageY);
        // The added 0.3 keeps the image opaque until the share falls below 0.7, and visible at the
        // target. At the start the sum is 1.3, hence the clamp; a share of 0.2 gives 0.5, which
        // Draw turns into alpha 127.
        alphaFactor = Clamp(RemainingShare(position) + 0.3f, 0.0f, 1.0f);
        const bool arrived = MovePointTowards(&position, targetX, targetY, speed);
        imageX = position.x;
        imageY = position.y;
        return arrived;
    }
    // With neither an object nor an image there is nothing to move, so the flight counts as
    // arrived.
    return true;
}

void ItemFlight::Draw(Graphics& g) {
    // During the delay the object is not yet marked as drawn by its owner, so the board's layer
    // pass still shows it.
    if (delay > 0) return;
    if (object != nullptr) {
        object->DrawNow(g);
        return;
    }
    if (image == nullptr) return;
    g.SetColorizeImages(true);
    g.SetColor(Color{255, 255, 255, static_cast<int>(alphaFactor * 255.0f)});
    // The image position is used as it stands, without the translation the caller had set; the
    // caller's values are put back at the end.
    const float savedX = g.transX;
    const float savedY = g.transY;
    g.transX = 0.0f;
    g.transY = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f, angle = 0.0f, offsetX = 0.0f, offsetY = 0.0f;
    if (wrongUseAnimation) {
        std::tie(scaleX, scaleY) = wrongUseAnimation->GetScale();
        angle = wrongUseAnimation->GetAngle();
        std::tie(offsetX, offsetY) = wrongUseAnimation->GetPosition();
    }
    Transform transform;
    transform.Scale(scaleX, scaleY);
    transform.RotateDeg(angle);
    transform.Translate(imageX + offsetX, imageY + offsetY);
    g.SetImageFiltering(true);
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.DrawImageTransform(image, transform, 0.0f, 0.0f);
    g.SetColorizeImages(false);
    g.transX = savedX;
    g.transY = savedY;
}

std::string ItemFlight::GetName() const {
    if (object != nullptr) return object->GetName();
    if (image != nullptr) return GetFileName(WideToNarrow(image->GetColorFileName()), true);
    return {};
}

} // namespace Ember
