/*
 * Lays out, measures and draws text from the glyphs and kerning that a derived face supplies.
 * Single lines go through layoutLine, which keeps recent results in mLines, so measuring a line
 * and then drawing it looks its glyphs up once. drawRun turns such a line into blits, gathering
 * neighbours of one texture in mRects until flushRects sends them. Paragraphs are first cut into
 * index ranges by layout, which asks for glyphs directly, and drawMultiline then draws each range
 * as a single line. A change of glyphs raises mGeneration, which makes the kept lines stale.
 */
#include "kit/KTextFace.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kit {

// The caller must ensure i < text.size(), since the first unit is read unchecked; the second is
// read after a bounds test.
char32_t NextCodePoint(std::u16string_view text, size_t& i) {
    char32_t c = text[i++];
    if (c >= 0xD800 && c < 0xDC00 && i < text.size() && text[i] >= 0xDC00 && text[i] < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i] - 0xDC00);
        ++i;
    }
    return c;
}

} // namespace kit

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

bool IsWholeCoordinate(float v) {
    return v == std::floor(v);
}

// std::round (halves away from zero), without a call into the maths library per glyph.
float Round(float v) {
    // Written as a negation so that NaN returns here too; converting it or a huge value to int32_t
    // would be undefined.
    if (!(std::fabs(v) < 8388608.0f)) return v; // from 2^23 on every float is whole
    float t = static_cast<float>(static_cast<int32_t>(v));
    // Comparing the remainder avoids adding 0.5 first, which would lift 0.49999997 to 1. For -2.5,
    // t is -2 and rest -0.5, giving -3.
    float rest = v - t;
    if (rest >= 0.5f) return t + 1;
    if (rest <= -0.5f) return t - 1;
    return t;
}

} // namespace

void KTextFace::setColor(float r, float g, float b, float a) {
    mColor[0] = r;
    mColor[1] = g;
    mColor[2] = b;
    mColor[3] = a;
}

bool KTextFace::lookupGlyph(char32_t c, Glyph& out) {
    bool found = getGlyph(c, out);
    // Comes after getGlyph, since a face may make the picture during that call and its texture
    // must be current before the caller draws.
    updateTextures();
    return found;
}

// Returns the kept line for this text and extra advance, or lays it out into the least recently
// used slot. The reference points into mLines, so a later call may overwrite what it refers to;
// finish with one line before asking for another.
const KTextFace::LaidOutLine& KTextFace::layoutLine(std::u16string_view text, float extraAdvance) {
    uint64_t hash = 14695981039346656037ull;
    for (char16_t c : text)
        hash = (hash ^ c) * 1099511628211ull;
    if (mLines.empty()) mLines.resize(kLaidOutLines);
    // The hash rejects most slots cheaply, but two texts can share one, so the text itself is
    // compared last.
    auto matches = [&](const LaidOutLine& line) {
        return line.lastUse != 0 && line.hash == hash && line.generation == mGeneration &&
               line.extraAdvance == extraAdvance && line.text == text;
    };
    // A text is usually measured and then drawn at once, so the last line is tried first.
    if (!matches(mLines[mLastLine])) {
        LaidOutLine* oldest = &mLines[0];
        for (LaidOutLine& line : mLines) {
            if (matches(line)) {
                oldest = &line;
                break;
            }
            // Empty slots have lastUse 0 and so are filled before a line in use is replaced.
            if (line.lastUse < oldest->lastUse) oldest = &line;
        }
        mLastLine = static_cast<size_t>(oldest - mLines.data());
    }
    LaidOutLine& line = mLines[mLastLine];
    if (matches(line)) {
        line.lastUse = ++mUses;
        return line;
    }
    // Read before the lookups because getGlyph is virtual and may raise mGeneration midway;
    // comparing the two afterwards reveals that.
    const unsigned generation = mGeneration;
    line.glyphs.clear();
    float pen = 0;
    char32_t previous = 0;
    Glyph glyph;
    for (size_t i = 0; i < text.size();) {
        char32_t c = kit::NextCodePoint(text, i);
        if (previous) pen += getKerning(previous, c);
        previous = c;
        if (!getGlyph(c, glyph)) continue;
        const bool whole = IsWholeCoordinate(glyph.sx1) && IsWholeCoordinate(glyph.sy1) &&
                           IsWholeCoordinate(glyph.sx2) && IsWholeCoordinate(glyph.sy2);
        line.glyphs.push_back(
            PlacedGlyph{glyph, pen, Round(pen + glyph.xOffset), Round(glyph.yOffset), whole});
        // The extra advance follows the last glyph too: advances 10 and 8 with 1 extra put the
        // pens at 0 and 11 and make the width 20.
        pen += glyph.advance + extraAdvance;
    }
    line.hash = hash;
    line.generation = generation;
    line.extraAdvance = extraAdvance;
    line.text.assign(text);
    line.width = pen;
    // A face that changed while the line was laid out is not trusted with it again.
    line.lastUse = generation == mGeneration ? ++mUses : 0;
    return line;
}

