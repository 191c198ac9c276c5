/*
 * Turns presses and mouse moves into picking up, dragging and laying down bridge pieces.
 * ReadGroups has to finish before the first NextGroup, because mCurrentGroup points into mGroups,
 * which must not grow afterwards. A press that puts a piece down asks SnapPosition for the place
 * and CanPlace for the fit, and CanPlace rebuilds the occupancy from where the objects lie at that
 * moment. A completed group makes NextGroup raise mGroupIndex, but origin and place count stay
 * those of the old section until the caller runs UpdateSection.
 */
#include "minigames/BridgeSections.h"

#include "game/DataValues.h"
#include "game/GameUtil.h"
#include "game/TextLines.h"
#include "game/XmlNode.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

#include <algorithm>
#include <string>

namespace Ember {

// Broken places count from 0: in the first section places 6 and 7 span x from 130 + 6 * 70 = 550
// to 690.
const std::vector<BridgeSections::Section>& BridgeSections::Sections() {
    static const std::vector<Section> sections = {
        {130, 12, {6, 7}},
        {55, 13, {2, 3, 7}},
        {50, 13, {2, 5, 8}},
    };
    return sections;
}

BridgeSections::BridgeSections(ObjectFinder findObject) : mFind(std::move(findObject)) {}

void BridgeSections::ReadGroups(const CXmlNode& root) {
    for (int g = 1; g <= 3; ++g) {
        const CXmlNode* element = root.FindChild("details_group_" + std::to_string(g));
        if (element == nullptr) continue;
        Group group;
        for (unsigned i = 0; i < element->GetChildCount(); ++i) {
            const CXmlNode* child = element->ChildAt(static_cast<int>(i));
            auto piece = std::make_unique<BridgePiece>();
            piece->mName = child->GetAttribute("name");
            piece->mObject = mFind ? mFind(piece->mName) : nullptr;
            // A piece without its object takes no part in any step.
            if (piece->mObject == nullptr) continue;
            const CVector2 home = piece->mObject->GetPosition();
            piece->mHomeX = home.x;
            piece->mHomeY = home.y;
            piece->mObject->Hide(0.0f);
            std::vector<std::string> words;
            SplitBySpaces(child->GetAttribute("collisions"), words);
            // A word that cannot be read as a number counts as 0, so its place only has to exist.
            for (const std::string& word : words)
                piece->mPattern.push_back(ReadDataIntWord(*child, "collisions", word).value_or(0));
            group.push_back(std::move(piece));
        }
        mGroups.push_back(std::move(group));
    }
}

void BridgeSections::NextGroup() {
    ++mGroupIndex;
    // Past the last group mCurrentGroup keeps pointing at that last group; only mSolved tells that
    // the bridge is whole.
    if (mGroupIndex >= static_cast<int>(mGroups.size())) {
        mSolved = true;
        return;
    }
    mCurrentGroup = &mGroups[static_cast<size_t>(mGroupIndex)];
    for (const std::unique_ptr<BridgePiece>& piece : *mCurrentGroup) {
        piece->mObject->Show();
        piece->mObject->SetAlpha(0.0f);
        piece->mObject->FadeIn(kFadeIn, 0.0f, true);
    }
}

void BridgeSections::UpdateSection() {
    // Before the first group and after the last section the old origin and place count stay in
    // force.
    if (mGroupIndex < 0 || mGroupIndex >= static_cast<int>(Sections().size())) return;
    const Section& section = Sections()[static_cast<size_t>(mGroupIndex)];
    mPlaceCount = section.places;
    mOrigin = section.origin;
}

BridgeSections::Snap BridgeSections::SnapPosition(const BridgePiece& piece, bool widen) const {
    float x = piece.mObject->GetTopLeft().x;
    // A piece laid on place 8 has its corner at 130 + 560 - 24 = 666; adding the 24 back gives
    // offset 560 and so index 8 exactly.
    if (widen && mGroupIndex == 0 && static_cast<float>(mOrigin + 7 * kPlaceWidth) < x) x += kFirstSectionShift;
    const int offset = TruncateToPixel(x - static_cast<float>(mOrigin));
    int index = offset / kPlaceWidth;
    // Rounds to the nearer place: with origin 130 a corner at 310 gives offset 180, quotient 2 and
    // remainder 40, over 35, so index 3; a corner at 300 stays at 2.
    if (offset - kPlaceWidth * index > kPlaceWidth / 2) ++index;
    // Only the right end is clamped; a corner a full place or more left of the origin gives a
    // negative index, which CanPlace refuses.
    if (index >= mPlaceCount) index = mPlaceCount - 1;
    Snap snap{index, {static_cast<float>(kPlaceWidth * index + mOrigin), kBridgeTop}};
    if (mGroupIndex == 0 && index >= kFirstShiftedPlace) snap.topLeft.x -= kFirstSectionShift;
    return snap;
}

bool BridgeSections::OnBridge(const BridgePiece& piece) {
    // Only the height of GetPosition counts, both band edges included; x is left to SnapPosition
    // and CanPlace.
    const float y = piece.mObject->GetPosition().y;
    return y >= kBandTop && y <= kBandBottom;
}

void BridgeSections::RebuildOccupancy() {
    const size_t count = static_cast<size_t>(std::max(mPlaceCount, 0));
    // Which entries are dropped does not matter, as the fill below overwrites whatever remains.
    if (mOccupancy.size() > count) mOccupancy.erase(mOccupancy.begin(), mOccupancy.end() - count);
    mOccupancy.resize(count);
    std::fill(mOccupancy.begin(), mOccupancy.end(), 0);
    if (mGroupIndex >= 0 && mGroupIndex < static_cast<int>(Sections().size()))
        for (int broken : Sections()[static_cast<size_t>(mGroupIndex)].broken)
            if (broken < static_cast<int>(count)) mOccupancy[static_cast<size_t>(broken)] = 1;
    if (mCurrentGroup == nullptr) return;
    for (const std::unique_ptr<BridgePiece>& piece : *mCurrentGroup) {
        // The held piece is passed over, or it would block the very places it is being tried on.
        if (piece.get() == mHeld || !OnBridge(*piece)) continue;
        const int index = SnapPosition(*piece, true).index;
        for (size_t j = 0; j < piece->mPattern.size(); ++j) {
            const long place = static_cast<long>(index) + static_cast<long>(j);
            if (place < 0 || place >= static_cast<long>(count)) break;
            if (piece->mPattern[j] == 1) mOccupancy[static_cast<size_t>(place)] = 1;
        }
    }
}

// The piece has to be the held one still, since RebuildOccupancy leaves out only mHeld. In the
// first section a pattern 1 0 0 1 at index 5 spans the broken places 6 and 7 and needs just 5 and
// 8 free.
bool BridgeSections::CanPlace(const BridgePiece& piece, int index) {
    RebuildOccupancy();
    for (size_t j = 0; j < piece.mPattern.size(); ++j) {
        // Compared without a sign, so that a piece left of the first place never fits.
        const unsigned long place = static_cast<unsigned long>(static_cast<long>(index) + static_cast<long>(j));
        if (place >= mOccupancy.size()) return false;
        if (mOccupancy[place] == 1 && piece.mPattern[j] == 1) return false;
    }
    return true;
}

BridgeSections::Press BridgeSections::MouseDown(CDrawableObject* under, int x, int y) {
    if (mHeld == nullptr) {
        if (under == nullptr || mCurrentGroup == nullptr) return Press::Nothing;
        for (const std::unique_ptr<BridgePiece>& piece : *mCurrentGroup) {
            if (piece->mObject != under) continue;
            mHeld = piece.get();
            const CVector2 at = under->GetPosition();
            mHeld->mPickUpX = at.x;
            mHeld->mPickUpY = at.y;
            mHeld->mLastX = static_cast<float>(x);
            mHeld->mLastY = static_cast<float>(y);
            PlayOnce(kClickSound);
            return Press::PickedUp;
        }
        return Press::Nothing;
    }
    BridgePiece* held = mHeld;
    PlayOnce(kClickSound);
    // No widening here: a dragged piece is judged by where it is on the screen, not by an earlier
    // snap.
    const Snap snap = SnapPosition(*held, false);
    if (OnBridge(*held) && CanPlace(*held, snap.index)) {
        held->mObject->SetTopLeftPoint(snap.topLeft);
        mHeld = nullptr;
        bool all = true;
        // Being in the band is enough, because a piece dropped there stays only if CanPlace
        // accepted it.
        for (const std::unique_ptr<BridgePiece>& piece : *mCurrentGroup)
            all = all && OnBridge(*piece);
        if (all) NextGroup();
        return Press::Placed;
    }
    if (OnBridge(*held))
        held->mObject->SetPosition(held->mPickUpX, held->mPickUpY);
    else
        held->mObject->SetPosition(held->mHomeX, held->mHomeY);
    mHeld = nullptr;
    return Press::Returned;
}

void BridgeSections::MouseMoved(int x, int y) {
    if (mHeld == nullptr) return;
    // Moving by the mouse's step instead of to its position keeps the point where the piece was
    // grabbed under the cursor.
    mHeld->mObject->Offset(static_cast<float>(x) - mHeld->mLastX, static_cast<float>(y) - mHeld->mLastY);
    mHeld->mLastX = static_cast<float>(x);
    mHeld->mLastY = static_cast<float>(y);
}

} // namespace Ember
