#pragma once
// The rules of the card piles: the cards of a scene lie in nine piles, each card in the pile whose
// slot centre is nearest, the highest render layer on top. Only top cards can be chosen; a chosen
// card and a second top card of the same name leave their piles as a pair, a second card of
// another name takes over the choice. The piles are cleared when every pile is empty, and stuck
// when no two piles show the same top card. Draws nothing; the board fades and sounds.
#include "game/Vector2.h"

#include <array>
#include <vector>

namespace Ember {

class CDrawableObject;

class CardPiles {
public:
    static constexpr int kSlotCount = 9;
    // The slot centres, by rows from the top and columns from the left.
    static const std::array<CVector2, kSlotCount> kSlotCentres;
    // A card farther than this from every slot centre lies in no pile.
    static constexpr float kFarthest = 10000.0f;
    static constexpr const char* kCardWord = "card_";

    enum class Click {
        // Not a top card, or the chosen one again.
        Nothing,
        // Chosen: no card was chosen before.
        Chosen,
        // Chosen instead of the card chosen before, whose name differs.
        ChoiceMoved,
        // The chosen card and this one left their piles.
        Pair,
    };

    // Deals the cards among `objects` (every object whose name holds "card_"), visited from the
    // last to the first.
    explicit CardPiles(const std::vector<CDrawableObject*>& objects);

    // The slot whose centre is nearest; ties go to the lower slot; -1 when none is nearer than
    // kFarthest.
    static int NearestSlot(CVector2 position);

    Click ClickCard(CDrawableObject* card);
    bool IsTopCard(const CDrawableObject* card) const;
    // Two different piles show top cards of the same name.
    bool HasMatch() const;
    bool AllPilesEmpty() const;
    // Its first place in every pile is taken away.
    void RemoveCard(const CDrawableObject* card);

    const std::array<std::vector<CDrawableObject*>, kSlotCount>& GetPiles() const { return mPiles; }
    CDrawableObject* GetSelected() const { return mSelected; }
    // The card chosen before the last click, for the board to stop its glow.
    CDrawableObject* GetPreviousSelected() const { return mPrevious; }

private:
    std::array<std::vector<CDrawableObject*>, kSlotCount> mPiles;
    CDrawableObject* mSelected = nullptr;
    CDrawableObject* mPrevious = nullptr;
};

} // namespace Ember
