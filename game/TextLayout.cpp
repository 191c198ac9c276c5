/*
 * Draws, measures and wraps text that may hold colour codes. DrawTextWrapped picks the line breaks
 * and hands a line to WriteColoredStringLimited, which cuts it at the character limit and passes
 * it on to WriteColoredString. The Graphics colour is shared state: a code changes it and the
 * change carries over to the next line, until DrawTextWrapped puts the saved colour back. The
 * functions at the end wrap plain text without drawing: NextWrapChunk feeds NextWrappedLine, and
 * SplitIntoLines moves on by the length of the line it got, so a line must be as long as the text
 * it covers.
 */
#include "game/TextLayout.h"

#include "framework/Graphics.h"
#include "game/FontDrawing.h"
#include "media/Font.h"

#include <algorithm>

namespace Ember {

namespace {

constexpr int kCodeLength = 8;

// A digit of a colour code; anything that is not hexadecimal counts as 0.
int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return 0;
}

// The packed colour of the code that starts at `at` (its "^").
uint32_t CodeColor(const std::u16string& text, size_t at, uint32_t defaultColor) {
    // The word fills the six digit places, so this code is as long as a colour and the callers can
    // skip both alike.
    if (text.compare(at + 1, 6, u"oldclr") == 0) return defaultColor;
    if (text[at + 1] == u'o') return 0;
    uint32_t value = 0;
    // Builds the value from the left, four bits a digit: "^FF8000^" gives 0xFF8000.
    for (size_t k = 1; k <= 6; ++k)
        value = value * 16 + static_cast<uint32_t>(HexValue(text[at + k]));
    return value;
}

} // namespace

int WriteColoredString(Font* font, Graphics& g, const std::u16string& text, int x, int y, int width,
                       int justification, bool draw, int offset, int length, int32_t defaultColor) {
    if (font == nullptr) return 0;
    // Read before the loop, because the codes change the very Graphics colour that "^oldclr^" has
    // to bring back.
    const uint32_t fallback =
        defaultColor == kGraphicsColor ? g.GetColor().ToPacked() : static_cast<uint32_t>(defaultColor);
    if (draw && (justification == 0 || justification == 1)) {
        // The measuring pass has draw off, so it neither paints nor sets a colour, and it skips
        // this block, which ends the recursion after one level.
        const int measured = WriteColoredString(font, g, text, x, y, width, justification, false, offset,
                                                length, static_cast<int32_t>(fallback));
        // With a width of 200 and a measured 60, centred text moves 70 to the right and
        // right-justified text 140.
        x += justification == 0 ? (width - measured) / 2 : width - measured;
    }

    const size_t size = text.size();
    const size_t begin = std::min(static_cast<size_t>(std::max(offset, 0)), size);
    const size_t end =
        length < 0 || begin + static_cast<size_t>(length) > size ? size : begin + static_cast<size_t>(length);

    int advance = 0;
    std::u16string segment;
    // Text is gathered until the colour changes and then drawn in one piece; the advance grows
    // even when nothing is drawn, as it is also the measured result.
    auto flush = [&]() {
        if (draw) DrawFontString(g, font, x + advance, y, segment);
        advance += font->StringWidth(segment);
        segment.clear();
    };
    for (size_t i = begin; i < end;) {
        const char16_t c = text[i];
        if (c != u'^') {
            segment += c;
            ++i;
            continue;
        }
        // Tested before the code length, since "^^" takes two units and may stand at the very end
        // of the range.
        if (i + 1 < end && text[i + 1] == u'^') {
            segment += u'^';
            i += 2;
            continue;
        }
        // A code needs all of its eight units inside the range; a shorter tail ends the text.
        if (end - i < kCodeLength) break;
        // A code carries no alpha, so the current one is passed along and half-transparent text
        // stays so in its new colour.
        const Color code = Color::FromPackedRGB(CodeColor(text, i, fallback), g.GetColor().alpha);
        if (draw) {
            // The gathered text belongs to the earlier colour and has to be drawn before SetColor.
            DrawFontString(g, font, x + advance, y, segment);
            g.SetColor(code);
        }
        advance += font->StringWidth(segment);
        segment.clear();
        i += kCodeLength;
    }
    flush();
    return advance;
}

int WriteColoredStringLimited(Font* font, Graphics& g, const std::u16string& text, int x, int y, int width,
                              int justification, bool draw, int offset, int length, int limit,
                              int32_t defaultColor) {
    if (length < 0) length = static_cast<int>(text.size()) - offset;
    // With offset 40, length 30 and limit 50, ten units remain; with offset 50 nothing does.
    if (offset + length > limit) length = limit - offset;
    // An empty range gives -1 too, which keeps it apart from a range whose width is 0;
    // DrawTextWrapped takes the negative value as a sign to stop.
    if (length <= 0) return -1;
    return WriteColoredString(font, g, text, x, y, width, justification, draw, offset, length, defaultColor);
}

