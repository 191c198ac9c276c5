// Coloured strings and word-wrapped text measured and drawn with a recording font (10 pixels a
// unit, ascent 15, height 20), and the pieced text back read back from the software target.
#include "game/TextLayout.h"

#include "game/Typewriter.h"
#include "game/WorldCloseUp.h"

#include "framework/Graphics.h"
#include "game/HudBars.h"
#include "game/WorldHost.h"
#include "kit/KWindow.h"
#include "media/EmberImage.h"
#include "tests/support/ReadBack.h"
#include "tests/support/RecordingFont.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <random>

using Ember::Color;
using Ember::Rect;
using testsupport::RecordingFont;

namespace text_layout_test {

using Texts = std::vector<std::u16string>;

// Each test gets its own graphics state and an empty recording. Tests that loop over cases must
// clear font.drawn themselves, as it keeps growing with each draw.
class TextLayoutTest : public ::testing::Test {
protected:
    Ember::Graphics g;
    RecordingFont font;
};

// ---- WriteColoredString

TEST_F(TextLayoutTest, AColourCodeChangesTheColourOfWhatFollowsAndKeepsTheAlpha) {
    g.SetColor(Color{10, 20, 30, 128});
    // The last two arguments are the first unit and the number of units, with -1 for all that
    // remain. The code splits the text into two draws: "a" at 100 takes 10 pixels, so "bc" starts
    // at 110.
    const int width = Ember::WriteColoredString(&font, g, u"a^FF0000^bc", 100, 50, 0, -1, true, 0, -1);
    EXPECT_EQ(width, 30) << "codes take no width";
    ASSERT_EQ(font.drawn.size(), 2u);
    EXPECT_EQ(font.drawn[0].text, u"a");
    EXPECT_EQ(font.drawn[0].color, (Color{10, 20, 30, 128}));
    EXPECT_EQ(font.drawn[1].text, u"bc");
    EXPECT_FLOAT_EQ(font.drawn[1].x, 110.0f);
    EXPECT_FLOAT_EQ(font.drawn[1].y, 50.0f);
    EXPECT_EQ(font.drawn[1].color, (Color{255, 0, 0, 128}));
    EXPECT_EQ(g.GetColor(), (Color{255, 0, 0, 128})) << "the last code's colour stays";
}

// A code is eight units: a caret, six characters and a closing caret. A doubled caret draws one
// caret. Only the exact word oldclr restores the colour; "ozzzzz" is read as six bad digits and
// gives black. A bad digit spoils only its own place, so "1G" is 0x10. The alpha of 200 comes from
// the graphics state throughout.
TEST_F(TextLayoutTest, CodesTable) {
    struct Case {
        std::u16string text;
        Texts drawn;
        std::vector<Color> colors;
        int width;
    };
    const Color start{1, 2, 3, 200};
    const std::vector<Case> cases = {
        {u"a^^b", {u"a^b"}, {start}, 30},
        // A caret with fewer than eight units left ends the text there.
        {u"ab^12345", {u"ab"}, {start}, 20},
        {u"^FF0000^a^oldclr^b", {u"a", u"b"}, {{255, 0, 0, 200}, {1, 2, 3, 200}}, 20},
        {u"^ozzzzz^c", {u"c"}, {{0, 0, 0, 200}}, 10},
        // Characters that are not hexadecimal count as 0.
        {u"^1G2H3I^d", {u"d"}, {{0x10, 0x20, 0x30, 200}}, 10},
    };
    for (const Case& c : cases) {
        font.drawn.clear();
        // Set again for each case, because a code's colour stays behind in the graphics state.
        g.SetColor(start);
        const int width = Ember::WriteColoredString(&font, g, c.text, 0, 0, 0, -1, true, 0, -1);
        EXPECT_EQ(width, c.width);
        // Must stop the test on a mismatch, since the loop below indexes the recorded draws.
        ASSERT_EQ(font.Texts(), c.drawn);
        for (size_t i = 0; i < c.colors.size(); ++i)
            EXPECT_EQ(font.drawn[i].color, c.colors[i]) << i;
    }
}

// With a default colour given, oldclr no longer returns to the colour in force at the start (9, 9,
// 9). The top byte of the default is 0, yet the alpha stays 255, so only red, green and blue are
// taken from it.
TEST_F(TextLayoutTest, OldColourGivesBackTheDefaultColourWhenOneIsGiven) {
    g.SetColor(Color{9, 9, 9, 255});
    Ember::WriteColoredString(&font, g, u"^FF0000^a^oldclr^b", 0, 0, 0, -1, true, 0, -1, 0x0000FF00);
    EXPECT_EQ(font.drawn.back().color, (Color{0, 255, 0, 255}));
}

// The visible text is 20 pixels wide in a field of 100, as the code counts for nothing. 0 centres
// it at (100 - 20) / 2 = 40, 1 puts it at the right at 100 - 20 = 80, and other values leave it at
// the left.
TEST_F(TextLayoutTest, JustificationMovesTheStartByTheMeasuredWidth) {
    for (const auto& [justification, x] :
         std::map<int, float>{{0, 40.0f}, {1, 80.0f}, {-1, 0.0f}, {5, 0.0f}}) {
        font.drawn.clear();
        Ember::WriteColoredString(&font, g, u"a^00FF00^b", 0, 0, 100, justification, true, 0, -1);
        ASSERT_EQ(font.drawn.size(), 2u);
        EXPECT_FLOAT_EQ(font.drawn[0].x, x) << justification;
    }
}

TEST_F(TextLayoutTest, MeasuringDrawsNothingAndLeavesTheColour) {
    g.SetColor(Color{1, 1, 1, 255});
    // Measuring starts at unit 1, so "bc" and "de" count: four units, 40 pixels.
    EXPECT_EQ(Ember::WriteColoredString(&font, g, u"abc^FF0000^de", 0, 0, 0, 0, false, 1, -1), 40);
    EXPECT_TRUE(font.drawn.empty());
    EXPECT_EQ(g.GetColor(), (Color{1, 1, 1, 255}));
}

// The limit is a position in the whole text, not a length. Starting at 2 with 5 units would reach
// position 7, but the limit of 4 leaves "cd". A start already at the limit returns -1, which sets
// "nothing left" apart from a width of 0.
TEST_F(TextLayoutTest, TheLimitCutsTheRange) {
    EXPECT_EQ(Ember::WriteColoredStringLimited(&font, g, u"abcdefg", 0, 0, 0, -1, true, 2, 5, 4), 20);
    EXPECT_EQ(font.Texts(), Texts{u"cd"});
    font.drawn.clear();
    EXPECT_EQ(Ember::WriteColoredStringLimited(&font, g, u"abcdefg", 0, 0, 0, -1, true, 4, 3, 4), -1);
    EXPECT_TRUE(font.drawn.empty());
}

// ---- DrawTextWrapped

struct WrapCase {
    const char* name;
    // The text goes in with the width; the lines drawn and the returned height are what is
    // compared.
    std::u16string text;
    int width;
    Texts lines;
    int height;
};

// A line may fill the width exactly: "ab cd" is 50 wide and stays whole in 50. A line takes at
// least one character even when that is too wide, otherwise a width of 5 would never get through
// "abc". The closing line feed draws nothing but adds its 20 to the height.
TEST_F(TextLayoutTest, WrappingTable) {
    const std::vector<WrapCase> cases = {
        {"a blank breaks the line", u"ab cd ef", 50, {u"ab cd", u"ef"}, 40},
        {"blanks after a break are skipped", u"abcd   ef", 50, {u"abcd ", u"ef"}, 40},
        {"blanks after a line feed stay", u"ab\n  cd", 100, {u"ab", u"  cd"}, 40},
        {"a long word is cut between characters", u"abcdefgh", 30, {u"abc", u"def", u"gh"}, 60},
        {"one character per line when the first overflows", u"abc", 5, {u"a", u"b", u"c"}, 60},
        {"a last line feed adds a line", u"ab\n", 100, {u"ab"}, 40},
        {"empty text", u"", 100, {}, 0},
    };
    for (const WrapCase& c : cases) {
        font.drawn.clear();
        // A spacing of -1 means the font's own height of 20. The box starts at y 100, so the first
        // line is drawn at 100 + 15 = 115.
        const int height = Ember::DrawTextWrapped(&font, g, Rect{5, 100, c.width, 768}, c.text, -1, -1);
        EXPECT_EQ(font.Texts(), c.lines) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
        // Lines start at the ascent and follow each other one spacing apart.
        for (size_t i = 0; i < font.drawn.size(); ++i) {
            EXPECT_FLOAT_EQ(font.drawn[i].x, 5.0f) << c.name;
            EXPECT_FLOAT_EQ(font.drawn[i].y, 115.0f + 20.0f * static_cast<float>(i)) << c.name;
        }
    }
}

// The limit of 5 is used up by "ab cd", so layout stops before the second line. The height is then
// the font's 20, not the spacing of 28, because spacing counts only between lines.
TEST_F(TextLayoutTest, ACharacterLimitStopsAtTheLineBeyondIt) {
    const int height =
        Ember::DrawTextWrapped(&font, g, Rect{0, 0, 50, 768}, u"ab cd ef gh", 28, -1, nullptr, 5);
    EXPECT_EQ(font.Texts(), Texts{u"ab cd"});
    EXPECT_EQ(height, 20) << "the line beyond the limit adds no spacing";
}

TEST_F(TextLayoutTest, WidestLineAndLineWidthCarryOver) {
    int widest = -1;
    // Works both ways: the width already used on the first line goes in, and the width of the last
    // line comes out, so that a following text can continue there.
    int lineWidth = 30;
    // The 30 pixels held plus "ab" fill the width of 50 exactly, so the blank after it overflows
    // at 60 and breaks the line. The widest line is then 60 plus the indent of 30 again, 90.
    const int height = Ember::DrawTextWrapped(&font, g, Rect{0, 0, 50, 768}, u"ab c^FF0000^d", 28, -1,
                                              &widest, -1, &lineWidth);
    ASSERT_EQ(font.Texts(), (Texts{u"ab", u"c", u"d"}));
    // The first line continues one that already holds 30 pixels.
    EXPECT_FLOAT_EQ(font.drawn[0].x, 30.0f);
    EXPECT_FLOAT_EQ(font.drawn[1].x, 0.0f);
    // One spacing below the first line: 15 + 28 = 43.
    EXPECT_FLOAT_EQ(font.drawn[1].y, 43.0f);
    // The colour code splits the second line into two draws, so "d" follows "c" on the same line.
    EXPECT_FLOAT_EQ(font.drawn[2].x, 10.0f);
    // A line ended at a blank counts the width measured up to the character that overflowed,
    // with the indent once more.
    EXPECT_EQ(widest, 90);
    EXPECT_EQ(lineWidth, 20) << "the last line's width";
    // The ascent of the first line, one spacing, and the 5 pixels below the last baseline.
    EXPECT_EQ(height, 15 + 28 + 5);
}

// Unlike WriteColoredString, which leaves the last code's colour in place, the wrapped text
// restores the caller's colour. In between, "cd" is red without a code of its own.
TEST_F(TextLayoutTest, AColourGoesOnToTheNextLineAndIsGivenBackAtTheEnd) {
    g.SetColor(Color{7, 8, 9, 255});
    Ember::DrawTextWrapped(&font, g, Rect{0, 0, 30, 768}, u"^FF0000^ab cd", -1, -1);
    ASSERT_EQ(font.Texts(), (Texts{u"ab", u"cd"}));
    EXPECT_EQ(font.drawn[1].color, (Color{255, 0, 0, 255}));
    EXPECT_EQ(g.GetColor(), (Color{7, 8, 9, 255}));
}

// With the box at y -300 all three lines lie above the screen. The first two end at a blank and
// are skipped. The last ends with the text, has no such check and is drawn, although its baseline
// is at -300 + 15 + 40 = -245. The height still counts three lines of 20.
TEST_F(TextLayoutTest, LinesEndedAtABlankOutsideTheClipAreMeasuredButNotDrawn) {
    const int height = Ember::DrawTextWrapped(&font, g, Rect{0, -300, 50, 768}, u"ab cd ef gh ij", -1, 0);
    EXPECT_EQ(font.Texts(), Texts{u"ij"});
    EXPECT_EQ(height, 15 + 40 + 20 + 5 - 20);
}

TEST_F(TextLayoutTest, TextsOfCodesBlanksAndBreaksInAnyOrderStayInsideTheirBounds) {
    // Game texts come from a data file: carets, line feeds and blanks may stand anywhere.
    std::mt19937 random(1234);
    const std::u16string alphabet = u"ab ^^\nF0o";
    for (int round = 0; round < 3000; ++round) {
        std::u16string text(random() % 40, u'a');
        for (char16_t& c : text)
            c = alphabet[random() % alphabet.size()];
        // Widths include 0 and limits run from -5 to 44, so boxes too narrow for one character and
        // limits below zero or past the end of the text all occur.
        const int width = static_cast<int>(random() % 60);
        const int limit = static_cast<int>(random() % 50) - 5;
        int lineWidth = static_cast<int>(random() % 30);
        font.drawn.clear();
        Ember::DrawTextWrapped(&font, g, Rect{0, 0, width, 768}, text, -1, static_cast<int>(random() % 3) - 1,
                               nullptr, limit, &lineWidth);
        // Codes and dropped blanks can only shorten what is drawn. More units than the text has
        // would mean that a stretch was drawn twice or read past the end.
        size_t units = 0;
        for (const testsupport::DrawnText& d : font.drawn)
            units += d.text.size();
        ASSERT_LE(units, text.size()) << round;
    }
}

// ---- DrawTextBack

class TextBackHost : public Ember::WorldHost {
public:
    Ember::EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) override {
        // Recorded before the lookup, so requests for unknown paths count too. The host keeps
        // ownership and hands out a plain pointer, or null for a path it lacks.
        requested.push_back(path);
        auto it = images.find(path);
        return it == images.end() ? nullptr : it->second.get();
    }
    std::map<std::string, std::unique_ptr<Ember::EmberImage>> images;
    std::vector<std::string> requested;
};

