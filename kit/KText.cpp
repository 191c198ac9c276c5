/*
 * Keeps a bitmap face's page textures and an index from character code to record, and builds
 * glyphs from them on request; every setter calls glyphsChanged, so that lines laid out earlier
 * are not reused.
 */
#include "kit/KText.h"

void KText::setPage(int page, KGraphic* texture) {
    if (page >= 0 && page < kPageCount) mPages[page] = texture;
    glyphsChanged();
}

void KText::setPageExtraAdvance(int page, float advance) {
    if (page >= 0 && page < kPageCount) mExtraAdvance[page] = advance;
    glyphsChanged();
}

void KText::setGlyphTable(const KGlyphRecord* table) {
    glyphsChanged();
    mGlyphs.clear();
    mHeight = 0;
    if (!table) return;
    mHeight = table[0].height;
    for (const KGlyphRecord* r = table; r->code != 0; ++r) {
        // getGlyph indexes mPages and mExtraAdvance by page without a check, so records outside
        // the range must be dropped here.
        if (r->page < 0 || r->page >= kPageCount) continue;
        mGlyphs.try_emplace(r->code, r);
    }
}

bool KText::getGlyph(char32_t c, Glyph& out) {
    auto it = mGlyphs.find(static_cast<uint32_t>(c));
    if (it == mGlyphs.end()) return false;
    const KGlyphRecord& r = *it->second;
    out.texture = mPages[r.page];
    out.sx1 = r.sx1;
    out.sy1 = r.sy1;
    out.sx2 = r.sx2;
    out.sy2 = r.sy2;
    out.xOffset = static_cast<float>(r.xOffset);
    out.yOffset = static_cast<float>(r.yOffset);
    out.advance = r.advance + mExtraAdvance[r.page];
    return true;
}