int DrawTextWrapped(Font* font, Graphics& g, const Rect& box, const std::u16string& text, int lineSpacing,
                    int justification, int* widestLine, int charLimit, int* lineWidth) {
    if (font == nullptr) return 0;
    const Color saved = g.GetColor();
    // An opaque colour is passed without its alpha byte, so that opaque white is not taken for
    // "the Graphics colour".
    uint32_t packed = saved.ToPacked();
    if (saved.alpha == 255) packed &= 0x00FFFFFFu;
    const int32_t defaultColor = static_cast<int32_t>(packed);
    const int length = static_cast<int>(text.size());
    const int limit = charLimit < 0 ? length : charLimit;
    const int spacing = lineSpacing == -1 ? font->GetLineSpacing() : lineSpacing;

    int yOffset = font->GetAscent() - font->GetAscentPadding();
    int lineStart = 0;
    int currentWidth = 0;
    // Index of the last blank or line feed on the current line, -1 while there is none.
    int breakAt = -1;
    char16_t previous = 0;
    int widest = 0;
    int indent = 0;
    // The width already used counts against the first line and also shifts it; both values go back
    // to 0 at the first break.
    if (lineWidth != nullptr) indent = currentWidth = *lineWidth;

    auto drawRange = [&](int from, int count) {
        return WriteColoredStringLimited(font, g, text, box.x + indent, box.y + yOffset, box.width,
                                         justification, true, from, count, limit, defaultColor);
    };

    int i = 0;
    while (i < length) {
        char16_t c = text[i];
        if (c == u'^' && i + 1 < length) {
            if (text[i + 1] != u'^') {
                // The whole code is stepped over, so it adds no width and no break can fall inside
                // it.
                i += kCodeLength;
                continue;
            }
            // Moves to the second "^", so that the pair is measured as one character.
            ++i;
        } else if (c == u' ') {
            breakAt = i;
        } else if (c == u'\n') {
            breakAt = i;
            // A width beyond the box sends the line feed through the same break path as an
            // overflow.
            currentWidth = box.width + 1;
        }
        currentWidth += font->CharWidthKern(c, previous);
        previous = c;
        if (currentWidth <= box.width) {
            ++i;
            continue;
        }

        if (breakAt < 0) {
            // A word wider than the box is cut between characters, at least one per line.
            if (i == lineStart) ++i;
            const int width = drawRange(lineStart, i - lineStart);
            if (width < 0) break;
            widest = std::max(widest, width);
            if (lineWidth != nullptr) *lineWidth = width;
            lineStart = i;
        } else {
            const int top = static_cast<int>(g.GetTranslateY() + static_cast<float>(box.y + yOffset));
            // The clip rectangle does not include the translation, hence the sum in `top`. One
            // spacing more is allowed below, because text stands above its baseline and can reach
            // into view from there.
            const Rect& clip = g.GetClipRect();
            if (top >= clip.y && top < clip.y + clip.height + spacing)
                drawRange(lineStart, breakAt - lineStart);
            const int width = currentWidth + indent;
            if (width < 0) break;
            widest = std::max(widest, width);
            int next = breakAt + 1;
            // Further blanks after a blank are swallowed, so the next line does not begin with
            // them; after a line feed they stay as an indent.
            if (text[breakAt] == u' ') {
                while (next < length && text[next] == u' ')
                    ++next;
            }
            lineStart = next;
        }
        yOffset += spacing;
        indent = 0;
        currentWidth = 0;
        previous = 0;
        breakAt = -1;
        // Goes back to the start of the new line, since what followed the break was measured as
        // part of the old one.
        i = lineStart;
    }

    if (lineStart < length) {
        const int width = drawRange(lineStart, length - lineStart);
        if (width >= 0) {
            widest = std::max(widest, width);
            if (lineWidth != nullptr) *lineWidth = width;
            yOffset += spacing;
        }
    } else if (length > 0 && text[length - 1] == u'\n') {
        // A closing line feed opens one more, empty line: "a\n" is two lines high.
        yOffset += spacing;
        if (lineWidth != nullptr) *lineWidth = 0;
    }

    g.SetColor(saved);
    if (widestLine != nullptr) *widestLine = widest;
    // The offset already stands one line too far. With ascent 12, padding 2, descent 4 and spacing
    // 16, two lines give 10 + 32 + 4 - 16 = 30.
    return yOffset + font->GetDescent() - spacing;
}

} // namespace Ember

namespace Ember {

std::u16string NextWrapChunk(const std::u16string& text, size_t start) {
    std::u16string chunk;
    bool seenWord = false;
    for (size_t i = start; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\n') {
            chunk += c;
            break;
        }
        if (c != u' ') {
            seenWord = true;
            chunk += c;
            continue;
        }
        if (seenWord) break;
        // One blank between words is the separator the line puts back; only a run is kept.
        const bool last = i + 1 == text.size();
        // The blank before is checked as well because NextWrappedLine may have put back the first
        // of a run already. In "a  b" the line holds "a " when the second blank is read; it is
        // kept, and the line becomes "a  b" with nothing lost.
        if (!last && (text[i + 1] == u' ' || (i > 0 && text[i - 1] == u' '))) chunk += c;
    }
    return chunk;
}

std::u16string NextWrappedLine(const std::u16string& text, size_t start, Font* font, int width) {
    if (font == nullptr || text == u" ") return {};
    std::u16string line;
    while (start + line.size() < text.size()) {
        // Ends with the blank put back after the last word that fitted, so a return of it also
        // covers that blank and the next line starts at a word.
        const std::u16string before = line;
        line += NextWrapChunk(text, start + line.size());
        // Only dropped blanks were left: nothing more to lay out.
        if (line.empty()) return line;
        if (line.back() == u'\n') return line;
        const int lineWidth = font->StringWidth(line);
        if (lineWidth > width) return before;
        if (start + line.size() >= text.size()) break;
        line += u' ';
        // An exact fit leaves no room for another word; the blank is added first to keep the
        // length in step with the text.
        if (lineWidth == width) return line;
    }
    return line;
}

std::vector<std::u16string> SplitIntoLines(const std::u16string& text, Font* font, int width) {
    std::vector<std::u16string> lines;
    size_t pos = 0;
    for (;;) {
        std::u16string line = NextWrappedLine(text, pos, font, width);
        if (line.empty()) break;
        // The length has to be read before the line is moved into the list.
        pos += line.size();
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace Ember
