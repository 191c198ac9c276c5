#pragma once
// Text drawing that boards, dialogs and the story share: strings with inline colour codes and
// word-wrapped text in a box. A colour code is "^" followed by six hexadecimal digits RRGGBB and
// one closing character (eight units, normally "^RRGGBB^"); "^oldclr^" gives back the colour the
// drawing started with and "^^" stands for one literal "^". Codes take no width.
//
// Positions are a font's draw position (its baseline); text and counts are UTF-16 units.
#include "framework/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ember {

class Font;
class Graphics;

// The colour argument that means "the Graphics colour as it is".
constexpr int32_t kGraphicsColor = -1;

// Measures, and draws when asked, the units offset .. offset + length of the text (to its end
// when the length is negative) with justification 0 centred in the width, 1 right, other left.
// The default colour (packed ARGB) is what "^oldclr^" restores. Returns the width of the range;
// the Graphics colour stays as the last code left it.
int WriteColoredString(Font* font, Graphics& g, const std::u16string& text, int x, int y, int width,
                       int justification, bool draw, int offset, int length,
                       int32_t defaultColor = kGraphicsColor);

// As WriteColoredString, with the range cut at the character limit; -1 and nothing drawn when
// the range starts at or beyond it.
int WriteColoredStringLimited(Font* font, Graphics& g, const std::u16string& text, int x, int y, int width,
                              int justification, bool draw, int offset, int length, int limit,
                              int32_t defaultColor = kGraphicsColor);

// Draws the text word-wrapped into the box's width (the box's height is not used), lines
// `lineSpacing` apart (-1 for the font's own spacing), and returns the height of the block. The
// widest line's width goes to `widestLine`; a negative character limit draws the whole text; a
// `lineWidth` starts the first line that far in and receives the last line's width. Lines that
// end at a blank are drawn only where the clip rectangle can show them.
int DrawTextWrapped(Font* font, Graphics& g, const Rect& box, const std::u16string& text, int lineSpacing,
                    int justification, int* widestLine = nullptr, int charLimit = -1,
                    int* lineWidth = nullptr);

// The next word for wrapping from `start`: it ends before a blank once a non-blank was seen, or
// after a line feed. A single blank in front of it is dropped; a run of two or more stays.
std::u16string NextWrapChunk(const std::u16string& text, size_t start);
// The next line from `start` that fits the width: whole words, each followed by one blank but the
// text's last; a line ended by a line feed keeps it. Empty when the first word alone is too wide.
std::u16string NextWrappedLine(const std::u16string& text, size_t start, Font* font, int width);
// Every line of the text by NextWrappedLine; a word wider than the width ends the list there.
std::vector<std::u16string> SplitIntoLines(const std::u16string& text, Font* font, int width);

} // namespace Ember
