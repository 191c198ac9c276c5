// The kit's text faces: bitmap glyph tables, TrueType through FreeType, and the line layout they
// share, checked by measuring and by reading back a software target.
#include "kit/KMiscTools.h"
#include "kit/KText.h"
#include "kit/KTrueText.h"
#include "kit/KWindow.h"

#include "tests/support/ImageFixtures.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k_text_face_test {

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// Glyphs are solid blocks: "a" 3 × 4 (advance 4), "b" 5 × 4 (advance 6), blank advance 2; "x"
// sits on page 9, which no face has.
class BitmapFace : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.createOffscreen(48, 32));
        window.clearTarget(0, 0, 0, 1);
        KPicture page = testsupport::SolidPicture(16, 4, kWhite);
        ASSERT_TRUE(pageTexture.makePictureFromArray(page.pixels.data(), 16, 4, true));
        table = {
            {u'a', 0, 0, 3, 4, 4, 4, 0, 0, 0},
            {u'b', 4, 0, 9, 4, 6, 0, 0, 0, 0},
            {u' ', 0, 0, 0, 0, 2, 0, 0, 0, 0},
            {u'x', 0, 0, 3, 4, 4, 0, 9, 0, 0},
            {u'a', 0, 0, 3, 4, 9, 0, 0, 0, 0}, // a later record of the same code is not read
            {},
        };
        face.setPage(0, &pageTexture);
        face.setGlyphTable(table.data());
    }
    uint32_t At(int x, int y) { return frame.At(x, y); }
    std::vector<int> LitRows(int x) {
        std::vector<int> rows;
        for (int y = 0; y < 32; ++y)
            if (At(x, y) != kBlack) rows.push_back(y);
        return rows;
    }

    KWindow window;
    testsupport::ReadBack frame{window};
    KGraphic pageTexture;
    std::vector<KGlyphRecord> table;
    KText face;
};

TEST_F(BitmapFace, MeasuresAdvancesExtraAdvanceAndScale) {
    EXPECT_EQ(face.getHeight(), 4); // the first record's height
    EXPECT_EQ(face.getStringWidth(u"ab a"), 4 + 6 + 2 + 4);
    EXPECT_EQ(face.getStringWidth(u"ax?"), 4); // page 9 and unknown characters take no room
    EXPECT_EQ(face.getStringWidth(u"ab", 1, 2), (4 + 1 + 6 + 1) * 2);
    face.setPageExtraAdvance(0, 3);
    EXPECT_EQ(face.getStringWidth(u"ab"), 16);
    face.setPageExtraAdvance(12, 3); // ignored
}

TEST_F(BitmapFace, DrawsInColourAndClips) {
    face.setColor(1, 0, 0, 1);
    face.drawString(u"ab", 2, 3);
    frame.Expect({
        {2, 3, 0xFFFF0000u},
        {4, 6, 0xFFFF0000u},
        {5, 3, kBlack}, // a is 3 wide, its advance 4
        {6, 3, 0xFFFF0000u},
        {10, 3, 0xFFFF0000u},
        {11, 3, kBlack},
    });

    frame.Clear();
    face.setColor(1, 1, 1, 1);
    face.drawStringClipped(u"ab", 0, 10, 8, 12);
    frame.Expect({{7, 10, kWhite}, {8, 10, kBlack}, {0, 11, kWhite}, {0, 12, kBlack}});
}

TEST_F(BitmapFace, WrapsJustifiesAndBreaksLines) {
    // "ab ab" is 22 wide; within 12 it takes two lines.
    face.setLineSpacing(2);
    EXPECT_EQ(face.getMultilineHeight(u"ab ab", 0, 12, 0, KTextFace::kLeft), 4 + 2 + 4);
    EXPECT_EQ(face.getMultilineHeight(u"ab ab", 0, 22, 0, KTextFace::kLeft), 4);
    EXPECT_EQ(face.getMultilineHeight(u"ab\nab\n", 0, 40, 0, KTextFace::kLeft), 3 * 4 + 2 * 2);
    // A word wider than the line is cut between characters.
    EXPECT_EQ(face.getMultilineHeight(u"abab", 0, 12, 0, KTextFace::kLeft), 10);

    face.drawMultiline(u"ab ab", 10, 22, 0, KTextFace::kRight);
    EXPECT_EQ(LitRows(20), (std::vector<int>{0, 1, 2, 3, 6, 7, 8, 9}));
    EXPECT_EQ(LitRows(12), (std::vector<int>{0, 1, 2, 3, 6, 7, 8, 9}));
    EXPECT_EQ(LitRows(21), std::vector<int>{});
    EXPECT_EQ(LitRows(11), std::vector<int>{});
    frame.Clear();
    face.drawMultiline(u"a", 0, 11, 0, KTextFace::kCentred);
    EXPECT_EQ(LitRows(3), (std::vector<int>{0, 1, 2, 3})); // (11 - 4) / 2 = 3
    EXPECT_EQ(LitRows(2), std::vector<int>{});
}

