// A scene object's update: its delays, moves, blinks, animations, fades and cell runs.
#include "scene/board/DrawableObject.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/LogOnce.h"
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "framework/Transform.h"
#include "framework/TwisterRandom.h"
#include "game/BoardShell.h"
#include "game/DataPath.h"
#include "game/GameUtil.h"
#include "game/HitMask.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "media/EmberImage.h"
#include "scene/animation/AnimationCache.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/ImageCells.h"
#include "scene/board/ObjectList.h"
#include "scene/board/SceneGlobals.h"
#include "scene/particles/MP_Emitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Ember {

namespace {

// The objects an animation or a cell run names for its end are shown and hidden, once.
void RunEndLists(std::vector<std::string>& shownAtEnd, std::vector<std::string>& hiddenAtEnd,
                 bool stopLevers) {
    // Without a current board nothing is shown or hidden, yet the lists are still emptied.
    if (CBaseBoard* board = CurrentBoard()) {
        for (const std::string& shown : shownAtEnd)
            board->ShowObject(shown, false, true);
        for (const std::string& gone : hiddenAtEnd) {
            // At the end of a cell run a pressed lever stays where it is instead of vanishing.
            if (stopLevers && (gone == "lever_pressing" || gone == "vint_pressing")) {
                if (CDrawableObject* lever = board->FindObject(gone)) lever->SetCellLoop(false);
            } else {
                board->HideObjects(gone, false, 0.0f);
            }
        }
    }
    // Emptying the lists is what makes them run once, as CellRunEnded can be reached again after
    // the same run.
    shownAtEnd.clear();
    hiddenAtEnd.clear();
}

} // namespace

// The order matters: delays can stop everything after them, and the drawing alpha is worked out
// only once the animation and the fades have moved on. Draw then uses the values left here.
void CDrawableObject::Update(bool highlighted) {
    if (hidden) {
        UpdateWhileHidden();
        return;
    }
    if (WaitsForDelays()) return;
    UpdateMove();
    // A glow with no time left to count keeps its target; only a running time that expires sends
    // it back to 0.
    if (glowTimeLeft > 0.0f) {
        glowTimeLeft -= gFrameTime;
        if (glowTimeLeft <= 0.0f) glowTarget = 0.0f;
    }
    MoveTowards(&glow, glowTarget, 0.03f);
    previousAlpha -= crossFadeStep;
    // This test must come before the clamp, after which the value can no longer be negative. From
    // 255 in steps of 50 it reads 5 after five updates and -45 after the sixth, when the picture
    // is dropped.
    if (previousAlpha < 0) {
        previousImage = nullptr;
        previousName.clear();
    }
    previousAlpha = Clamp(previousAlpha, 0.0f, 255.0f);
    if (angle != targetAngle) RotateTowards(&angle, targetAngle, 6.28f);
    // Once an animation running backwards has finished, it is let go, and DrawCells can again draw
    // the opened and closed pictures as separate layers.
    if (!openedAnimationPath.empty() && animation && animation->IsFinished() && animation->GetDirection() < 0)
        animation.reset();

    UpdateBlink();
    if (pendingImageChange) {
        pendingImageChange->delay -= gFrameTime;
        if (pendingImageChange->delay <= 0) {
            // The change is moved into a local first, so the member is already empty while
            // ChangeImage runs and whatever that call may store there is not lost.
            const std::unique_ptr<PendingImageChange> change = std::move(pendingImageChange);
            ChangeImage(change->imageName, 0.0f, change->crossFade);
        }
    }

    // At most one of the two highlights rises at a time, while the other falls. A full rise from 0
    // to 255 takes 26 updates, whatever the frame time.
    overAlpha += (highlighted && !opened && !fadingOut && !fadingIn) ? 10.0f : -10.0f;
    openedOverAlpha += (highlighted && opened && !fadingOut) ? 10.0f : -10.0f;
    overAlpha = Clamp(overAlpha, 0.0f, 255.0f);
    openedOverAlpha = Clamp(openedOverAlpha, 0.0f, 255.0f);

    UpdateScale();
    UpdateAnimations();
    UpdateFades();
    // The animation's alpha is a factor on the object's own: 0.5 with an alpha of 200 gives 100.
    // Without an animation, the state the object is in picks which of the two alphas counts.
    if (animation)
        color.alpha = SaturatedInt(animation->GetAlpha() * alpha);
    else
        color.alpha = SaturatedInt(opened ? openedAlpha : alpha);

    // Undoes the state 0 that UpdateWhileHidden sets, so the emitter starts again once the object
    // is visible.
    if (emitter != nullptr && emitterFollowsVisibility && emitter->GetState() == 0) emitter->SetState(1);

    UpdateScroll();
    if (CellCount(image) > 1) UpdateCells();
}