float KTextFace::getStringWidth(std::u16string_view text, float extraAdvance, float multiplier) {
    return layoutLine(text, extraAdvance).width * multiplier;
}

void KTextFace::drawString(std::u16string_view text, float x, float y, float extraAdvance, float multiplier) {
    // With infinite limits the clipping tests in drawRun do not cut a glyph at finite coordinates.
    drawRun(text, x, y, extraAdvance, multiplier, INFINITY, INFINITY);
}

void KTextFace::drawStringClipped(std::u16string_view text, float x, float y, float right, float bottom) {
    drawRun(text, x, y, 0, 1, right, bottom);
}

void KTextFace::drawRun(std::u16string_view text, float x, float y, float extraAdvance, float multiplier,
                        float right, float bottom) {
    // The negated test also turns away NaN, and the clipping below divides by multiplier, so zero
    // must not get through.
    if (text.empty() || !(multiplier > 0)) return;
    const LaidOutLine& line = layoutLine(text, extraAdvance);
    // Must follow layoutLine, whose lookups may have made new glyph pictures, and precede the
    // first blit.
    updateTextures();
    const bool unscaled = multiplier == 1;
    // Consecutive glyphs of one texture go to the kit as one batch, in the line's order.
    KGraphic* batch = nullptr;
    for (const PlacedGlyph& placed : line.glyphs) {
        const Glyph& glyph = placed.glyph;
        if (!glyph.texture || glyph.sx2 <= glyph.sx1 || glyph.sy2 <= glyph.sy1) continue;
        // Whole-pixel positions keep glyph edges sharp at scale 1.
        float gx = x + (unscaled ? placed.x : Round((placed.pen + glyph.xOffset) * multiplier));
        float gy = y + (unscaled ? placed.y : Round(glyph.yOffset * multiplier));
        float sx2 = glyph.sx2, sy2 = glyph.sy2;
        float w = (sx2 - glyph.sx1) * multiplier, h = (sy2 - glyph.sy1) * multiplier;
        const bool cut = gx + w > right || gy + h > bottom;
        // KRectBlit takes its source as integers, so a glyph that is cut or has a fractional
        // source goes the quad way below.
        if (!cut && placed.wholeSource) {
            if (glyph.texture != batch) {
                flushRects(batch);
                batch = glyph.texture;
            }
            mRects.push_back(KRectBlit{static_cast<int32_t>(glyph.sx1), static_cast<int32_t>(glyph.sy1),
                                       static_cast<int32_t>(sx2 - glyph.sx1),
                                       static_cast<int32_t>(sy2 - glyph.sy1), gx, gy, gx + w, gy + h});
            continue;
        }
        if (gx + w > right) {
            // The source shrinks with the target, so the picture is cut, not squeezed. At
            // multiplier 2, gx 95 and right 100 leave w = 5 and 2.5 source pixels.
            sx2 = glyph.sx1 + (right - gx) / multiplier;
            w = right - gx;
        }
        if (gy + h > bottom) {
            sy2 = glyph.sy1 + (bottom - gy) / multiplier;
            h = bottom - gy;
        }
        if (w <= 0 || h <= 0) continue;
        // Sends the waiting glyphs before this quad, or they would be drawn over it out of the
        // line's order.
        flushRects(batch);
        batch = nullptr;
        glyph.texture->setBlitColor(mColor[0], mColor[1], mColor[2], mColor[3]);
        glyph.texture->setAlphaMode(mAlphaMode);
        const float src[8] = {glyph.sx1, glyph.sy1, sx2, glyph.sy1, sx2, sy2, glyph.sx1, sy2};
        const float dst[8] = {gx, gy, gx + w, gy, gx + w, gy + h, gx, gy + h};
        glyph.texture->blitArbitraryQuad(src, dst);
    }
    flushRects(batch);
}