// Laid-out lines are kept for reuse: more texts than are kept, measured again in another order,
// and a glyph table changed after measuring, all measure as the glyphs say.
TEST_F(BitmapFace, MeasuresRightWhateverLinesWereLaidOutBefore) {
    for (int n = 0; n < 150; ++n)
        EXPECT_EQ(face.getStringWidth(std::u16string(n, u'a')), 4 * n);
    for (int n = 149; n >= 0; n -= 7)
        EXPECT_EQ(face.getStringWidth(std::u16string(n, u'b') + u"a"), 6 * n + 4);
    EXPECT_EQ(face.getStringWidth(u"ab"), 10);
    face.setPageExtraAdvance(0, 1);
    EXPECT_EQ(face.getStringWidth(u"ab"), 12);
    table[0].advance = 7; // read again once the table is set again
    face.setGlyphTable(table.data());
    EXPECT_EQ(face.getStringWidth(u"ab"), 15);
    face.drawString(u"ab", 0, 0);
    EXPECT_EQ(LitRows(9), (std::vector<int>{0, 1, 2, 3})); // b starts after a's 7 + 1
    EXPECT_EQ(LitRows(7), std::vector<int>{});
}

TEST(TrueTypeFace, ArialMapsToASystemFaceAndMissingFilesMeasureNothing) {
    std::string mapped = KTrueText::resolveFontPath(kit::SystemFontsFolder() + "Arial.TTF");
    EXPECT_TRUE(mapped.find("LiberationSans-Regular.ttf") != std::string::npos ||
                mapped.find("DejaVuSans.ttf") != std::string::npos)
        << mapped;
    EXPECT_EQ(KTrueText::resolveFontPath("/nowhere/other.ttf"), "/nowhere/other.ttf");

    KTrueText missing("/nowhere/other.ttf");
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_EQ(missing.getStringWidth(u"Hello"), 0);
    EXPECT_EQ(missing.getHeight(), 0);
    missing.drawString(u"Hello", 0, 0);
}

TEST(TrueTypeFace, SizesKerningAndInk) {
    KWindow window;
    ASSERT_TRUE(window.createOffscreen(160, 48));
    window.clearTarget(0, 0, 0, 1);
    KTrueText face(kit::SystemFontsFolder() + "arial.ttf");
    ASSERT_TRUE(face.isLoaded());
    face.setHeightPix(10);
    float small = face.getStringWidth(u"Kaldoran");
    face.setHeightPix(30);
    float large = face.getStringWidth(u"Kaldoran");
    EXPECT_NEAR(large / small, 3.0f, 0.4f);
    EXPECT_GE(face.getHeight(), 30);
    EXPECT_GT(face.getAscender(), 20);
    EXPECT_LT(face.getAscender(), face.getHeight());
    // Characters outside the font take no room; a surrogate pair is one character.
    EXPECT_EQ(face.getStringWidth(u"\U0010FFFF"), 0);

    if (face.hasKerning()) {
        EXPECT_LT(face.getStringWidth(u"AV"), face.getStringWidth(u"A") + face.getStringWidth(u"V"));
    }

    face.drawString(u"Kaldoran", 1, 1);
    testsupport::ReadBack frame(window);
    auto [first, last] = frame.LitColumns(0, 48);
    int top = 0;
    while (top < 48 && frame.Lit(0, top, 160, top + 1) == 0)
        ++top;
    ASSERT_GE(first, 0);
    EXPECT_LE(first, 4);
    EXPECT_LE(last, 1 + static_cast<int>(large) + 1);
    EXPECT_GE(last, static_cast<int>(large) - 4);
    EXPECT_GE(top, 1);
}

// Glyphs of every character of a large face at a large size fill the first page of the atlas:
// those placed after it still draw, pixel for pixel as a face that holds only them draws them,
// and so does a glyph of the first page.
TEST(TrueTypeFace, AFullAtlasPageOpensAnotherAndNoGlyphIsLost) {
    KWindow window;
    ASSERT_TRUE(window.createOffscreen(160, 160));
    const std::string path = kit::SystemFontsFolder() + "dejavu/DejaVuSans.ttf";
    constexpr int kSize = 120;
    KTrueText face(path);
    ASSERT_TRUE(face.isLoaded()) << path;
    face.setHeightPix(kSize);
    KTextFace::Glyph first;
    ASSERT_TRUE(face.lookupGlyph(u'A', first));
    ASSERT_NE(first.texture, nullptr);

    // Drawn a few characters at a time, as text is, so that pages grow and take new glyphs
    // after their first upload.
    std::u16string chunk;
    std::u16string later; // characters whose glyphs went to a further page
    for (char16_t c = 0x21; c < 0x2000 && later.size() < 30; ++c) {
        if (face.getStringWidth(std::u16string(1, c)) <= 0) continue;
        chunk.push_back(c);
        if (chunk.size() < 16) continue;
        face.drawString(chunk, 0, 0);
        for (char16_t d : chunk) {
            KTextFace::Glyph g;
            if (face.lookupGlyph(d, g) && g.texture && g.texture != first.texture) later.push_back(d);
        }
        chunk.clear();
    }
    ASSERT_GE(later.size(), 30u) << "no glyph went to a further page";

    KTrueText fresh(path);
    fresh.setHeightPix(kSize);
    for (char16_t c : {u'A', later.front(), later.back()}) {
        SCOPED_TRACE(static_cast<int>(c));
        const std::u16string one(1, c);
        window.clearTarget(0, 0, 0, 1);
        face.drawString(one, 10, 10);
        KPicture filled;
        ASSERT_TRUE(window.readBackBuffer(filled));
        window.clearTarget(0, 0, 0, 1);
        fresh.drawString(one, 10, 10);
        KPicture alone;
        ASSERT_TRUE(window.readBackBuffer(alone));
        EXPECT_GT(testsupport::ExpectSameFrame(alone, filled), 100);
    }
}

} // namespace k_text_face_test
