/*
 * Turns clicks on mirror pictures into facings in a MirrorBeam and shows the traced path with
 * light objects. A click changes the beam first, then the picture, then the lights, since ShowBeam
 * reads the path already traced. ShowBeam also judges the puzzle and tells the frame when it is
 * solved, which stops further clicks. Objects are tied to mirrors by name alone: mirror_N_left or
 * mirror_N_right for a mirror, light_N_left or light_N_right for its light.
 */
#include "minigames/MirrorsBoard.h"

#include "game/BoardShell.h"
#include "game/UserProfile.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

#include <cstdlib>

namespace Ember {

namespace {

const char kTurnSound[] = "sounds/ep_3/mirrors_minigame/skrip1";
const char kStar[] = "star";
// A mirror's name up to its facing: "mirror_N_".
constexpr size_t kCutLength = 9;
constexpr float kCrossFadeStep = 25.0f;
constexpr float kLightFadeOut = 10.0f;
constexpr float kLightFadeIn = 5.5f;

std::string MirrorPrefix(int number) {
    return "mirror_" + std::to_string(number) + "_";
}

std::string LightName(int number, MirrorBeam::Facing facing) {
    return "light_" + std::to_string(number) + "_" + MirrorBeam::FacingWord(facing);
}

} // namespace

CMirrorsBoard::CMirrorsBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)) {
    // Entering is what the story needs; the puzzle itself leaves nothing more behind.
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser()) {
        profile->SetFlag("need_effects_on_altar", "yes");
        profile->CompleteTask(3736);
        profile->CompleteTask(3735);
    }
    // The scene's mirrors are looked up under their left names, before the next loop turns 1 to 7
    // to the right. The pointers are kept for SkipPuzzle, which then needs no search by a name
    // that depends on the facing.
    for (int number = 1; number <= MirrorBeam::kMirrorCount; ++number)
        mMirrorObjects[number - 1] = FindObject(MirrorPrefix(number) + "left");
    for (int number = 1; number < MirrorBeam::kFixedMirror; ++number)
        if (CDrawableObject* mirror = mMirrorObjects[number - 1])
            TurnPicture(*mirror, MirrorPrefix(number), mBeam.GetFacing(number), false);
    ShowBeam(false);
    if (CDrawableObject* star = FindObject(kStar)) star->Hide(0.0f);
}

void CMirrorsBoard::TurnPicture(CDrawableObject& mirror, const std::string& cutName, MirrorBeam::Facing facing,
                                bool crossFade) {
    if (crossFade) mirror.SetCrossFadeStep(kCrossFadeStep);
    mirror.ChangeImage(cutName + MirrorBeam::FacingWord(facing), 0.0f, crossFade);
}

// Every light is first faded out and then those of the new path are faded in. The order matters
// for a light on both paths: its fade-in has to come last for it to stay on.
void CMirrorsBoard::ShowBeam(bool slow) {
    for (int number = 1; number <= MirrorBeam::kMirrorCount; ++number) {
        for (MirrorBeam::Facing facing : {MirrorBeam::Facing::Left, MirrorBeam::Facing::Right}) {
            // Mirror 8 has no right light.
            if (number == MirrorBeam::kFixedMirror && facing == MirrorBeam::Facing::Right) continue;
            if (CDrawableObject* light = FindObject(LightName(number, facing))) {
                // Keeps a light from taking the clicks meant for a mirror under it.
                light->SetHitTestable(false);
                light->FadeOut(slow ? kLightFadeOut : 255.0f, 0.0f, true);
            }
        }
    }
    // A win by clicking is reported here. The constructor's call cannot solve the puzzle, because
    // mirrors 1 to 7 still face right.
    if (mBeam.IsSolved()) {
        mFrame.Solve();
        if (CDrawableObject* star = FindObject(kStar)) star->Show();
    }
    auto fadeIn = [this](const std::string& name) {
        if (CDrawableObject* light = FindObject(name)) {
            light->Show();
            light->FadeIn(kLightFadeIn, 0.0f, true);
        }
    };
    for (int number = 1; number <= MirrorBeam::kMirrorCount; ++number)
        if (mBeam.IsLit(number)) fadeIn(LightName(number, mBeam.GetFacing(number)));
    // The last mirror's light stays on wherever the beam goes.
    fadeIn(LightName(MirrorBeam::kFixedMirror, MirrorBeam::Facing::Left));
}

void CMirrorsBoard::MouseDown(int x, int y, int clickCount) {
    if (mFrame.mSolved) return;
    CDrawableObject* object = ObjectAtByBounds(x, y);
    // A mirror still in its cross-fade ignores clicks, so a new turn cannot start in the middle of
    // the last one.
    if (object == nullptr || object->IsCrossFading()) return;
    const std::string name = object->GetName();
    if (name.find("mirror") == std::string::npos) return;
    // For mirror_3_left the cut is mirror_3_, its last two characters are 3_, and atoi stops at
    // the underscore and gives 3. This works for one-digit numbers only.
    const std::string cut = name.substr(0, kCutLength);
    // The digit and the underscore after it.
    const int number = cut.size() >= 2 ? std::atoi(cut.substr(cut.size() - 2).c_str()) : 0;
    if (number == MirrorBeam::kFixedMirror) return;
    // The new facing is the opposite of the word in the name, so the object's name has to match
    // the picture it shows.
    const MirrorBeam::Facing facing =
        name.find("left") != std::string::npos ? MirrorBeam::Facing::Right : MirrorBeam::Facing::Left;
    mBeam.SetFacing(number, facing);
    TurnPicture(*object, cut, facing, true);
    PlayOnce(kTurnSound);
    ShowBeam(true);
}

// Only mirrors that face right are turned, so the others do not cross-fade for nothing. The beam
// is traced at each turn, but the lights change once, after the last.
void CMirrorsBoard::SkipPuzzle() {
    mFrame.Solve();
    for (int number = 1; number < MirrorBeam::kFixedMirror; ++number) {
        if (mBeam.GetFacing(number) != MirrorBeam::Facing::Right) continue;
        mBeam.SetFacing(number, MirrorBeam::Facing::Left);
        if (CDrawableObject* mirror = mMirrorObjects[number - 1])
            TurnPicture(*mirror, mirror->GetName().substr(0, kCutLength), MirrorBeam::Facing::Left, true);
    }
    ShowBeam(true);
}

} // namespace Ember