// The pixel value is opaque 0xAARRGGBB, which lets the read-back tests compare it exactly. The
// cast makes the product a size_t before it can overflow an int.
std::unique_ptr<Ember::EmberImage> Solid(int width, int height, uint32_t argb) {
    auto image = std::make_unique<Ember::EmberImage>();
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, argb);
    image->SetPixels(pixels.data(), width, height);
    return image;
}

class TextBackTest : public ::testing::Test {
protected:
    // The pieces have different widths (4, 2 and 6), so a swapped or missing piece changes the
    // total. Remembered pieces are forgotten after the new host is set, because they may belong to
    // the host of an earlier test.
    void SetUp() override {
        host.images["images/interface/hud/text_back_left"] = Solid(4, 4, kRed);
        host.images["images/interface/hud/text_back_middle"] = Solid(2, 4, kGreen);
        host.images["images/interface/hud/text_back_right"] = Solid(6, 4, kBlue);
        Ember::SetWorldHost(&host);
        Ember::ForgetHudBarImages();
        Ember::Graphics::SetScreenSize(64, 32);
        ASSERT_TRUE(window.createOffscreen(64, 32));
        frame.Clear();
    }
    // The remembered pieces point into this fixture's host and must be forgotten before it is
    // destroyed. The screen size is global as well and goes back to 1024 by 768 for other tests.
    void TearDown() override {
        Ember::ForgetHudBarImages();
        Ember::SetWorldHost(nullptr);
        Ember::Graphics::SetScreenSize(1024, 768);
    }
    static constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu,
                              kBlack = 0xFF000000u;
    TextBackHost host;
    KWindow window;
    // Must be declared after the window it refers to, as members are built in order. It is built
    // before SetUp creates the offscreen surface, so it is first cleared there.
    testsupport::ReadBack frame{window, kBlack};
};

