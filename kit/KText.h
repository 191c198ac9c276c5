#pragma once
// The kit's bitmap text face: glyphs cut from up to eight page textures, described by a table of
// glyph records that its owner keeps alive for as long as the face reads it.
#include "kit/KTextFace.h"

#include <cstdint>
#include <unordered_map>

// One glyph of a bitmap face, in the fixed 28-byte layout the face reads. A table ends at the
// first record whose code is 0.
struct KGlyphRecord {
    uint32_t code = 0;
    int16_t sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0; // source rectangle on the page
    int16_t advance = 0;
    int16_t height = 0;
    int32_t page = 0;
    int32_t xOffset = 0, yOffset = 0;
};
static_assert(sizeof(KGlyphRecord) == 28, "glyph records are 28 bytes");

class KText : public KTextFace {
public:
    static constexpr int kPageCount = 8;

    // Out-of-range pages are ignored.
    void setPage(int page, KGraphic* texture);
    // Indexes the records up to the first with code 0 (the first record of a code wins); a
    // record on a page outside 0..7 is refused. Null clears the table. Records changed in place
    // count once the table is set again.
    void setGlyphTable(const KGlyphRecord* table);
    // Added after every character drawn from that page.
    void setPageExtraAdvance(int page, float advance);

    // The height field of the table's first record.
    float getHeight() const override { return mHeight; }

protected:
    bool getGlyph(char32_t c, Glyph& out) override;

private:
    KGraphic* mPages[kPageCount] = {};
    float mExtraAdvance[kPageCount] = {};
    std::unordered_map<uint32_t, const KGlyphRecord*> mGlyphs;
    float mHeight = 0;
};
