/*
 * Keeps the state of a puzzle of turning discs and of pieces that are turned and swapped. Both
 * kinds live in mParts and are named by their index there, while mDiscs and mPieces list the
 * indices of each kind. Press selects, swaps or takes a part in hand, Turn sets the angle of the
 * part in hand, and Release clicks it upright and tests for the solution. A swap by Press only
 * sets targets, which repeated calls of Glide then reach.
 */
#include "minigames/FountainPieces.h"

#include "framework/TwisterRandom.h"
#include "game/GameUtil.h"
#include "minigames/AngleDrag.h"

#include <algorithm>
#include <utility>

namespace Ember {

int FountainPieces::AddDisc(const CVector2& at, float angle) {
    Part part;
    part.disc = true;
    part.home = part.point = part.target = at;
    part.angle = angle;
    mParts.push_back(part);
    // Indices count discs and pieces together: after two discs the first piece is part 2.
    mDiscs.push_back(Count() - 1);
    return Count() - 1;
}

int FountainPieces::AddPiece(const CVector2& home, float angle) {
    Part part;
    part.home = part.point = part.target = home;
    part.angle = angle;
    mParts.push_back(part);
    mPieces.push_back(Count() - 1);
    return Count() - 1;
}

void FountainPieces::ShufflePieces() {
    // Drawing a partner other than itself would never end for a lone piece.
    const int count = static_cast<int>(mPieces.size());
    if (count < 2) return;
    for (int i = 0; i < count; ++i) {
        int j = RandomInt(count);
        while (j == i)
            j = RandomInt(count);
        SwapPiecePositions(mPieces[static_cast<size_t>(i)], mPieces[static_cast<size_t>(j)], false);
    }
}

void FountainPieces::SwapPiecePositions(int a, int b, bool animated) {
    if (a == b || !Valid(a) || !Valid(b)) return;
    Part& first = mParts[static_cast<size_t>(a)];
    Part& second = mParts[static_cast<size_t>(b)];
    // Copies, since the points are overwritten below. An animated swap changes only the targets,
    // which makes IsMoving true until Glide has brought the pieces there.
    const CVector2 pa = first.point, pb = second.point;
    first.target = pb;
    second.target = pa;
    if (animated) return;
    first.point = pb;
    second.point = pa;
}

bool FountainPieces::IsPiece(int part) const {
    return Valid(part) && !Get(part).disc;
}

bool FountainPieces::IsDisc(int part) const {
    return Valid(part) && Get(part).disc;
}

bool FountainPieces::IsPieceHome(int part) const {
    // The comparison is exact, so a piece still gliding towards its home does not count as home
    // yet.
    return IsPiece(part) && Get(part).point == Get(part).home;
}

bool FountainPieces::IsMoving(int part) const {
    return Valid(part) && Get(part).point != Get(part).target;
}

// More than a test: a piece that is done turns grey and the selection is dropped. The angle must
// be exactly 0, the value Release writes when a part clicks upright.
bool FountainPieces::LockPieceIfDone(int part) {
    if (!IsPieceHome(part) || Get(part).angle != 0.0f) return false;
    mParts[static_cast<size_t>(part)].grey = true;
    DropSelection();
    return true;
}

bool FountainPieces::LockCircleIfDone(int part) {
    if (!IsDisc(part) || Get(part).angle != 0.0f) return false;
    mParts[static_cast<size_t>(part)].grey = true;
    return true;
}

// Stops at the first disc that is not upright, so the discs after it are not greyed by this call.
// Pieces are only tested here, not greyed.
bool FountainPieces::CheckSolved() {
    for (int disc : mDiscs)
        if (!LockCircleIfDone(disc)) return false;
    return std::all_of(mPieces.begin(), mPieces.end(),
                       [this](int piece) { return IsPieceHome(piece) && Get(piece).angle == 0.0f; });
}

FountainPieces::PressResult FountainPieces::Press(int part) {
    PressResult result;
    const bool piece = IsPiece(part);
    // A piece that is already done is locked by this test and not taken in hand; a disc is taken
    // in hand even when upright.
    if (IsDisc(part) || (piece && !LockPieceIfDone(part))) {
        mRotating = part;
        result.aim = true;
        LockCircleIfDone(part);
    }
    if (piece && !IsMoving(part)) {
        result.click = true;
        if (mSelected < 0) {
            if (LockPieceIfDone(part)) return result;
            mSelected = mRotating = part;
            return result;
        }
        // A finished piece must not leave its place, so if either of the two is done there is no
        // swap and the selection ends.
        if (LockPieceIfDone(mSelected) || LockPieceIfDone(part)) {
            DropSelection();
            mRotating = -1;
            return result;
        }
        // The selected piece clicked again stays selected and can be turned.
        if (part == mSelected) return result;
        SwapPiecePositions(mSelected, part, true);
        mSelected = mRotating = -1;
        result.swapped = true;
        return result;
    }
    // Anything else, a gliding piece too, drops the selection; a disc stays in hand to turn.
    DropSelection();
    if (!IsDisc(part)) mRotating = -1;
    return result;
}

void FountainPieces::Turn(float angle) {
    if (Valid(mRotating)) mParts[static_cast<size_t>(mRotating)].angle = angle;
}

FountainPieces::ReleaseResult FountainPieces::Release() {
    ReleaseResult result;
    if (!Valid(mRotating)) return result;
    const int part = mRotating;
    // A piece clicks upright only on its own place.
    if (!IsPiece(part) || IsPieceHome(part)) {
        Part& turned = mParts[static_cast<size_t>(part)];
        if (AngleDrag::ClicksUpright(turned.angle, kRotateTolerance)) {
            result.clicked = true;
            turned.angle = 0.0f;
            turned.grey = true;
            DropSelection();
        }
    }
    LockCircleIfDone(part);
    // The part is let go before the solution is tested, so a later Turn has no effect until the
    // next Press.
    mRotating = -1;
    result.solved = CheckSolved();
    return result;
}

void FountainPieces::Glide() {
    for (Part& part : mParts)
        if (part.point != part.target) MovePointTowards(&part.point, part.target.x, part.target.y, kGlideStep);
}

void FountainPieces::FinishAll() {
    for (Part& part : mParts) {
        // Moving point and target together leaves nothing for Glide to do.
        if (!part.disc) part.point = part.target = part.home;
        part.angle = 0.0f;
        part.grey = true;
    }
}

void FountainCues::Step(bool selected, bool pointerOnSelected) {
    // A full fade from 0 to 255 takes 51 calls. With a selection one cue rises as the other sinks,
    // depending on the pointer; without one both sink.
    constexpr float kStep = 5.0f;
    if (selected && pointerOnSelected) {
        rotateAlpha = std::min(rotateAlpha + kStep, 255.0f);
        moveAlpha = std::max(moveAlpha - kStep, 0.0f);
    } else if (selected) {
        moveAlpha = std::min(moveAlpha + kStep, 255.0f);
        rotateAlpha = std::max(rotateAlpha - kStep, 0.0f);
    } else {
        rotateAlpha = std::max(rotateAlpha - kStep, 0.0f);
        moveAlpha = std::max(moveAlpha - kStep, 0.0f);
    }
}

} // namespace Ember
