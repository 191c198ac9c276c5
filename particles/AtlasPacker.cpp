/*
 * Finds room for padded rectangles in a growing list of atlases. Place checks the size, tries the
 * atlases of matching dimensions and opens a new one if none has room. PlaceIn does the work
 * within one atlas, choosing or starting a shelf. Space once taken is not given back until Clear.
 */
#include "particles/AtlasPacker.h"

namespace particles {

std::optional<AtlasPacker::Spot> AtlasPacker::Place(int width, int height, int padding, int atlasWidth,
                                                    int atlasHeight, int firstAtlas, bool& opened) {
    opened = false;
    const long long cellWidth = static_cast<long long>(width) + 2LL * padding;
    const long long cellHeight = static_cast<long long>(height) + 2LL * padding;
    if (width <= 0 || height <= 0 || padding < 0 || cellWidth > atlasWidth || cellHeight > atlasHeight)
        return std::nullopt;
    for (int i = firstAtlas < 0 ? 0 : firstAtlas; i < AtlasCount(); ++i) {
        Atlas& atlas = mAtlases[i];
        if (atlas.width != atlasWidth || atlas.height != atlasHeight) continue;
        if (auto spot = PlaceIn(atlas, i, static_cast<int>(cellWidth), static_cast<int>(cellHeight), padding))
            return spot;
    }
    Atlas fresh;
    fresh.width = atlasWidth;
    fresh.height = atlasHeight;
    mAtlases.push_back(fresh);
    opened = true;
    // The cell was checked against the atlas size above and the fresh atlas is empty, so this
    // finds a place.
    return PlaceIn(mAtlases.back(), AtlasCount() - 1, static_cast<int>(cellWidth),
                   static_cast<int>(cellHeight), padding);
}

std::optional<AtlasPacker::Spot> AtlasPacker::PlaceIn(Atlas& atlas, int index, int cellWidth, int cellHeight,
                                                      int padding) {
    Shelf* best = nullptr;
    for (Shelf& shelf : atlas.shelves) {
        if (shelf.height < cellHeight || atlas.width - shelf.used < cellWidth) continue;
        // With shelves 40 and 64 high, a cell 36 high goes onto the first and wastes 4 rows.
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        if (atlas.height - atlas.bottom < cellHeight) return std::nullopt;
        atlas.shelves.push_back(Shelf{atlas.bottom, cellHeight, 0});
        atlas.bottom += cellHeight;
        best = &atlas.shelves.back();
    }
    Spot spot{index, best->used + padding, best->y + padding};
    best->used += cellWidth;
    return spot;
}

} // namespace particles
