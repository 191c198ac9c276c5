/*
 * Flies a found object from its place in the scene to its target, with a trail of particles behind
 * it. Both constructors end in Start, which sets up the collecting animation, the trail and the
 * final size. Update then goes through three states: waiting for the animation, flying with
 * growing speed, and fading out, after which it returns true. The owner must call Draw meanwhile,
 * as the object is marked as drawn by its owner.
 */
#include "scenes/FoundObjectFlight.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "game/GameUtil.h"
#include "game/Vector2.h"
#include "media/EmberImage.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/DrawableObject.h"
#include "scene/particles/MP_Emitter.h"

#include <cmath>

namespace Ember {

namespace {
const char* const kCollectAnimation = "data/animations/collect.anm";
const char* const kTrailEmitter = "ho_particles";
// A found object shrinks on its way until it is no larger than this on its line.
constexpr float kLineObjectSize = 50.0f;
constexpr float kAcceleration = 7.0f;
// Taken from an alpha of 0 to 1 on each update, so a full fade lasts 67 updates.
constexpr float kFadeStep = 0.015f;
} // namespace

FoundObjectFlight::FoundObjectFlight(CBaseBoard& board, CDrawableObject* object, float targetX, float targetY)
    : mBoard(board), mTargetX(targetX), mTargetY(targetY), mObject(object) {
    const CVector2 position = object->GetPosition();
    mX = mStartX = position.x;
    mY = mStartY = position.y;
    Start(object->GetCellWidth(), object->GetCellHeight());
}

FoundObjectFlight::FoundObjectFlight(CBaseBoard& board, const std::string& imagePath, EmberImage* image,
                                     float x, float y, float targetX, float targetY)
    : mBoard(board), mX(x), mY(y), mStartX(x), mStartY(y), mTargetX(targetX), mTargetY(targetY) {
    // There is no scene object to pick up here, so one is made from the image path and put on the
    // board, at its start position, before the flight takes hold of it.
    auto* object = new CDrawableObject(imagePath);
    object->SetPosition(x, y);
    board.AddObject(object);
    mObject = object;
    Start(image != nullptr ? image->GetWidth() : 0, image != nullptr ? image->GetHeight() : 0);
}

// Needs mObject and the start and target points in place. The object stops taking hits, so it
// cannot be picked again in flight.
void FoundObjectFlight::Start(int width, int height) {
    mObject->SetAnimation(kCollectAnimation, false, true);
    mObject->SetHitTestable(false);
    mObject->SetDrawnByOwner(true);
    mDistance = std::hypot(mTargetX - mStartX, mTargetY - mStartY);
    mEmitter = mBoard.StartParticles(mStartX, mStartY, kTrailEmitter, true);
    // The flight goes on without a trail, which is why the emitter is tested before each use.
    if (mEmitter == nullptr) LogLine("ERROR : no emitter \"ho_particles\" for a found object's trail");
    // The longer side counts: an object of 100 by 60 ends at 50 / 100 = 0.5 of its size. One of 50
    // or less, or a null image with its size of 0, leaves mEndScale as it was.
    const float size = static_cast<float>(width > height ? width : height);
    if (size > kLineObjectSize) mEndScale = kLineObjectSize / size;
}

bool FoundObjectFlight::Update() {
    bool done = false;
    // The flight begins in the same update in which the animation is found finished.
    if (mState == 0 && (mObject == nullptr || mObject->IsAnimationFinished())) mState = 1;
    if (mState == 1) {
        mSpeed += gFrameTime * kAcceleration;
        CVector2 position(mX, mY);
        if (MovePointTowards(&position, mTargetX, mTargetY, mSpeed)) {
            mState = 2;
            if (mEmitter != nullptr) mEmitter->SetState(2);
        } else if (mObject != nullptr) {
            const float remaining = std::hypot(mTargetX - position.x, mTargetY - position.y);
            // The scale follows the distance left: with an end scale of 0.5, halfway gives 0.5 +
            // 0.5 * 0.5 = 0.75. The test on mDistance avoids a division by zero when start and
            // target coincide.
            mScale = mEndScale + (mDistance > 0 ? remaining / mDistance : 0.0f) * (1.0f - mEndScale);
            mObject->SetPosition(position.x, position.y);
            mObject->SetScale(mScale);
        }
        mX = position.x;
        mY = position.y;
    } else if (mState == 2) {
        mAlpha = Clamp(mAlpha - kFadeStep, 0.0f, 1.0f);
        if (mObject != nullptr) mObject->SetAlpha(mAlpha * 255.0f);
        if (mAlpha <= 0) {
            if (mObject != nullptr) mObject->Hide(0);
            // Its last particles die out in the board's own overlay.
            if (mEmitter != nullptr) mBoard.SetParticlesDrawnByOwner(mEmitter, false);
            done = true;
        }
    }
    // The trail follows the object until the emitter has been handed back to the board.
    if (!done && mEmitter != nullptr) mEmitter->SetPosition(MP_POSITION{mX, mY, 0.0f});
    return done;
}

// The trail is rendered after the object and so lies over it.
void FoundObjectFlight::Draw(Graphics& g) {
    if (mObject != nullptr) mObject->DrawNow(g);
    if (mEmitter != nullptr) mEmitter->Render(1.0f);
}

} // namespace Ember
