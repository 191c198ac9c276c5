#pragma once
// The rules of Tiresius' room, without drawing: twelve icons in two groups of six along the HUD,
// the second group shown once the first is placed; an icon carried over the room is placed by the
// first zone, in zone order, whose rectangle its own rectangle overlaps and which takes it; a
// placed icon counts once and is out of play at once; the hint names the first icon in play and
// the help point of the zone that lists it first.
#include "framework/Rect.h"
#include "game/Vector2.h"

#include <string>
#include <vector>

namespace Ember {

struct TiresiusIconRow {
    const char* name;
    // 1 or 2.
    int group;
    int captionText;
    // The finished picture that fades in, and the picture it replaces (empty for none).
    const char* finished;
    const char* lay;
};

class TiresiusIcons {
public:
    static constexpr int kGroupSize = 6;

    // A zone of the room as the rules see it.
    struct Zone {
        Rect rect;
        // The items it takes, its first one first.
        std::vector<std::string> items;
        CVector2 helpPoint;

        bool Accepts(const std::string& item) const;
    };

    struct Icon {
        int row;
        CVector2 slot;
        bool shown;
        bool placed = false;
    };

    // What placing an icon brings about.
    struct Placement {
        bool groupTwoShows = false;
        bool solved = false;
    };

    // The twelve icons in the order the board takes them.
    static const std::vector<TiresiusIconRow>& Rows();
    // The HUD slot of the k-th icon of a group (from 0).
    static CVector2 SlotPosition(int k);
    // Whether the rectangles overlap, every edge strictly.
    static bool Overlaps(const Rect& icon, const Rect& zone);

    // The icon of the row joins its group in the next free slot; group two waits hidden. Rows
    // whose objects are missing are left out and take no slot.
    void Add(int row);
    // Every icon has been added: with none of group one to place, group two shows at once (true).
    bool Start();

    const std::vector<Icon>& GetIcons() const { return mIcons; }
    const TiresiusIconRow& RowOf(int icon) const { return Rows()[static_cast<size_t>(mIcons[icon].row)]; }
    int GetPlacedCount() const { return mPlacedCount; }
    // Every icon found is placed.
    bool IsSolved() const;
    // Shown and not placed yet: it can be picked and hinted.
    bool InPlay(int icon) const { return mIcons[icon].shown && !mIcons[icon].placed; }

    // The zone (index) an icon with these bounds goes to when dropped: the first in order that
    // its rectangle overlaps and that takes it; -1 for none.
    int ZoneFor(int icon, const Rect& bounds, const std::vector<Zone>& zones) const;
    // The icon is placed: counted once and out of play.
    Placement Place(int icon);

    // The first icon in play, group one first; -1 for none.
    int HintIcon() const;
    // The help point of the first zone whose first item is the icon's name; (0, 0) for none.
    static CVector2 HintTarget(const std::string& name, const std::vector<Zone>& zones);

private:
    bool AllPlaced(int group) const;

    std::vector<Icon> mIcons;
    int mPlacedCount = 0;
};

} // namespace Ember