TEST_F(TextBackTest, TheMiddleRunStartsOnePixelInsideTheLeftEnd) {
    Ember::Graphics g;
    // (20 - 4 - 6) / 2 = 5 middle pieces.
    EXPECT_EQ(Ember::DrawTextBack(g, 10.7f, 2.9f, 20.0f, false), 4 + 10 + 6);
    frame.Refresh();
    std::string row;
    for (int x = 8; x < 32; ++x)
        row += frame.At(x, 3) == kRed     ? 'L'
               : frame.At(x, 3) == kGreen ? 'M'
               : frame.At(x, 3) == kBlue  ? 'R'
                                          : '.';
    EXPECT_EQ(row, "..LLLMMMMMMMMMMRRRRRR...");
    EXPECT_EQ(frame.Lit(0, 0, 64, 2), 0) << "positions are cut to whole pixels";
    EXPECT_EQ(frame.Lit(0, 2, 64, 6), 4 * 19) << "the one-pixel overlap";
    EXPECT_EQ(frame.Lit(0, 6, 64, 32), 0);
}

TEST_F(TextBackTest, MeasuringDrawsNothingAndFetchesThePiecesOnce) {
    Ember::Graphics g;
    // (25 - 10) / 2 is 7.5, cut to 7 middle pieces: 10 + 14 = 24. With 11 the result is 0.5, so
    // only the two ends remain.
    EXPECT_EQ(Ember::DrawTextBack(g, 0, 0, 25.0f, true), 24);
    EXPECT_EQ(Ember::DrawTextBack(g, 0, 0, 11.0f, true), 10) << "no middle piece fits";
    frame.Refresh();
    EXPECT_EQ(frame.Lit(0, 0, 64, 32), 0);
    // Three requests for two calls: the pieces are remembered after the first one, also when it
    // only measures.
    EXPECT_EQ(host.requested.size(), 3u);
}

} // namespace text_layout_test

