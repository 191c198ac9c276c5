/*
 * Lays out a text in justified lines and reveals it character by character. DrawTypewriterText
 * wraps a new text with SplitIntoLines, turns the lines into records and keeps them in one static
 * layout; then it hands DrawTypewriterLine what is left of the reveal count after the lines above.
 * A line's characters, blanks included, are what the count runs over, so a record's words together
 * must hold its text.
 */
#include "game/Typewriter.h"

#include "framework/Graphics.h"
#include "game/FontDrawing.h"
#include "game/TextLayout.h"
#include "media/Font.h"

namespace Ember {

namespace {

constexpr int kFadingCharacters = 10;

struct TypewriterLayout {
    std::u16string text;
    std::vector<TypewriterLine> lines;
    int total = 0;
};

// One layout serves the whole program, so two texts drawn in turn are laid out anew at every
// change.
TypewriterLayout& Layout() {
    static TypewriterLayout layout;
    return layout;
}

} // namespace

void SplitTypewriterWords(const std::u16string& lineText, std::vector<std::u16string>& words) {
    std::u16string word;
    for (size_t i = 0; i < lineText.size(); ++i) {
        const char16_t c = lineText[i];
        // "A cat sat" gives "A cat" and "sat": the blank at position 1 is too early to separate.
        if (c == u' ' && i >= 2 && lineText[i - 1] != u' ') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
}

TypewriterLine BuildTypewriterLine(const std::u16string& line, Font* font, float width) {
    TypewriterLine record;
    record.text = line;
    record.lineWidth = width;
    if (!record.text.empty() && record.text.back() == u'\n') {
        // Replaced rather than removed, so the line keeps its length for the reveal count.
        record.text.back() = u' ';
        record.paragraphEnd = true;
    }
    SplitTypewriterWords(record.text, record.words);
    // Puts the separating blank back on every word but the last, so that it counts in the width
    // and in the reveal.
    for (size_t k = 0; k + 1 < record.words.size(); ++k)
        record.words[k] += u' ';
    if (font != nullptr)
        for (const std::u16string& word : record.words)
            record.wordsWidth += static_cast<float>(font->StringWidth(word));
    // The free width is shared among the gaps: width 300, words 260 and five words give 10 a gap.
    // A single word has no gap and keeps spacing 0.
    if (record.words.size() >= 2)
        record.spacing = (width - record.wordsWidth) / static_cast<float>(record.words.size() - 1);
    return record;
}

int DrawTypewriterLine(Graphics& g, const TypewriterLine& line, float x, float y, Font* font,
                       int revealCount) {
    const int length = static_cast<int>(line.text.size());
    if (font == nullptr) return length;
    Color color = g.GetColor();
    const float spacing = line.paragraphEnd ? 0.0f : line.spacing;
    float wordOffset = 0.0f;
    int k = 0;
    for (const std::u16string& word : line.words) {
        for (size_t i = 0; i < word.size(); ++i) {
            // The full length is returned even when drawing stops early, because the caller
            // subtracts it for the next line.
            if (k > revealCount + kFadingCharacters) return length;
            if (k > revealCount) {
                // With a reveal count of 20, character 20 is opaque, 25 has alpha 128 and 30 has
                // alpha 0.
                color.alpha = 255 + (revealCount - k) * 255 / kFadingCharacters;
                g.SetColor(color);
            }
            const std::u16string one(1, word[i]);
            // Where the whole word would put the character, its pair kerning with the one before
            // included: the next word starts where the measured word ends, its blank kept.
            const int inWord = font->StringWidth(word.substr(0, i + 1)) - font->StringWidth(one);
            DrawFontString(g, font, static_cast<int>(x + wordOffset + static_cast<float>(inWord)),
                           static_cast<int>(y), one);
            ++k;
        }
        wordOffset += static_cast<float>(font->StringWidth(word)) + spacing;
    }
    return length;
}

int DrawTypewriterText(Graphics* g, const std::u16string& text, float x, float y, float lineSpacing,
                       float width, Font* font, float percentage) {
    TypewriterLayout& layout = Layout();
    // A new width or font with the same text keeps the old layout until ForgetTypewriterLayout is
    // called.
    if (text != layout.text) {
        layout.text = text;
        layout.lines.clear();
        layout.total = 0;
        for (const std::u16string& line : SplitIntoLines(text, font, static_cast<int>(width))) {
            layout.lines.push_back(BuildTypewriterLine(line, font, width));
            layout.total += static_cast<int>(layout.lines.back().text.size());
        }
        // The text's last line is left unspread even without a line feed.
        if (!layout.lines.empty()) layout.lines.back().paragraphEnd = true;
    }
    const int revealCount = static_cast<int>(static_cast<float>(layout.total) * percentage / 100.0f);
    if (g != nullptr) {
        int drawn = 0;
        for (const TypewriterLine& line : layout.lines) {
            // With lines of 30 and 25 characters and 40 revealed, the second line gets 10. A
            // slightly negative count lets the fade run on across the line break; below -10 the
            // line draws nothing.
            drawn += DrawTypewriterLine(*g, line, x, y, font, revealCount - drawn);
            y += lineSpacing;
        }
    }
    return static_cast<int>(layout.lines.size());
}

void ForgetTypewriterLayout() {
    Layout() = TypewriterLayout{};
}

} // namespace Ember
