/*
 * Follows a beam through numbered mirrors and records which ones it lights and in what order. The
 * constructor and each accepted SetFacing trace the whole path again, so the lit flags and the
 * path always match the facings. Numbers count from 1, and the arrays are indexed by number - 1.
 */
#include "minigames/MirrorBeam.h"

namespace Ember {

namespace {

struct Targets {
    int left;
    int right;
};

// Where each mirror sends the beam, by facing.
constexpr std::array<Targets, MirrorBeam::kMirrorCount> kGraph = {
    {{2, 8}, {3, 6}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 1}, {1, 4}}};

bool InRange(int number) {
    return number >= 1 && number <= MirrorBeam::kMirrorCount;
}

} // namespace

MirrorBeam::MirrorBeam() {
    mFacing.fill(Facing::Right);
    mFacing[kFixedMirror - 1] = Facing::Left;
    Trace();
}

bool MirrorBeam::SetFacing(int number, Facing facing) {
    if (!InRange(number) || number == kFixedMirror) return false;
    mFacing[number - 1] = facing;
    Trace();
    return true;
}

MirrorBeam::Facing MirrorBeam::GetFacing(int number) const {
    // A number out of range reads as Left, without touching the array.
    return InRange(number) ? mFacing[number - 1] : Facing::Left;
}

bool MirrorBeam::IsLit(int number) const {
    return InRange(number) && mLit[number - 1];
}

bool MirrorBeam::IsSolved() const {
    for (Facing facing : mFacing)
        if (facing != Facing::Left) return false;
    return true;
}

const char* MirrorBeam::FacingWord(Facing facing) {
    return facing == Facing::Left ? "left" : "right";
}

// Each pass lights a new mirror, so the loop ends after at most eight. At the start mirror 1 faces
// right and sends the beam to 8, which faces left and sends it back to 1: the path is 1, 8. With
// all facing left it is 1 to 8 in order.
void MirrorBeam::Trace() {
    mLit.fill(false);
    mPath.clear();
    for (int number = 1; InRange(number) && !mLit[number - 1];) {
        mLit[number - 1] = true;
        mPath.push_back(number);
        const Targets& to = kGraph[number - 1];
        number = mFacing[number - 1] == Facing::Left ? to.left : to.right;
    }
}

} // namespace Ember