// A hidden object's emitter fades and stops; a reappearing object comes back at a random place.
void CDrawableObject::UpdateWhileHidden() {
    // Three per update takes a full alpha of 255 to 0 in 85 updates; Draw renders the hidden
    // emitter with this value.
    if (emitter != nullptr && alpha > 0) {
        alpha = std::max(alpha - 3.0f, 0.0f);
        color.alpha = SaturatedInt(alpha);
    }
    if (emitter != nullptr && emitterFollowsVisibility) emitter->SetState(0);
    hiddenTime += gFrameTime;
    // An interval of zero or less leaves the object hidden until something else shows it.
    if (reappearInterval > 0 && reappearInterval <= hiddenTime) {
        hiddenTime = 0.0f;
        reappearInterval = 10.0f + RandomFloat(10.0f);
        Show();
        SetAlpha(255.0f);
        // Without looping and with the hide flag set, the cells run once and CellRunEnded hides
        // the object again. Time then counts up towards the newly drawn interval, and the cycle
        // repeats.
        cellLoop = false;
        cellIndex = 0.0f;
        hideWhenAnimationEnds = true;
        const float x = 510.0f + RandomFloat(450.0f);
        const float y = 250.0f + RandomFloat(120.0f);
        centreX = x;
        centreY = y;
    }
}

// True while an appear, update or hide delay holds the object; a hide delay that runs out hides it.
bool CDrawableObject::WaitsForDelays() {
    // The delays run one after another, not side by side: the update delay starts only after the
    // appear delay is used up. With a frame time of 0.25, a delay of 0.5 holds the object for two
    // updates.
    if (appearDelay > 0) {
        appearDelay -= gFrameTime;
        return true;
    }
    if (updateDelay > 0) {
        updateDelay -= gFrameTime;
        return true;
    }
    // While this delay counts down the rest of the update still runs; only the update in which it
    // expires stops there, with the object hidden.
    if (hideDelay > 0) {
        hideDelay -= gFrameTime;
        if (hideDelay <= 0) {
            hidden = true;
            return true;
        }
    }
    return false;
}

// The move has its own delay, which holds back only the move. On arrival both targets are set to
// 0.
void CDrawableObject::UpdateMove() {
    if (IsMoving()) {
        if (moveDelay > 0) {
            moveDelay -= gFrameTime;
        } else {
            const auto [px, py] = GetPosition();
            CVector2 p{px, py};
            if (MovePointTowards(&p, moveTargetX, moveTargetY, moveSpeed)) moveTargetX = moveTargetY = 0.0f;
            centreX = p.x;
            centreY = p.y;
        }
    }
}

// One blink rises to blinkMax, holds, falls to 0 and pauses. A blinkCount of 2 gives two such
// rounds: the first leaves 1 and starts again, the second leaves 0 and stops.
void CDrawableObject::UpdateBlink() {
    if (blinkRising) {
        blinkLevel += 3.0f;
        // During the hold the level still gains 3 on each update and the clamp at the end pulls it
        // back, so this test stays true and the hold time adds up.
        if (blinkLevel >= blinkMax) blinkHold += gFrameTime;
        if (blinkHold > 0.15f) {
            blinkRising = false;
            blinkFalling = true;
        }
    }
    if (blinkFalling && !blinkRising) blinkLevel -= 3.0f;
    if (blinkFalling && blinkLevel <= 0) {
        blinkPause += gFrameTime;
        if (blinkPause >= 0.25f) {
            --blinkCount;
            blinkFalling = false;
            if (blinkCount > 0) {
                // Both timers must be cleared for the next round, or its hold and pause would be
                // cut short by the time already counted.
                blinkPause = 0.0f;
                blinkHold = 0.0f;
                blinkRising = true;
            }
        }
    }
    if (blinkRising || blinkFalling || blinkLevel != 0.0f) blinkLevel = Clamp(blinkLevel, 0.0f, blinkMax);
}

void CDrawableObject::UpdateScale() {
    // A target of -1 on either axis means there is none, so scaling to exactly -1 cannot be asked
    // for this way.
    if (targetScaleX != -1.0f && targetScaleY != -1.0f) {
        if (scaleDelay > 0) {
            scaleDelay -= gFrameTime;
        } else {
            CVector2 s{scaleX, scaleY};
            // Both axes move as one point with one speed, so a single arrival clears both targets.
            const bool arrived = MovePointTowards(&s, targetScaleX, targetScaleY, scaleSpeed);
            scaleX = s.x;
            scaleY = s.y;
            if (arrived) targetScaleX = targetScaleY = -1.0f;
        }
    }
}

