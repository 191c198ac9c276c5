#pragma once
// The typewriter text of cut scenes and dialogs: a text laid out in justified lines and revealed
// character by character, the ten characters after the reveal point fading out. The last text's
// layout is kept, keyed by the text alone, so that the same text drawn every frame is laid out once.
#include <string>
#include <vector>

namespace Ember {

class Font;
class Graphics;

// One wrapped line of a typewriter text, its words spread over the layout width.
struct TypewriterLine {
    std::u16string text;
    std::vector<std::u16string> words;
    float wordsWidth = 0.0f;
    float lineWidth = 0.0f;
    float spacing = 0.0f;
    // A paragraph's last line is not spread.
    bool paragraphEnd = false;
};

// Appends the words of a line. Blanks separate words from the third unit on; a blank at position
// 0 or 1, or after another blank, stays in the word (so a one-letter first word is joined to the
// next one).
void SplitTypewriterWords(const std::u16string& lineText, std::vector<std::u16string>& words);
TypewriterLine BuildTypewriterLine(const std::u16string& line, Font* font, float width);
// Draws the line's characters up to `revealCount` in the Graphics colour and the next ten fading
// out; returns the length of the line's text. The Graphics colour stays as last set.
int DrawTypewriterLine(Graphics& g, const TypewriterLine& line, float x, float y, Font* font,
                       int revealCount);
// Lays the text out in the width (once per text) and draws it, lines `lineSpacing` apart, revealed
// up to `percentage` of its characters; with no Graphics it only lays out. Returns the line count.
int DrawTypewriterText(Graphics* g, const std::u16string& text, float x, float y, float lineSpacing,
                       float width, Font* font, float percentage);
// Drops the kept layout.
void ForgetTypewriterLayout();

} // namespace Ember
