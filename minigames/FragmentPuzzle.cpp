/*
 * Reads the loose pieces from a puzzles file, then turns mouse events into turning, carrying and
 * putting down one piece at a time. A press goes through FragmentAt, which finds the topmost loose
 * piece; the distance from its centre decides between a quarter turn and PickUp, which fills
 * mHeld. Every way of putting a piece down ends in Drop, where the piece tries to snap and moves
 * to the end of mFragments. UpdateHover must run after a piece is placed, as it hands the object
 * back to the normal scene drawing.
 */
#include "minigames/FragmentPuzzle.h"

#include "framework/Color.h"
#include "framework/PathUtil.h"
#include "framework/TwisterRandom.h"
#include "game/DataValues.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectList.h"

#include <algorithm>
#include <cmath>

namespace Ember {

FragmentPuzzle::FragmentPuzzle(const std::string& puzzlesPath, int tolerance, const ObjectFinder& findObject)
    : mPuzzlesPath(puzzlesPath), mDeviation(tolerance) {
    // The pieces must be loaded before the loop, which turns each one or puts it in place.
    Load(findObject);
    for (const std::unique_ptr<PuzzleFragment>& fragment : mFragments) {
        CDrawableObject* object = fragment->mObject;
        if (object->GetName() == kFixedFragment) {
            fragment->MoveToTarget();
            fragment->TrySnap();
        } else {
            object->SetAngle(static_cast<float>(RandomInt(4) * 90));
            object->NormalizeAngle();
        }
    }
}

// A child becomes a piece only if it has an image, the file name contains "fragment" and the
// finder knows an object of that name; others are passed over. The order in the file is the first
// stacking order.
void FragmentPuzzle::Load(const ObjectFinder& findObject) {
    std::unique_ptr<CXmlNode> root = LoadLevelFile(mPuzzlesPath);
    if (!root) return;
    for (unsigned i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode* child = root->ChildAt(static_cast<int>(i));
        const CXmlAttribute* image = child->FindAttribute("image");
        if (image == nullptr) continue;
        const std::string title = GetFileName(image->value, true);
        if (title.find("fragment") == std::string::npos) continue;
        CDrawableObject* object = findObject(title);
        if (object == nullptr) continue;
        auto fragment = std::make_unique<PuzzleFragment>();
        ReadDataPair(*child, "pos", fragment->mTargetX, fragment->mTargetY, kDataPixelRange);
        object->SetDrawnByOwner(true);
        fragment->mObject = object;
        fragment->mArrowsImage = GetWorldHost().GetImage(kArrowsImage, true, false);
        object->SetColor(Color(150, 150, 150, 255));
        object->SetTransformedDraw(true);
        fragment->mDeviation = mDeviation;
        mFragments.push_back(std::move(fragment));
    }
}

// Walks the list backwards, because the last piece lies on top; placed pieces can no longer be
// hit.
PuzzleFragment* FragmentPuzzle::FragmentAt(int x, int y) const {
    for (auto it = mFragments.rbegin(); it != mFragments.rend(); ++it)
        if (!(*it)->mPlaced && (*it)->mObject->HitTest(x, y, true)) return it->get();
    return nullptr;
}

CDrawableObject* FragmentPuzzle::GetHoveredFragment(int x, int y) const {
    PuzzleFragment* fragment = FragmentAt(x, y);
    return fragment != nullptr ? fragment->mObject : nullptr;
}

// The shift is measured from the last point, which PickUp sets, so a piece does not jump when it
// is taken.
void FragmentPuzzle::MouseMoved(int x, int y, bool dragging) {
    if (mHeld == nullptr) return;
    const int dx = x - mLastX, dy = y - mLastY;
    mHeld->Offset(static_cast<float>(dx), static_cast<float>(dy));
    mLastX = x;
    mLastY = y;
    // A drag in any direction counts: a piece dragged left or up must come down on release too.
    if (dragging && (std::abs(dx) >= 1 || std::abs(dy) >= 1)) mMoved = true;
}

// While a piece is held, the press only puts it down; it never takes or turns another one.
void FragmentPuzzle::MouseDown(int x, int y) {
    if (mHeld != nullptr) {
        Drop();
        return;
    }
    PuzzleFragment* fragment = FragmentAt(x, y);
    if (fragment == nullptr) return;
    CDrawableObject* object = fragment->mObject;
    const CVector2 centre = object->GetPosition();
    // At an offset of (20, 15) the distance is exactly 25 and the piece turns; at (20, 16) it is
    // about 25.6 and the piece is picked up.
    if (std::hypot(static_cast<float>(x) - centre.x, static_cast<float>(y) - centre.y) > kTurnRadius) {
        PickUp(fragment, x, y);
        return;
    }
    // A turn that is still running would be read at an angle between two quarters, and the next
    // target would then miss the quarter positions.
    if (object->IsRotating()) return;
    object->RotateTo(object->GetAngle() - 90.0f);
    object->NormalizeAngle();
}

// A press and release without a drag leaves the piece in the hand. mMoved stays set after a drop
// until the next PickUp, but Drop does nothing with an empty hand.
void FragmentPuzzle::MouseUp() {
    if (mMoved) Drop();
}

void FragmentPuzzle::PickUp(PuzzleFragment* fragment, int x, int y) {
    mMoved = false;
    if (mHeld != nullptr)
        Drop();
    else
        PlayOnce(FragmentPuzzle::kClickSound);
    mHeld = fragment;
    mLastX = x;
    mLastY = y;
}

// The held piece must belong to mFragments, since the rotation below needs its place in the list.
void FragmentPuzzle::Drop() {
    PuzzleFragment* held = mHeld;
    mHeld = nullptr;
    if (held == nullptr) return;
    PlayOnce(FragmentPuzzle::kClickSound);
    held->TrySnap();
    auto it = std::find_if(mFragments.begin(), mFragments.end(),
                           [held](const std::unique_ptr<PuzzleFragment>& f) { return f.get() == held; });
    // Putting down B in [A, B, C, D] gives [A, C, D, B]. Only the owning pointers move, so raw
    // pointers to the pieces stay valid.
    std::rotate(it, it + 1, mFragments.end());
}

void FragmentPuzzle::SolveAll() {
    // Drop reorders mFragments, so it has to come before the loop over it.
    Drop();
    for (const std::unique_ptr<PuzzleFragment>& fragment : mFragments) {
        fragment->mObject->SetAngle(0.0f);
        fragment->MoveToTarget();
        // A tolerance of 0 or less never snaps even at no distance; the piece goes in all the same.
        if (!fragment->TrySnap()) fragment->Place();
    }
}

void FragmentPuzzle::UpdateHover(const CDrawableObject* hovered) {
    for (const std::unique_ptr<PuzzleFragment>& fragment : mFragments) {
        fragment->UpdateHighlight(fragment->mObject == hovered && mHeld == nullptr);
        if (!fragment->mPlaced) continue;
        fragment->mObject->SetDrawnByOwner(false);
        fragment->mObject->SetColor(Color(255, 255, 255, 255));
        if (mHeld == fragment.get()) mHeld = nullptr;
    }
}

// A held piece keeps the puzzle open; an empty list counts as solved.
bool FragmentPuzzle::IsSolved() const {
    if (mHeld != nullptr) return false;
    return std::all_of(mFragments.begin(), mFragments.end(),
                       [](const std::unique_ptr<PuzzleFragment>& f) { return f->mPlaced; });
}

} // namespace Ember