// The object's animation advances and follows it; a finished one hands over to the next one asked
// for or queued. The overlay animation advances too.
void CDrawableObject::UpdateAnimations() {
    if (animation) {
        animation->Advance();
        // The anchor follows the object's position on each update, after the move has been made.
        // Camera zoom is not part of it; DrawMesh adds that when drawing.
        const auto [x, y] = GetDrawPosition(false);
        animation->SetAnchor(x, y);
        if (animation->IsFinished() && hideWhenAnimationEnds) {
            Hide(0.0f);
            hideWhenAnimationEnds = false;
        }
        // An animation that does not remove itself stays in place when finished, which also keeps
        // the queue waiting and the end lists from running here.
        if (animation->RemovesWhenDone() && animation->IsFinished()) {
            animation.reset();
            if (!nextAnimationPath.empty()) {
                // The path is taken out before SetAnimation runs, so the call works on a string of
                // its own. The clear is needed because a moved-from string holds an unspecified
                // value, not surely an empty one.
                const std::string next = std::move(nextAnimationPath);
                nextAnimationPath.clear();
                SetAnimation(next, nextAnimationLooped, animationTransforms);
            } else if (!animationQueue.empty()) {
                // A copy is needed: erasing the element would leave a reference to it dangling
                // while its path is still in use.
                const QueuedAnimation front = animationQueue.front();
                animationQueue.erase(animationQueue.begin());
                PlayAnimation(front.path, front.looped, true, false);
            }
            // The end lists run after the follow-up animation has been started, so objects are
            // shown and hidden with the new one already in place.
            AnimationEnded();
        }
    } else if (!animationQueue.empty()) {
        const QueuedAnimation front = animationQueue.front();
        animationQueue.erase(animationQueue.begin());
        PlayAnimation(front.path, front.looped, true, false);
    }
    if (overlayAnimation) {
        overlayAnimation->Advance();
        if (overlayAnimation->RemovesWhenDone() && overlayAnimation->IsFinished()) overlayAnimation.reset();
    }
}

// Fades out and in can be chained, each follow-up flag being cleared as it is used, so one request
// does not bounce back and forth for ever.
void CDrawableObject::UpdateFades() {
    if (fadingOut) {
        if (fadeOutDelay > 0) {
            fadeOutDelay -= gFrameTime;
        } else {
            alpha = std::max(alpha - fadeOutStep, 0.0f);
            if (alpha <= 0) {
                // Reaching 0 either turns the fade round or hides the object.
                if (fadeInAfterFadeOut) {
                    FadeIn(fadeInStep, fadeInAfterFadeOutDelay, true);
                    fadeInAfterFadeOut = false;
                } else {
                    Hide(0.0f);
                }
            }
        }
    }
    if (fadingIn) {
        if (fadeInDelay > 0) {
            fadeInDelay -= gFrameTime;
        } else {
            alpha = std::min(alpha + fadeInStep, 255.0f);
            if (alpha >= 255) {
                fadingIn = false;
                if (fadeOutAfterFadeIn) {
                    fadeOutAfterFadeIn = false;
                    FadeOut(fadeOutStep, fadeOutAfterFadeInDelay, true);
                }
            }
        }
    } else if (opened) {
        // Opening swaps the two alphas by 6 per update, so a full change takes 43 updates. A
        // running fade in has priority, and the swap waits until it is over.
        alpha = std::max(alpha - 6.0f, 0.0f);
        openedAlpha = std::min(openedAlpha + 6.0f, 255.0f);
    } else if (openToggled) {
        // Only an object that has just been closed gets its alpha raised; for others a lower alpha
        // set from outside is kept. The flag also makes DrawCells draw the opened picture until
        // that has faded out.
        alpha = std::min(alpha + 6.0f, 255.0f);
        openedAlpha = std::max(openedAlpha - 6.0f, 0.0f);
        if (openedAlpha <= 0) openToggled = false;
    }
}

