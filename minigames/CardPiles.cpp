/*
 * Keeps each pile as a list of card pointers whose front is the top card, so taking a card away
 * uncovers the next one without further work. The constructor deals and sorts once; from then on
 * ClickCard changes the choice and the piles, and the queries read only the fronts. The objects
 * themselves are never altered here.
 */
#include "minigames/CardPiles.h"

#include "scene/board/DrawableObject.h"

#include <algorithm>
#include <cmath>

namespace Ember {

const std::array<CVector2, CardPiles::kSlotCount> CardPiles::kSlotCentres = {{
    {140, 110},
    {470, 120},
    {835, 125},
    {140, 360},
    {470, 360},
    {835, 360},
    {140, 635},
    {470, 635},
    {835, 635},
}};

CardPiles::CardPiles(const std::vector<CDrawableObject*>& objects) {
    // Going backwards and then sorting stably puts the later object on top when layers are equal:
    // for A then B on one layer the pile is B, A.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        CDrawableObject* object = *it;
        if (object->GetName().find(kCardWord) == std::string::npos) continue;
        // A card far off every slot has no pile: it can never be taken and counts for nothing.
        const int slot = NearestSlot(object->GetPosition());
        if (slot >= 0) mPiles[slot].push_back(object);
    }
    for (std::vector<CDrawableObject*>& pile : mPiles)
        std::stable_sort(pile.begin(), pile.end(), [](const CDrawableObject* a, const CDrawableObject* b) {
            return a->GetRenderQueue() > b->GetRenderQueue();
        });
}

int CardPiles::NearestSlot(CVector2 position) {
    int best = -1;
    float bestDistance = kFarthest;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const float distance =
            std::hypot(position.x - kSlotCentres[slot].x, position.y - kSlotCentres[slot].y);
        // The strict comparison keeps the lower slot on a tie: (305, 360) is 165 from slots 3 and
        // 4, and 3 wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = slot;
        }
    }
    return best;
}

CardPiles::Click CardPiles::ClickCard(CDrawableObject* card) {
    // Stored before any return, so after a pair, when mSelected is already null, the caller can
    // still reach the first card. A click that does nothing updates it too.
    mPrevious = mSelected;
    if (card == nullptr || card->GetName().find(kCardWord) == std::string::npos || !IsTopCard(card) ||
        card == mSelected)
        return Click::Nothing;
    if (mSelected == nullptr) {
        mSelected = card;
        return Click::Chosen;
    }
    // Equal names make a pair; otherwise the new card takes over. Clicking A, B, B in three piles
    // gives Chosen, ChoiceMoved, Pair.
    if (mSelected->GetName() != card->GetName()) {
        mSelected = card;
        return Click::ChoiceMoved;
    }
    RemoveCard(mSelected);
    RemoveCard(card);
    mSelected = nullptr;
    return Click::Pair;
}

bool CardPiles::IsTopCard(const CDrawableObject* card) const {
    return std::any_of(mPiles.begin(), mPiles.end(), [card](const std::vector<CDrawableObject*>& pile) {
        return !pile.empty() && pile.front() == card;
    });
}

bool CardPiles::HasMatch() const {
    // Starting b after a compares each two piles once and never a pile with itself. With all piles
    // empty the answer is false, so a cleared table also has no match.
    for (int a = 0; a < kSlotCount; ++a)
        for (int b = a + 1; b < kSlotCount; ++b)
            if (!mPiles[a].empty() && !mPiles[b].empty() &&
                mPiles[a].front()->GetName() == mPiles[b].front()->GetName())
                return true;
    return false;
}

bool CardPiles::AllPilesEmpty() const {
    return std::all_of(mPiles.begin(), mPiles.end(),
                       [](const std::vector<CDrawableObject*>& p) { return p.empty(); });
}

void CardPiles::RemoveCard(const CDrawableObject* card) {
    for (std::vector<CDrawableObject*>& pile : mPiles) {
        // A card found in no pile changes nothing, and erasing keeps the order of the rest.
        auto it = std::find(pile.begin(), pile.end(), card);
        if (it != pile.end()) pile.erase(it);
    }
}

} // namespace Ember
