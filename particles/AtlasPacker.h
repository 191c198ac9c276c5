#pragma once
// Shelf packing of rectangles into atlases of a fixed size: each atlas is cut into shelves from
// the top down, a rectangle goes onto the shelf where it wastes the least height, or onto a new
// shelf below the others, or into the next atlas. Every rectangle keeps `padding` free pixels on
// each side, so neighbours never bleed into one another when drawn with filtering.
#include <optional>
#include <vector>

namespace particles {

class AtlasPacker {
public:
    struct Spot {
        int atlas;
        int x; // of the rectangle itself, inside its padding
        int y;
    };

    int AtlasCount() const { return static_cast<int>(mAtlases.size()); }
    int AtlasWidth(int atlas) const { return mAtlases[atlas].width; }
    int AtlasHeight(int atlas) const { return mAtlases[atlas].height; }

    // Places the rectangle in the first atlas of that size, from `firstAtlas` on, that has room,
    // opening a new one (`opened` set) when none has. Nothing when the padded rectangle is larger
    // than an atlas.
    std::optional<Spot> Place(int width, int height, int padding, int atlasWidth, int atlasHeight,
                              int firstAtlas, bool& opened);
    void Clear() { mAtlases.clear(); }

private:
    struct Shelf {
        int y;
        int height;
        int used; // width taken from the left
    };
    struct Atlas {
        int width;
        int height;
        int bottom = 0; // top of the free space below the shelves
        std::vector<Shelf> shelves;
    };

    static std::optional<Spot> PlaceIn(Atlas& atlas, int index, int cellWidth, int cellHeight, int padding);

    std::vector<Atlas> mAtlases;
};

} // namespace particles