// Scrolling pictures wrap their offsets into 0..1 (above 0, up to 1 inclusive, from above; 0 up to
// below 1 from below). Whole turns are taken off at once: one at a time would never end for a
// speed so large that taking 1 off changes nothing.
void CDrawableObject::UpdateScroll() {
    if (scrollSpeedX == 0.0f && scrollSpeedY == 0.0f) return;
    // The pairs hold pointers to the offsets, so the wrapped values land in the members. From
    // above, 0.75 plus 0.5 becomes 0.25.
    for (auto [offset, speed] : {std::pair{&scrollX, scrollSpeedX}, std::pair{&scrollY, scrollSpeedY}}) {
        *offset += speed;
        if (*offset > 1.0f) {
            *offset = std::fmod(*offset, 1.0f);
            // An offset of 1 shows the same picture as 0 but is not zero, so Draw keeps to the
            // scrolled route instead of changing over for one frame.
            if (*offset == 0.0f) *offset = 1.0f;
        }
        if (*offset < 0.0f) {
            *offset = std::fmod(*offset, 1.0f);
            // fmod keeps the sign of its first argument: -0.25 stays -0.25 and becomes 0.75 here.
            if (*offset < 0.0f) *offset += 1.0f;
        }
    }
}

// With false, levers named in the list are hidden like anything else; only the end of a cell run
// spares them.
void CDrawableObject::AnimationEnded() {
    RunEndLists(showOnAnimationEnd, hideOnAnimationEnd, false);
}

void CDrawableObject::UpdateCells() {
    const int total = CellCount(image);
    // From the first run on, Draw filters the picture and no longer cuts its position to whole
    // pixels, unless an animation or the camera decides otherwise.
    forceFiltering = true;
    // The start delay applies on cell 0 only. The timer is reset on the other cells, so a looping
    // run rests at cell 0 on each round.
    if (static_cast<int>(cellIndex) != 0) {
        cellTime += cellSpeed * gFrameTime;
        cellStartTimer = 0.0f;
    } else if (cellStartTimer < cellStartDelay) {
        cellStartTimer += gFrameTime;
    } else {
        cellTime += cellSpeed * gFrameTime;
    }
    const float delay = FrameDelay(image);
    // A delay far below the update step (or a huge speed) would take countless steps: one update
    // goes at most once round the cells and drops the rest of the time.
    for (int steps = 0; cellTime >= delay; ++steps) {
        // With 4 cells, a delay of 0.25 and 1.6 of time, four steps leave 0.6, which is cut to
        // 0.1. An infinite time would give NaN in fmod, so it becomes 0.
        if (steps == total) {
            cellTime = std::isfinite(cellTime) ? std::fmod(cellTime, delay) : 0.0f;
            break;
        }
        cellTime -= delay;
        const int before = static_cast<int>(cellIndex);
        cellIndex += static_cast<float>(cellDirection);
        // Called before the index is wrapped, so the handler can receive the cell count or -1. It
        // is called on each step, so a cell passed within one update still gets its sound.
        if (static_cast<int>(cellIndex) != before) OnCellChanged(static_cast<int>(cellIndex));
        if (cellIndex >= static_cast<float>(total) || cellIndex < 0) {
            if (cellLoop) {
                // With 8 cells, a forward step from 7 gives 8 and wraps to 0; a backward step from
                // 0 gives -1 and wraps to 7.
                cellIndex += cellDirection == 1 ? -static_cast<float>(total) : static_cast<float>(total);
            } else {
                CellRunEnded(total);
            }
        }
    }
}

// A run that does not loop rests on its end cell, so later updates step off it and come here
// again. The pending change, the hide flag and the lists are each used up the first time.
void CDrawableObject::CellRunEnded(int total) {
    if (pendingImageChange && pendingImageChange->waitForCellsEnd) {
        const std::unique_ptr<PendingImageChange> change = std::move(pendingImageChange);
        ChangeImage(change->imageName, 0.0f, false);
        cellLoop = true;
    }
    if (hideWhenAnimationEnds) {
        Hide(0.0f);
        hideWhenAnimationEnds = false;
    }
    RunEndLists(showOnAnimationEnd, hideOnAnimationEnd, true);
    // The index has just left the sheet and is put back on the end cell: with 8 cells, 7 going
    // forward and 0 going backward.
    cellIndex = cellDirection == 1 ? static_cast<float>(total - 1) : 0.0f;
    cellsFinished = true;
}

// Only two objects, known by name, have sounds tied to their cells: one at cell 1 and one at cell
// 14, each picked at random from two. Renaming the objects or reordering their cells silences or
// misplaces them.
void CDrawableObject::OnCellChanged(int cell) {
    if (GetName() != "fish_jump_from_water_1" && GetName() != "fish_jump_from_water_2") return;
    if (cell == 1)
        PlayOnce(RandomInt(100) <= 50 ? "sounds/ep_2/riverside/fish_jump_start_2"
                                      : "sounds/ep_2/riverside/fish_jump_start_1");
    else if (cell == 14)
        PlayOnce(RandomInt(100) <= 50 ? "sounds/ep_2/riverside/fish_jump_end_2"
                                      : "sounds/ep_2/riverside/fish_jump_end_1");
}

} // namespace Ember
