/*
 * Runs one caption of a cut scene step by step. Update advances the phrase's clock only while the
 * phrase is current, and that clock decides how much text is typed, whether the head talks and
 * whether the phrase is over. Skip works by setting the same clock and KeepReadable by lengthening
 * the hold time, so both take effect through the next Update. Scene objects are looked up on the
 * board by name, and a name that is not there just leaves its effect out.
 */
#include "scenes/CutScenePhrase.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "game/BoardShell.h"
#include "game/GameUtil.h"
#include "game/Typewriter.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"
#include "scene/board/DrawableObject.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/SceneGlobals.h"
#include "scenes/CutSceneBoard.h"

namespace Ember {

namespace {

// Added or taken once per update and not scaled by the frame time: a full fade from 0 to 255 takes
// 73 updates.
constexpr float kAlphaStep = 3.5f;
// The caption starts to type this long after its phrase comes up.
constexpr float kTextStartDelay = 1.0f;
// A caption typed whole stays up at least this long, and this much longer for each character.
constexpr float kReadTime = 1.5f;
constexpr float kReadTimePerCharacter = 0.06f;

} // namespace

// A phrase that is not current keeps its clock, stills its head and fades out. With a textDuration
// of 5, an elapsed time of 3.5 gives (3.5 - 1) / 5, so half the text is typed. During the first
// second the share is negative.
bool CutScenePhrase::Update(bool isCurrent) {
    if (isCurrent) {
        alpha += kAlphaStep;
        elapsed += gFrameTime;
        const float typing = elapsed - kTextStartDelay;
        // An empty text is all there before its first second and whole after it.
        if (textDuration > 0.0f)
            typewriterProgress = Min(typing / textDuration, 1.0f);
        else
            typewriterProgress = typing > 0.0f ? 1.0f : 0.0f;
        if (elapsed > kTextStartDelay) {
            if (typewriterProgress < 1.0f)
                StartTalking();
            else
                StopTalking();
        }
        // The name is cleared once used, or the camera animation would start again on every
        // update. Without a board it is kept.
        if (!cameraAnimation.empty() && board != nullptr) {
            board->StartCameraAnimation(cameraAnimation);
            cameraAnimation.clear();
        }
        // Done once per phrase; a second pass would restart the fades and add the same objects to
        // the fading lists again.
        if (!started) {
            started = true;
            ApplyObjectChanges();
        }
    } else {
        StopTalking();
        alpha -= kAlphaStep;
    }
    alpha = Clamp(alpha, 0.0f, 255.0f);

    const bool finished = showTime + holdTime < elapsed;
    // The lists hold bare pointers to objects that belong to the board, so each is checked with
    // HasObject before it is touched.
    if (finished && board != nullptr) {
        // Fades still waiting for their delay start at once.
        for (const auto* list : {&fadingIn, &fadingOut})
            for (CDrawableObject* object : *list)
                if (board->HasObject(object)) object->SetFadeDelays(0.0f, 0.0f);
    }
    return finished;
}

// Enabling runs before disabling, so for an object named in both lists the hiding call comes last.
void CutScenePhrase::ApplyObjectChanges() {
    if (board == nullptr) return;
    for (const PhraseObjectChange& change : objectsToEnable) {
        CDrawableObject* object = board->FindObject(change.name);
        if (object == nullptr) continue;
        if (change.name == "athena_scroll") TakeScroll();
        if (change.smooth) {
            // The alpha is zeroed after Show and before FadeIn so that the object rises from
            // nothing. At the default speed of 3 that takes 85 updates.
            fadingIn.push_back(object);
            object->Show();
            object->SetAlpha(0.0f);
            object->FadeIn(change.speed, change.delay, true);
        } else {
            object->Show();
        }
    }
    for (const PhraseObjectChange& change : objectsToDisable) {
        CDrawableObject* object = board->FindObject(change.name);
        if (object == nullptr) continue;
        if (change.smooth) {
            fadingOut.push_back(object);
            object->FadeOut(change.speed, change.delay, true);
        } else {
            object->Hide(0.0f);
        }
    }
}

// Uses the board without testing it: ApplyObjectChanges, the caller, has already returned when
// there is none.
void CutScenePhrase::TakeScroll() {
    static const char* const kTakers[][2] = {
        {"kaldori_band", "data/animations/ep_1/dialog_with_athena/kaldori_band_take_scroll.anm"},
        {"kaldori_hair", "data/animations/ep_1/dialog_with_athena/kaldori_hair_take_scroll.anm"},
        {"kaldori_hand", "data/animations/ep_1/dialog_with_athena/kaldori_hand_take_scroll.anm"},
        {"kaldori", "data/animations/ep_1/dialog_with_athena/kaldori_take_scroll.anm"},
    };
    for (const auto& [name, path] : kTakers)
        if (CDrawableObject* object = board->FindObject(name)) object->PlayAnimation(path, true, true, true);
    if (CDrawableObject* mouth = board->FindObject("kaldora_mouth")) mouth->Hide(0.0f);
    GetWorldHost().PlaySound("sounds/ep_1/greeks_camp/wind", false, 100, false);
}

// With a textDuration of 5, a click at 2 seconds moves the clock to 6, and the next Update finds
// (6 - 1) / 5 = 1, the whole text. The icon jumps to full alpha on the same click.
void CutScenePhrase::Skip() {
    if (!skipByMouse) return;
    if (alpha < 255.0f) alpha = 255.0f;
    if (elapsed >= textDuration) {
        elapsed = textDuration + holdTime;
    } else if (!skippedOnce) {
        // The whole text at once.
        elapsed = textDuration + kTextStartDelay;
        skippedOnce = true;
    } else {
        elapsed = textDuration + holdTime;
    }
}

// Reads text, textDuration and showTime, so these must be set before the call. For 50 characters,
// a textDuration of 5 and a showTime of 5, typing ends at 6 and reading takes 1.5 + 3 = 4.5, so
// holdTime becomes at least 5.5 and the phrase lasts 10.5 seconds. A longer holdTime is kept.
void CutScenePhrase::KeepReadable() {
    if (text.empty()) return;
    const float typed = kTextStartDelay + textDuration;
    const float read = kReadTime + kReadTimePerCharacter * static_cast<float>(text.size());
    holdTime = Max(holdTime, typed + read - showTime);
}

// Update calls this on every step of the typing; the talking flag, set before the lookup, lets
// only the first call through, even when the head is not found.
void CutScenePhrase::StartTalking() {
    if (talkingHead.empty() || talking) return;
    talking = true;
    CDrawableObject* head = board != nullptr ? board->FindObject(talkingHead) : nullptr;
    if (head == nullptr) return;
    CMeshAnimation* current = head->GetAnimation();
    // Without a talking animation of its own, the phrase loops whatever the head is already
    // playing.
    if (talkingHeadAnimation.empty()) {
        if (current != nullptr) {
            current->SetLooped(true);
            current->SetRemoveWhenDone(false);
        }
        return;
    }
    // A head without a pose of its own does not talk.
    if (current == nullptr || PathsEqual(current->GetPath(), talkingHeadAnimation)) return;
    // The frame is carried over so that the talking animation picks up where the head's previous
    // one was. The animation is fetched again because PlayAnimation has changed it.
    const float frame = current->GetFrame();
    head->PlayAnimation(talkingHeadAnimation, true, true, true);
    if (CMeshAnimation* talk = head->GetAnimation()) talk->SetFrame(frame);
    talkAnimationStarted = true;
}

void CutScenePhrase::StopTalking() {
    if (talkingHead.empty() || !talking) return;
    talking = false;
    CDrawableObject* head = board != nullptr ? board->FindObject(talkingHead) : nullptr;
    CMeshAnimation* current = head != nullptr ? head->GetAnimation() : nullptr;
    if (current == nullptr) return;
    if (talkingHeadAnimation.empty()) {
        // It plays to its end and holds there.
        current->SetLooped(false);
        // The animation must stay on the head after its end, or there would be no last frame to
        // hold.
        current->SetRemoveWhenDone(false);
    } else if (talkAnimationStarted && PathsEqual(current->GetPath(), talkingHeadAnimation)) {
        // It finishes its cycle and the head's own animation goes on.
        current->SetLooped(false);
    }
}

void CutScenePhrase::Draw(Graphics& g) {
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColor(Color::FromRGB(255, 255, 255));
    // The text gets its progress as a percentage and takes no account of alpha, which fades only
    // the icon.
    DrawTypewriterText(&g, text, 120.0f, 693.0f, 23.0f, 870.0f, GetBoardShell().GetFont(kCutSceneFont),
                       typewriterProgress * 100.0f);
    DrawIcon(g);
}

void CutScenePhrase::DrawIcon(Graphics& g) {
    if (icon == nullptr) return;
    g.SetColorizeImages(true);
    g.SetColor(Color{255, 255, 255, static_cast<int>(alpha)});
    g.DrawImage(icon, 10, 672);
    // Switched off again so that images drawn later are not tinted with the icon's alpha.
    g.SetColorizeImages(false);
}

} // namespace Ember