void KTextFace::flushRects(KGraphic* texture) {
    if (texture && !mRects.empty()) {
        texture->setBlitColor(mColor[0], mColor[1], mColor[2], mColor[3]);
        texture->setAlphaMode(mAlphaMode);
        texture->blitRects(mRects.data(), mRects.size());
    }
    // Cleared even when nothing is drawn, so the next batch starts empty.
    mRects.clear();
}

void KTextFace::layout(std::u16string_view text, float width, std::vector<Line>& lines) {
    lines.clear();
    size_t start = 0;
    // The <= gives an empty text one empty line, and a text ending in a line feed an empty last
    // line: "a\n" yields the ranges 0..1 and 2..2.
    while (start <= text.size()) {
        size_t paragraphEnd = text.find(u'\n', start);
        if (paragraphEnd == std::u16string_view::npos) paragraphEnd = text.size();
        size_t lineStart = start;
        // Wraps one paragraph: a line ends at the last blank that still fits; a word that does
        // not fit on a line of its own is cut before the first character that overflows.
        while (true) {
            float pen = 0;
            size_t lastBreak = std::u16string_view::npos;
            size_t i = lineStart;
            size_t cut = paragraphEnd;
            char32_t previous = 0;
            Glyph glyph;
            while (i < paragraphEnd) {
                size_t at = i;
                char32_t c = kit::NextCodePoint(text, i);
                float step = previous ? getKerning(previous, c) : 0;
                previous = c;
                if (getGlyph(c, glyph)) step += glyph.advance;
                if (IsBlank(text[at])) lastBreak = at;
                // Blanks may hang over the edge without forcing a break, and at > lineStart keeps
                // at least one character on a line, so a very narrow width cannot loop forever.
                // With 10-wide characters and width 35, "ab cd" overflows at c (30 + 10) and is
                // cut at the blank, index 2.
                if (pen + step > width && !IsBlank(text[at]) && at > lineStart) {
                    cut = lastBreak != std::u16string_view::npos ? lastBreak : at;
                    break;
                }
                pen += step;
            }
            if (cut >= paragraphEnd) {
                lines.push_back(Line{lineStart, paragraphEnd});
                break;
            }
            lines.push_back(Line{lineStart, cut});
            lineStart = cut;
            while (lineStart < paragraphEnd && IsBlank(text[lineStart]))
                ++lineStart;
            if (lineStart >= paragraphEnd) break;
        }
        start = paragraphEnd + 1;
    }
}

float KTextFace::getMultilineHeight(std::u16string_view text, float x1, float x2, float y,
                                    int justification) {
    std::vector<Line> lines;
    layout(text, x2 - x1, lines);
    if (lines.empty()) return 0;
    // The spacing lies between lines only: three lines of height 12 with spacing 2 give 2 * 14 +
    // 12 = 40. Neither y nor justification affects the result.
    return (lines.size() - 1) * (getHeight() + mLineSpacing) + getHeight();
}

void KTextFace::drawMultiline(std::u16string_view text, float x1, float x2, float y, int justification) {
    std::vector<Line> lines;
    layout(text, x2 - x1, lines);
    float top = y;
    for (const Line& line : lines) {
        std::u16string_view run = text.substr(line.begin, line.end - line.begin);
        // Trailing blanks would count in the measured width and push right-justified or centred
        // text to the left.
        while (!run.empty() && IsBlank(run.back()))
            run.remove_suffix(1);
        float x = x1;
        if (justification == kRight)
            x = x2 - getStringWidth(run);
        else if (justification == kCentred)
            x = x1 + std::floor((x2 - x1 - getStringWidth(run)) / 2);
        drawString(run, x, top);
        top += getHeight() + mLineSpacing;
    }
}
