/*
 * Keeps which icons are shown and placed, and finds the zone that takes a dropped one. Add is
 * called for each available row, then Start once, since only then is it known whether group one
 * has any icons. After that ZoneFor picks a zone and Place records the result, telling the caller
 * when group two appears and when the puzzle is solved.
 */
#include "minigames/TiresiusIcons.h"

#include <algorithm>

namespace Ember {

bool TiresiusIcons::Zone::Accepts(const std::string& item) const {
    return std::find(items.begin(), items.end(), item) != items.end();
}

const std::vector<TiresiusIconRow>& TiresiusIcons::Rows() {
    static const std::vector<TiresiusIconRow> rows = {
        {"knife_icon", 1, 2857, "knife_complete", ""},
        {"nose_icon", 1, 2860, "socrat_complete", "socrat_lay"},
        {"ring_icon", 1, 2855, "casket_complete", "casket_lay"},
        {"scales_icon", 1, 2859, "scales_complete", ""},
        {"stick_icon", 1, 2853, "stick_complete", ""},
        {"strings_icon", 1, 2861, "strings_complete", ""},
        {"bird_icon", 2, 2858, "bird_complete", ""},
        {"jaw_icon", 2, 2862, "skull_complete", "skull_lay"},
        {"calf_icon", 2, 2856, "calf_complete", ""},
        {"candle_icon", 2, 2852, "candle_complete", ""},
        {"cork_stopper_icon", 2, 2854, "cork_stopper_complete", ""},
        {"feather_icon", 2, 2851, "feather_complete", ""},
    };
    return rows;
}

CVector2 TiresiusIcons::SlotPosition(int k) {
    return CVector2(250.0f + 105.0f * static_cast<float>(k), 712.0f);
}

bool TiresiusIcons::Overlaps(const Rect& icon, const Rect& zone) {
    // Touching edges do not count: an icon ending at x = 100 misses a zone that begins there.
    return icon.x + icon.width > zone.x && icon.y + icon.height > zone.y && icon.x < zone.x + zone.width &&
           icon.y < zone.y + zone.height;
}

void TiresiusIcons::Add(int row) {
    const int group = Rows()[static_cast<size_t>(row)].group;
    // Counted before the new icon joins, so the first of a group gets slot 0 at x = 250 and the
    // third slot 2 at x = 460.
    const auto inGroup = std::count_if(mIcons.begin(), mIcons.end(),
                                       [&](const Icon& icon) { return Rows()[icon.row].group == group; });
    mIcons.push_back({row, SlotPosition(static_cast<int>(inGroup)), group == 1});
}

bool TiresiusIcons::Start() {
    if (!AllPlaced(1)) return false;
    for (Icon& icon : mIcons)
        icon.shown = true;
    return true;
}

bool TiresiusIcons::AllPlaced(int group) const {
    // Also true for a group without icons, which lets the puzzle go on when a whole group is
    // absent.
    return std::all_of(mIcons.begin(), mIcons.end(),
                       [&](const Icon& icon) { return icon.placed || Rows()[icon.row].group != group; });
}

bool TiresiusIcons::IsSolved() const {
    return AllPlaced(1) && AllPlaced(2);
}

int TiresiusIcons::ZoneFor(int icon, const Rect& bounds, const std::vector<Zone>& zones) const {
    const std::string name = RowOf(icon).name;
    // A zone that overlaps but refuses the icon does not end the search; a later overlapping one
    // may still take it.
    for (size_t i = 0; i < zones.size(); ++i)
        if (Overlaps(bounds, zones[i].rect) && zones[i].Accepts(name)) return static_cast<int>(i);
    return -1;
}

TiresiusIcons::Placement TiresiusIcons::Place(int icon) {
    Placement placement;
    // A repeated call changes nothing and reports nothing, so the count and the events cannot
    // double.
    if (mIcons[icon].placed) return placement;
    mIcons[icon].placed = true;
    ++mPlacedCount;
    // Only group two starts hidden, so a hidden icon means it still waits. Once all are shown this
    // stays false and its appearance is not reported again.
    const bool groupTwoWaiting = std::any_of(mIcons.begin(), mIcons.end(),
                                             [](const Icon& i) { return !i.shown; });
    if (groupTwoWaiting && AllPlaced(1)) {
        for (Icon& each : mIcons)
            each.shown = true;
        placement.groupTwoShows = true;
    }
    placement.solved = IsSolved();
    return placement;
}

int TiresiusIcons::HintIcon() const {
    for (int group : {1, 2})
        for (size_t i = 0; i < mIcons.size(); ++i)
            if (Rows()[mIcons[i].row].group == group && InPlay(static_cast<int>(i))) return static_cast<int>(i);
    return -1;
}

CVector2 TiresiusIcons::HintTarget(const std::string& name, const std::vector<Zone>& zones) {
    // Only the front item is compared; a zone that takes the icon further down its list gives no
    // hint.
    for (const Zone& zone : zones)
        if (!zone.items.empty() && zone.items.front() == name) return zone.helpPoint;
    return CVector2();
}

} // namespace Ember