// ---- Wrap helpers and the typewriter (the recording font is 10 pixels a unit)

namespace text_layout_test {

// A single blank at the start is dropped ("one two" from 3 gives "two"), but two blanks before a
// word stay with it, as in "a  b" from 1. A line feed closes its chunk and belongs to it. A start
// past the end, such as 5 in "ab", gives an empty chunk.
TEST(WrapHelpers, Chunks) {
    struct Case {
        std::u16string text;
        size_t start;
        std::u16string chunk;
    };
    const Case cases[] = {
        {u"one two", 0, u"one"}, {u"one two", 3, u"two"}, {u"a  b", 1, u"  b"},
        {u"a\nb", 0, u"a\n"},    {u"\nb", 0, u"\n"},      {u"a ", 1, u""},
        {u"  x", 0, u"  x"},     {u"ab", 5, u""},         {u"a b  ", 3, u" "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ember::NextWrapChunk(c.text, c.start), c.chunk)
            << std::string(c.text.begin(), c.text.end()) << " from " << c.start;
}

// Lines keep their closing blank or line feed, but that blank is not held against the width: "one
// two " fits in 70 although it has eight units. Unlike DrawTextWrapped, this does not cut long
// words. It stops at the first that does not fit, so "three" is lost at a width of 30, and so is
// all that follows "toolongword".
TEST(WrapHelpers, LinesTable) {
    RecordingFont font;
    struct Case {
        std::u16string text;
        int width;
        Texts lines;
    };
    const Case cases[] = {
        {u"one two three", 70, {u"one two ", u"three"}},
        {u"one two three", 130, {u"one two three"}},
        // Exactly the width: the line ends there with its blank.
        {u"one two three", 30, {u"one ", u"two "}},
        {u"ab cd\nef gh", 200, {u"ab cd\n", u"ef gh"}},
        {u"a  b", 100, {u"a  b"}},
        {u" ", 100, {}},
        // A word wider than the width ends the layout there.
        {u"ok toolongword more", 50, {u"ok "}},
        {u"toolongword", 50, {}},
        {u"", 50, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ember::SplitIntoLines(c.text, &font, c.width), c.lines)
            << std::string(c.text.begin(), c.text.end()) << " in " << c.width;
}

TEST(Typewriter, WordsTable) {
    struct Case {
        std::u16string line;
        Texts words;
    };
    const Case cases[] = {
        {u"I am here ", {u"I am", u"here"}},
        {u"we are here", {u"we", u"are", u"here"}},
        {u"we  are", {u"we", u" are"}},
        {u" a b", {u" a", u"b"}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        // The function fills the vector it is given, so each case gets a new one.
        Texts words;
        Ember::SplitTypewriterWords(c.line, words);
        EXPECT_EQ(words, c.words) << std::string(c.line.begin(), c.line.end());
    }
}

TEST(Typewriter, LinesAreSpreadOverTheWidthButAParagraphEndIsNot) {
    RecordingFont font;
    // The words keep their blanks except the last: 30 + 30 + 20 = 80. The 20 pixels left of 100
    // are shared by the two gaps, 10 each.
    Ember::TypewriterLine line = Ember::BuildTypewriterLine(u"ab cd ef ", &font, 100.0f);
    EXPECT_EQ(line.words, (Texts{u"ab ", u"cd ", u"ef"}));
    EXPECT_FLOAT_EQ(line.wordsWidth, 80.0f);
    EXPECT_FLOAT_EQ(line.spacing, 10.0f);
    EXPECT_FALSE(line.paragraphEnd);

    // The line feed turns into a blank in the text and marks the line as a paragraph end.
    Ember::TypewriterLine last = Ember::BuildTypewriterLine(u"ab cd\n", &font, 100.0f);
    EXPECT_EQ(last.text, u"ab cd ");
    EXPECT_TRUE(last.paragraphEnd);
    // A single word has no gap to share the rest, so the spacing stays 0.
    EXPECT_EQ(Ember::BuildTypewriterLine(u"abc", &font, 100.0f).spacing, 0.0f);

    Ember::Graphics g;
    g.SetColor(Color(1, 2, 3, 255));
    // Counts the units of the line with its last blank, nine, though only eight characters are
    // drawn. The caller can thus keep its position in the whole text.
    EXPECT_EQ(Ember::DrawTypewriterLine(g, line, 5.0f, 7.9f, &font, 100), 9);
    std::vector<float> xs;
    for (const testsupport::DrawnText& d : font.drawn)
        xs.push_back(d.x);
    // Each word starts after the previous one and the spacing; a word's blank is drawn too.
    EXPECT_EQ(xs, (std::vector<float>{5, 15, 25, 45, 55, 65, 85, 95}));
    // The vertical position of 7.9 is cut to a whole pixel, not rounded.
    EXPECT_EQ(font.drawn[0].y, 7.0f);
}

// Ten units a character, two fewer for every character after the first: a face whose pairs are
// kerned closer.
class KernedFont : public RecordingFont {
public:
    int StringWidth(const std::u16string& text) override {
        // The empty text needs its own answer, because size() - 1 wraps round there and the
        // formula would give 2.
        return text.empty() ? 0 : 10 * static_cast<int>(text.size()) - 2 * static_cast<int>(text.size() - 1);
    }
};

TEST(Typewriter, KernedCharactersSitWhereTheWholeWordPutsThemAndTheBlankBetweenWordsStays) {
    KernedFont font;
    // The line feed keeps the words from being spread over the 300 pixels, so only kerning moves
    // the characters.
    Ember::TypewriterLine line = Ember::BuildTypewriterLine(u"Troy, and\n", &font, 300.0f);
    Ember::Graphics g;
    // Adding up single widths would put the letters 10 apart. They sit 8 apart instead, as "Tr"
    // measures 18 and its second letter takes the last 10 of that.
    Ember::DrawTypewriterLine(g, line, 0.0f, 0.0f, &font, 100);
    std::vector<float> xs;
    for (const testsupport::DrawnText& d : font.drawn)
        xs.push_back(d.x);
    // "Troy, " measures 6 * 10 - 5 * 2 = 50: "and" starts there, after its blank at 40.
    EXPECT_EQ(xs, (std::vector<float>{0, 8, 16, 24, 32, 40, 50, 58, 66}));
}

TEST(Typewriter, TheTenCharactersAfterTheRevealFadeOut) {
    RecordingFont font;
    Ember::Graphics g;
    g.SetColor(Color(10, 20, 30, 255));
    // The layout is remembered between calls, also across tests, so it is dropped before and
    // after.
    Ember::ForgetTypewriterLayout();
    const std::u16string text = u"abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz";
    // Two lines: 26 letters take 260 of the 300 pixels, and the second word no longer fits beside
    // them.
    EXPECT_EQ(Ember::DrawTypewriterText(&g, text, 0, 0, 20, 300, &font, 0.0f), 2);
    std::vector<int> alphas;
    for (const testsupport::DrawnText& d : font.drawn)
        alphas.push_back(d.color.alpha);
    // Even at 0 percent the first character is fully visible, and the next ten each lose a tenth
    // of the alpha: 255 * 0.9 = 229.5 gives 230, and the tenth reaches 0. Characters beyond that
    // are not drawn at all.
    EXPECT_EQ(alphas, (std::vector<int>{255, 230, 204, 179, 153, 128, 102, 77, 51, 26, 0}));
    EXPECT_EQ(font.drawn[0].color.red, 10);

    font.drawn.clear();
    // Set before each draw, so that the result does not depend on the alpha the previous one left.
    g.SetColor(Color(10, 20, 30, 255));
    Ember::DrawTypewriterText(&g, text, 0, 0, 20, 300, &font, 100.0f);
    ASSERT_EQ(font.drawn.size(), 52u) << "every letter; the blank that ends the first line is dropped";
    for (const testsupport::DrawnText& d : font.drawn)
        EXPECT_EQ(d.color.alpha, 255);
    EXPECT_EQ(font.drawn.back().y, 20.0f) << "the second line one spacing lower";

    // Half way: 27 + 26 = 53 units, 26 revealed; the fade runs on into the second line.
    font.drawn.clear();
    g.SetColor(Color(10, 20, 30, 255));
    // Half of 53 is 26.5, cut to 26. The blank that ends the first line counts as a unit but is
    // not drawn, so index 26 of the recording is already the first letter of the second line.
    Ember::DrawTypewriterText(&g, text, 0, 0, 20, 300, &font, 50.0f);
    ASSERT_EQ(font.drawn.size(), 26u + 10u);
    EXPECT_EQ(font.drawn[25].color.alpha, 255);
    EXPECT_EQ(font.drawn[26].color.alpha, 230);
    EXPECT_EQ(font.drawn[26].y, 20.0f);
    EXPECT_EQ(font.drawn.back().color.alpha, 0);
    Ember::ForgetTypewriterLayout();
}

// The second call has room for one line but still returns the three laid out for a width of 30,
// because the text is the same. One more blank makes it a new text and forces a new layout. A
// caller that changes only the width or the font must call ForgetTypewriterLayout first.
TEST(Typewriter, TheLayoutIsKeyedByTheTextAlone) {
    RecordingFont font;
    Ember::ForgetTypewriterLayout();
    // Without a graphics object the text is laid out and its lines counted, but nothing is drawn.
    EXPECT_EQ(Ember::DrawTypewriterText(nullptr, u"aa bb cc", 0, 0, 20, 30, &font, 0), 3);
    EXPECT_EQ(Ember::DrawTypewriterText(nullptr, u"aa bb cc", 0, 0, 20, 300, &font, 0), 3);
    EXPECT_EQ(Ember::DrawTypewriterText(nullptr, u"aa bb cc ", 0, 0, 20, 300, &font, 0), 1);
    EXPECT_TRUE(font.drawn.empty());
    Ember::ForgetTypewriterLayout();
}

} // namespace text_layout_test

// ---- The three-piece bars, read back

namespace text_layout_test {

// Reads the columns from `from` up to but not including `to`. Only exact piece colours get a
// letter, so a blended pixel shows as a dot and fails the comparison.
std::string RowOf(testsupport::ReadBack& frame, int y, int from, int to) {
    std::string row;
    for (int x = from; x < to; ++x) {
        const uint32_t p = frame.At(x, y);
        row += p == 0xFFFF0000u ? 'L' : p == 0xFF00FF00u ? 'M' : p == 0xFF0000FFu ? 'R' : '.';
    }
    return row;
}

TEST_F(TextBackTest, ThreePartBarsTable) {
    // Even widths: the framework centres an image on half its width in whole pixels.
    auto left = Solid(2, 2, kRed), middle = Solid(4, 2, kGreen), right = Solid(2, 2, kBlue);
    struct Case {
        float x, width;
        std::string row;
    };
    const Case cases[] = {
        {2.6f, 15.0f, "..LLMMMMMMMMRR.........."}, // (15 - 4) / 4 = 2.75 middle pieces, cut to 2
        {2.0f, 20.0f, "..LLMMMMMMMMMMMMMMMMRR.."}, // 4 pieces
        {2.0f, 4.0f, "..LLRR.................."},  // no piece fits: the right end follows the left
    };
    for (const Case& c : cases) {
        // Wipes the bar of the previous case, which may have been longer than this one.
        frame.Clear();
        Ember::Graphics g;
        // With filtering on, a bar drawn at 2.6 would blend its edges. The exact colours show that
        // the start is cut to 2.
        g.SetImageFiltering(true);
        Ember::DrawThreePartBar(g, c.x, 1.0f, c.width, left.get(), middle.get(), right.get());
        frame.Refresh();
        EXPECT_EQ(RowOf(frame, 1, 0, 24), c.row) << c.width;
        // The images are two pixels high and start at row 1, so nothing may appear from row 3
        // down.
        EXPECT_EQ(frame.Lit(0, 3, 64, 32), 0);
    }
    EXPECT_TRUE(host.requested.empty()) << "the bar draws the images it is given";
}

TEST_F(TextBackTest, ThreePartBarsOfWildWidthsAndPlaces) {
    auto left = Solid(2, 2, kRed), middle = Solid(4, 2, kGreen), right = Solid(2, 2, kBlue);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, width;
        std::string row;
    };
    // A piece count taken from these widths cannot be used as it is: 1e30 / 4 pieces would never
    // finish, and C++ does not define turning infinity or a NaN into an int. An endless bar
    // therefore runs on past the compared columns without showing its right end, while a NaN or
    // negative width counts as no middle piece.
    const Case cases[] = {
        // Endless widths fill the screen with middle pieces; no width draws no piece.
        {2.0f, inf, "..LLMMMMMMMMMMMMMMMMMMMM"},
        {2.0f, 1.0e30f, "..LLMMMMMMMMMMMMMMMMMMMM"},
        {2.0f, nan, "..LLRR.................."},
        {2.0f, -inf, "..LLRR.................."},
        // A place that is not a number is the left edge; one far off shows nothing.
        {nan, 4.0f, "LLRR...................."},
        {inf, 20.0f, "........................"},
        {-1.0e30f, 20.0f, "........................"},
    };
    for (const Case& c : cases) {
        frame.Clear();
        Ember::Graphics g;
        Ember::DrawThreePartBar(g, c.x, 1.0f, c.width, left.get(), middle.get(), right.get());
        frame.Refresh();
        EXPECT_EQ(RowOf(frame, 1, 0, 24), c.row) << c.x << " " << c.width;
    }
}

TEST_F(TextBackTest, TheHudLineUsesTheLinePiecesOnce) {
    // Added before the first DrawHudLine call, since that is when the pieces are fetched and
    // remembered.
    host.images["images/interface/hud/line_left"] = Solid(2, 3, kRed);
    host.images["images/interface/hud/line_middle"] = Solid(4, 3, kGreen);
    host.images["images/interface/hud/line_right"] = Solid(2, 3, kBlue);
    Ember::Graphics g;
    // (13 - 4) / 4 = 2.25 gives two middle pieces, and the second line's (9 - 4) / 4 = 1.25 gives
    // one. The pieces are three pixels high, so rows 6 and 11 cut through the middle of each line.
    Ember::DrawHudLine(g, 4.0f, 5.0f, 13.0f);
    Ember::DrawHudLine(g, 4.0f, 10.0f, 9.0f);
    frame.Refresh();
    EXPECT_EQ(RowOf(frame, 6, 0, 20), "....LLMMMMMMMMRR....");
    EXPECT_EQ(RowOf(frame, 11, 0, 20), "....LLMMMMRR........");
    EXPECT_EQ(host.requested.size(), 3u);
}

struct ClosingCloseUp : Ember::WorldCloseUp {
    std::string GetLevelXml() const override { return {}; }
    // Only notes the delay and stays registered with the host, so a later call reaches it again.
    void Close(float delay) override { delays.push_back(delay); }
    std::vector<float> delays;
};

struct CloseUpHost : Ember::WorldHost {
    Ember::WorldCloseUp* GetCloseUp() override { return closeUp; }
    Ember::WorldCloseUp* GetChestCloseUp() override { return chest; }
    // Plain pointers to objects the test owns; null stands for a close-up that is not open.
    Ember::WorldCloseUp* closeUp = nullptr;
    Ember::WorldCloseUp* chest = nullptr;
};

TEST(CloseUps, BothOpenCloseUpsAreAskedToClose) {
    CloseUpHost host;
    Ember::SetWorldHost(&host);
    Ember::CloseCloseUpDialogs(0.5f); // nothing open: nothing to do
    ClosingCloseUp view, chest;
    host.chest = &chest;
    Ember::CloseCloseUpDialogs(1.5f);
    host.closeUp = &view;
    Ember::CloseCloseUpDialogs(2.0f);
    // The host is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    Ember::SetWorldHost(nullptr);
    EXPECT_EQ(view.delays, (std::vector<float>{2.0f}));
    EXPECT_EQ(chest.delays, (std::vector<float>{1.5f, 2.0f}));
}

} // namespace text_layout_test
