/*
 * Lets the player turn rings by dragging until all stand at angle 0, which opens the door.
 * MouseDown picks a ring and starts the drag, MouseDrag turns it, and MouseUp snaps it when it is
 * close enough and tests for the win. The tests for an upright ring compare with exactly 0, and
 * they can because snapping and solving set exactly 0. Update lights the first ring and, after the
 * solve, runs the closing press; DrawPuzzle lights the other rings.
 */
#include "minigames/OpenDoorsBoard.h"

#include "framework/Graphics.h"
#include "game/BoardShell.h"
#include "game/DataValues.h"
#include "game/GameUtil.h"
#include "game/UserProfile.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "minigames/DoorRings.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

#include <algorithm>
#include <sstream>

namespace Ember {

namespace {

const char kOpenDoorsClick[] = "sounds/ep_3/open_doors_minigame/shelchok";
const char kComplete[] = "sounds/ep_3/open_doors_minigame/complete";
const char kOpenedDoor[] = "helios_door_puzzle";
const char kFirstRing[] = "circle_01";
const char kLight[] = "light_01";

} // namespace

COpenDoorsBoard::COpenDoorsBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)), mDeviation(DoorRings::kDefaultDeviation) {
    if (std::unique_ptr<CXmlNode> level = LoadMinigameLevelTree()) {
        // A level without this value keeps the default deviation set in the initializer list.
        mDeviation = ReadDataFloat(*level, "deviation").value_or(mDeviation);
        if (const CXmlAttribute* disable = level->FindAttribute("objects_to_disable")) {
            // The attribute is a list of names split at white space, and one name may stand for
            // several objects.
            std::istringstream names(disable->value);
            for (std::string name; names >> name;)
                for (CDrawableObject* object : FindObjectsByName(name))
                    object->Hide(0.0f);
        }
    }
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        profile->SetFlag("need_open_doors_to_helios", "yes");
    // Any object with circle_ in its name becomes a ring. mRings holds plain pointers to objects
    // that mObjects owns, so they are good only as long as those objects live.
    for (const std::unique_ptr<CDrawableObject>& object : mObjects) {
        if (object->GetName().find("circle_") == std::string::npos) continue;
        object->SetAngle(DoorRings::StartAngle());
        mRings.push_back(object.get());
    }
    for (CDrawableObject* door : FindObjectsByName(kOpenedDoor))
        door->Hide(0.0f);
}

void COpenDoorsBoard::Update() {
    if (!UpdateFrameBase()) return;
    UpdateSkipCountdown();
    UpdateHelp();
    if (CDrawableObject* ring = FindObject(kFirstRing)) {
        // The light object belongs to the first ring and fades by whether that ring is upright and
        // whether it is being dragged. mLightAlpha is kept as a fraction and scaled by 255 for the
        // object.
        mLightAlpha = DoorRings::StepLight(mLightAlpha, ring->GetAngle() == 0.0f, ring == mDraggedRing);
        if (CDrawableObject* light = FindObject(kLight)) {
            light->SetHitTestable(false);
            light->SetAlpha(mLightAlpha * 255.0f);
        }
    }
    if (!mFrame.mSolved) return;
    UpdateCompletion();
    // mSolvedTimer counts from the solve, so the press waits until kPressAfter has passed. Rings
    // and light share one scale and so move together.
    if (mFrame.mSolvedTimer > DoorRings::kPressAfter) {
        mPressScale = DoorRings::StepPress(mPressScale);
        for (CDrawableObject* ring : mRings)
            ring->SetScale(mPressScale);
        if (CDrawableObject* light = FindObject(kLight)) light->SetScale(mPressScale);
    }
}

// Draws a copy of the first ring's light for each other ring that is upright and not held; the
// first has the light object itself. The copy is shifted by the distance between the rings: with
// the light at x 380, the first ring at 400 and another at 520, it lands at 500. Only x is
// shifted, so y stays that of the light.
void COpenDoorsBoard::DrawPuzzle(Graphics& g) {
    const CDrawableObject* first = FindObject(kFirstRing);
    const CDrawableObject* light = FindObject(kLight);
    if (first == nullptr || light == nullptr || light->GetCurrentImage() == nullptr) return;
    const CVector2 lamp = light->GetTopLeft();
    for (const CDrawableObject* ring : mRings)
        if (ring != first && ring != mDraggedRing && ring->GetAngle() == 0.0f)
            g.DrawImageF(light->GetCurrentImage(), lamp.x + ring->GetPosition().x - first->GetPosition().x,
                         lamp.y);
}

void COpenDoorsBoard::MouseDown(int x, int y, int clickCount) {
    if (mFrame.mSolved) return;
    CDrawableObject* object = ObjectAt(x, y, false);
    // The object hit may be any in the scene; only one listed in mRings can be dragged.
    if (object == nullptr || std::find(mRings.begin(), mRings.end(), object) == mRings.end()) return;
    mDraggedRing = object;
    // The drag gets the ring's position, the mouse point and the current angle, so turning goes on
    // from where the ring stands.
    mDrag.Begin(object->GetPosition(), CVector2(static_cast<float>(x), static_cast<float>(y)), object->GetAngle());
}

void COpenDoorsBoard::MouseDrag(int x, int y) {
    if (mDraggedRing == nullptr) return;
    const AngleDrag::Step step = mDrag.Move(mDraggedRing->GetPosition(),
                                            CVector2(static_cast<float>(x), static_cast<float>(y)),
                                            mDraggedRing->GetAngle());
    if (!step.moved) return;
    mDraggedRing->SetAngle(step.angle);
    if (step.soundDue) PlayOneOf(DoorRings::kGrind1, DoorRings::kGrind2);
}

void COpenDoorsBoard::MouseUp(int x, int y) {
    if (mFrame.mSolved || mDraggedRing == nullptr) return;
    // A ring within the deviation is set to exactly 0; a near miss keeps its angle and fails the
    // test below.
    if (DoorRings::Snaps(mDraggedRing->GetAngle(), mDeviation)) {
        mDraggedRing->SetAngle(0.0f);
        PlayOnce(kOpenDoorsClick);
    }
    mDraggedRing = nullptr;
    // A single ring off 0 ends the check, so the win can come only from the release that sets the
    // last one upright.
    for (CDrawableObject* ring : mRings)
        if (ring->GetAngle() != 0.0f) return;
    PlayOnce(kComplete);
    mFrame.Solve();
    ShowOpenedDoor();
}

// The part shared by SolvePuzzle and SkipPuzzle. It sets the rings without showing the door or
// playing a sound; SkipPuzzle adds both, to end as a win by hand does.
void COpenDoorsBoard::SetRingsUpright() {
    mFrame.Solve();
    for (CDrawableObject* ring : mRings)
        ring->SetAngle(0.0f);
}

void COpenDoorsBoard::ShowOpenedDoor() {
    // Alpha is set as well as Show, so the door appears fully opaque at once.
    for (CDrawableObject* door : FindObjectsByName(kOpenedDoor)) {
        door->Show();
        door->SetAlpha(255.0f);
    }
}

void COpenDoorsBoard::SolvePuzzle() {
    SetRingsUpright();
}

void COpenDoorsBoard::SkipPuzzle() {
    SetRingsUpright();
    ShowOpenedDoor();
    PlayOnce(kComplete);
}

void COpenDoorsBoard::ButtonDepress(int id) {
    // Once the door is open no button counts, the menu's neither.
    if (!mFrame.mSolved) CMinigameBoard::ButtonDepress(id);
}

} // namespace Ember
