// Glyph-table and TrueType fonts: reading, metrics, the font cache, and text drawn through
// Graphics onto a software target and read back.
#include "media/EmberFont.h"
#include "media/FontCache.h"

#include "framework/Graphics.h"
#include "framework/PathUtil.h"
#include "kit/KFile.h"
#include "kit/KTrueText.h"
#include "kit/KWindow.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Ember {
namespace ember_font_test {

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// A page with two solid glyphs: "A" a 4 × 6 block at (0, 0), "^" a 2 × 2 block at (8, 0).
KPicture GlyphPage() {
    return testsupport::MakePicture(16, 8, [](int32_t x, int32_t y) {
        bool a = x < 4 && y < 6, caret = x >= 8 && x < 10 && y < 2;
        return a || caret ? kWhite : 0x00000000u;
    });
}

const char* kGlyphTable = R"(<?xml version="1.0"?>
<KitFont ascent="6" descent="1" height="9" kerning="1" size="14" name="Blocks" style="Bold">
  <ImagePlanes>
    <Plane id="0" path="page0.png"/>
    <Plane id="8" path="missing.png"/>
    <Plane id="-1" path="missing.png"/>
  </ImagePlanes>
  <FontTable>
    <Char code="A" graphic_id="0" sx1="0" sy1="0" sx2="4" sy2="6" advance="4" x_offset="0" y_offset="0"/>
    <Char code="^" graphic_id="0" sx1="8" sy1="0" sx2="10" sy2="2" advance="2"/>
    <Char code="B" graphic_id="9" sx1="0" sy1="0" sx2="4" sy2="6" advance="4"/>
    <Char code="r" graphic_id="0" sx1="2.6" sy1="3.2" sx2="10.2" sy2="11.0" advance="8.1" x_offset="-0.5" y_offset="1e12"/>
  </FontTable>
</KitFont>
)";

class EmberFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SetDataRoot(tmp.path());
        SetAppImageCache(&images);
        tmp.write("fonts/page0.png", testsupport::PngBytes(GlyphPage()));
        tmp.write("fonts/blocks.xml", kGlyphTable);
        Graphics::SetScreenSize(64, 32);
        ASSERT_TRUE(window.createOffscreen(64, 32));
        window.clearTarget(0, 0, 0, 1);
    }
    void TearDown() override {
        Graphics::SetScreenSize(1024, 768);
        SetAppImageCache(nullptr);
        kit::SetDataRoot("");
    }
    uint32_t At(int x, int y) { return frame.At(x, y); }
    std::pair<int, int> LitColumns(int y1, int y2) { return frame.LitColumns(y1, y2); }

    testsupport::TempDir tmp;
    ImageCache images;
    KWindow window;
    testsupport::ReadBack frame{window};
};

TEST_F(EmberFontTest, GlyphTableMetricsAndRecords) {
    testsupport::LogCapture log;
    EmberFont font(u"fonts/blocks.xml");
    ASSERT_NE(font.GetFace(), nullptr);
    EXPECT_TRUE(font.IsBitmapFace());
    EXPECT_EQ(font.GetAscent(), 8); // 2 added to the file's ascent
    EXPECT_EQ(font.GetDescent(), 1);
    EXPECT_EQ(font.GetLeading(), 0); // 9 - 1 - 8
    EXPECT_EQ(font.GetHeight(), 9);
    EXPECT_EQ(font.GetPointSize(), 14);
    EXPECT_EQ(font.GetKerning(), 1);
    EXPECT_EQ(font.GetCharKerning(u'x', u'y'), 1);
    EXPECT_EQ(font.GetFaceName(), u"Blocks");
    EXPECT_EQ(font.GetStyle(), u"Bold");
    EXPECT_NE(font.GetPage(0), nullptr);
    EXPECT_EQ(font.GetPage(1), nullptr);

    // Every record is kept in file order, also the one on page 9, which the face then refuses.
    const auto& records = font.GetGlyphRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].code, u'B');
    EXPECT_EQ(records[2].page, 9);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(font.StringWidth(u"B"), 0);
    const KGlyphRecord& r = records[3];
    EXPECT_EQ(r.code, u'r');
    EXPECT_EQ(r.sx1, 2);
    EXPECT_EQ(r.sy1, 3);
    EXPECT_EQ(r.sx2, 11);
    EXPECT_EQ(r.sy2, 11);
    EXPECT_EQ(r.advance, 9);
    EXPECT_EQ(r.xOffset, 0);  // -0.5 rounded up
    EXPECT_EQ(r.yOffset, -1); // far out of range: saturated, then taken as 16 bits
    EXPECT_EQ(r.height, 0);

    // Widths: the advance plus the kerning after every character; a lacking character is 0.
    EXPECT_EQ(font.StringWidth(u"AA"), 10);
    EXPECT_EQ(font.CharWidth(u'A'), 4);
    EXPECT_EQ(font.CharWidth(u'Z'), 0);
    EXPECT_EQ(font.StringWidth(u"AZ"), 5);
}

TEST_F(EmberFontTest, LoadingRules) {
    struct Case {
        const char* name;
        std::string content;
        bool loads;
        size_t records;
    };
    const Case cases[] = {
        {"upper.XML", "<KitFont height=\"3\"><FontTable><Char code=\"A\"/></FontTable></KitFont>", true, 1},
        {"nocode.xml", "<KitFont><FontTable><Char graphic_id=\"0\"/><Char code=\"A\"/></FontTable></KitFont>",
         true, 2},
        {"badpage.xml", "<KitFont><ImagePlanes><Plane id=\"0\" path=\"none.png\"/></ImagePlanes></KitFont>",
         false, 0},
        {"broken.xml", "<KitFont height=\"3\"><FontTable><Char code=\"A\"/><Char", true, 1},
    };
    for (const Case& c : cases) {
        tmp.write(std::string("fonts/") + c.name, c.content);
        EmberFont font;
        EXPECT_EQ(font.LoadFont(u"fonts/" + NarrowToWide(c.name)), c.loads) << c.name;
        EXPECT_EQ(font.GetGlyphRecords().size(), c.records) << c.name;
        EXPECT_EQ(font.GetFace() != nullptr, c.loads) << c.name;
        if (!c.loads) {
            EXPECT_EQ(font.StringWidth(u"A"), -1) << c.name;
        }
    }
    // A record without a code ends what the face reads.
    EmberFont noCode(u"fonts/nocode.xml");
    EXPECT_EQ(noCode.StringWidth(u"A"), 0);
    EXPECT_EQ(noCode.CharWidth(u'A'), 0);

    // A second load appends its records to the first file's and keeps the metrics it does not set.
    EmberFont font(u"fonts/blocks.xml");
    ASSERT_TRUE(font.LoadFont(u"fonts/upper.XML"));
    ASSERT_EQ(font.GetGlyphRecords().size(), 5u);
    EXPECT_EQ(font.GetGlyphRecords()[0].code, u'A');
    EXPECT_EQ(font.GetGlyphRecords()[4].code, u'A');
    EXPECT_EQ(font.GetAscent(), 8);
    EXPECT_EQ(font.GetKerning(), 1);
    EXPECT_EQ(font.GetHeight(), 3);
    EXPECT_EQ(font.GetLeading(), 3 - 1 - 8);

    // Metrics at the ends of the int range: the sums made from them stop at those ends.
    tmp.write("fonts/huge.xml", "<KitFont ascent=\"2147483647\" descent=\"99999999999\" height=\"-9\"/>");
    EmberFont huge(u"fonts/huge.xml");
    EXPECT_EQ(huge.GetAscent(), INT32_MAX);
    EXPECT_EQ(huge.GetDescent(), INT32_MAX);
    EXPECT_EQ(huge.GetLeading(), INT32_MIN);

    // Anything but "xml" is a TrueType font; a missing or corrupt file measures 0.
    tmp.write("fonts/junk.ttf", std::string(300, 'x'));
    for (const char16_t* path : {u"fonts/none.ttf", u"fonts/noext", u"fonts/junk.ttf"}) {
        EmberFont tt(path);
        ASSERT_NE(tt.GetFace(), nullptr);
        EXPECT_FALSE(tt.IsBitmapFace());
        EXPECT_EQ(tt.StringWidth(u"Hello"), 0);
        EXPECT_EQ(tt.GetHeight(), 0);
        Graphics g;
        g.SetFont(&tt);
        g.SetColor(Color{255, 255, 255, 255});
        g.DrawString(u"Hello", 0, 0);
    }
    EXPECT_EQ(LitColumns(0, 32).first, -1);
}

TEST_F(EmberFontTest, DuplicateSharesPagesAndCopiesRecords) {
    EmberFont font(u"fonts/blocks.xml");
    std::unique_ptr<EmberFont> copy(font.Duplicate());
    EXPECT_EQ(copy->GetPage(0), font.GetPage(0));
    EXPECT_EQ(copy->GetGlyphRecords().size(), font.GetGlyphRecords().size());
    EXPECT_EQ(copy->GetAscent(), 8);
    EXPECT_EQ(copy->StringWidth(u"AA"), 10);
}

TEST_F(EmberFontTest, BitmapTextDrawsAsWideAsItMeasures) {
    EmberFont font(u"fonts/blocks.xml");
    Graphics g;
    g.SetFont(&font);
    g.SetColor(Color{255, 255, 255, 255});
    g.Translate(3, 2);
    g.DrawString(u"AAA", 1, 1);
    // Three blocks of 4 with a 1-pixel gap: lit from 4 to 4 + 14 - 1.
    auto [first, last] = LitColumns(0, 32);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 4 + font.StringWidth(u"AAA") - 1 - 1); // no gap after the last block
    frame.Expect({{4, 3, kWhite}, {8, 3, kBlack}, {4, 8, kWhite}, {4, 9, kBlack}});

    // Clipped to the ascent and to the clip rectangle.
    frame.Clear();
    g.SetClipRect(0, 0, 6, 4); // destination (3, 2, 6, 4)
    g.DrawStringClipped(u"AAA", 1, 1);
    frame.Expect({
        {7, 5, kWhite}, {7, 6, kBlack}, {9, 5, kBlack}, // the second block lies past the clip
    });
    // Nothing at all outside the clip.
    g.SetClipRect(40, 0, 4, 4);
    g.DrawString(u"AAA", 1, 1);
    frame.Refresh();
    EXPECT_EQ(LitColumns(0, 32).second, 7);
}

TEST_F(EmberFontTest, InlineColourCodes) {
    EmberFont font(u"fonts/blocks.xml");
    Graphics g;
    g.SetFont(&font);
    g.SetColor(Color{0, 0, 255, 255});
    // blue A, red A, default (green) A, then a caret drawn from "^^"; "^12" has no room for a
    // code and ends the text.
    g.SetColorMarkup(true);
    int width = g.DrawFormattedString(u"A^FF0000^A^oldclr^A^^^12", 0, 0, -1, -1, false, 0, -1, 0xFF00FF00u);
    EXPECT_EQ(width, 18);
    // Markup is forced on for coloured strings only.
    g.SetColorMarkup(false);
    g.SetColor(Color{0, 0, 255, 255});
    g.DrawColoredString(u"A^ff0000^A^oldclr^A^^^12", 0, 0, 0xFF00FF00u);
    frame.Expect({
        {1, 1, 0xFF0000FFu},
        {6, 1, 0xFFFF0000u},
        {11, 1, 0xFF00FF00u},
        {15, 0, 0xFF00FF00u}, // the caret glyph
    });
    EXPECT_EQ(LitColumns(0, 32).second, 16);
    // The colour stays as the last code left it.
    EXPECT_EQ(g.GetColor(), (Color{0, 255, 0, 255}));

    // A code with non-hexadecimal digits counts them as 0; the current alpha is kept.
    EXPECT_FALSE(g.GetColorMarkup());
    g.SetColorMarkup(true);
    g.SetColor(Color{0, 0, 0, 200});
    g.DrawFormattedString(u"^zz80zz^A", 0, 0, -1, -1, false, 0, -1, 0xFFFFFFFFu);
    EXPECT_EQ(g.GetColor(), (Color{0, 0x80, 0, 200}));
}

TEST_F(EmberFontTest, TrueTypeFromTheFontsFolder) {
    EmberFont font(GetFontsFolder() + u"arial.ttf");
    auto* face = dynamic_cast<KTrueText*>(font.GetFace());
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(face->isLoaded()) << "no Liberation Sans or DejaVu Sans on this system";
    font.SetTrueTypeHeight(20);
    EXPECT_EQ(font.GetPointSize(), 20);
    EXPECT_GE(font.GetHeight(), 20);
    EXPECT_EQ(font.GetLineHeight(), font.GetHeight());
    EXPECT_EQ(font.GetLineSpacing(), 0);
    const std::u16string text = u"Hello";
    const int width = font.StringWidth(text);
    EXPECT_GT(width, 30);
    EXPECT_LT(width, 80);
    EXPECT_GT(font.CharWidth(u'H'), font.CharWidth(u'l'));

    Graphics g;
    g.SetFont(&font);
    g.SetColor(Color{255, 255, 255, 255});
    g.DrawString(text, 2, 2);
    auto [first, last] = LitColumns(0, 32);
    ASSERT_GE(first, 2);
    // The ink lies inside the measured box and fills most of it.
    EXPECT_LE(last, 2 + width);
    EXPECT_GE(last - first + 1, width - 4);

    // Wrapped text: two lines at the spacing given.
    const int lineHeight = font.GetHeight();
    EXPECT_EQ(g.GetWrappedTextHeight(u"Hello", width + 2, 0, -1), lineHeight);
    EXPECT_EQ(g.GetWrappedTextHeight(u"Hello Hello", width + 2, 0, -1), 2 * lineHeight);
    EXPECT_EQ(g.GetWrappedTextHeight(u"Hello Hello", width + 2, 5, -1), 2 * lineHeight + 5);
    // Too low a rectangle drops trailing words until the text fits.
    EXPECT_EQ(g.DrawWrappedTextInRect(Rect{0, 0, width + 2, lineHeight}, u"Hello Hello Hello", 0, -1, false),
              lineHeight);

    // A copy draws at the original's height.
    std::unique_ptr<EmberFont> copy(font.Duplicate());
    EXPECT_EQ(copy->StringWidth(text), width);
}

TEST_F(EmberFontTest, FontCacheSharesByCaseInsensitiveKey) {
    FontCache cache;
    FontRef a, upper, variant, empty;
    bool isNew = false;
    cache.GetFont(a, u"fonts/blocks.xml", u"12", &isNew);
    EXPECT_TRUE(isNew);
    cache.GetFont(upper, u"FONTS/BLOCKS.XML", u"12", &isNew);
    EXPECT_FALSE(isNew);
    cache.GetFont(variant, u"fonts/blocks.xml", u"14", &isNew);
    EXPECT_TRUE(isNew);
    cache.GetFont(empty, u"!scratch", u"", &isNew);
    ASSERT_NE(a.Get(), nullptr);
    EXPECT_EQ(a.Get(), upper.Get());
    EXPECT_NE(a.Get(), variant.Get());
    ASSERT_NE(empty.Get(), nullptr);
    EXPECT_EQ(empty.Get()->GetFace(), nullptr);
    // A font that failed to load is still a font.
    FontRef missing;
    cache.GetFont(missing, u"fonts/none.xml", u"", nullptr);
    ASSERT_NE(missing.Get(), nullptr);
    EXPECT_EQ(missing.Get()->StringWidth(u"A"), -1);

    // Released references keep their font until the purge.
    EmberFont* kept = a.Get();
    a.Release();
    upper.Release();
    FontRef again;
    cache.GetFont(again, u"fonts/blocks.xml", u"12", &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(again.Get(), kept);
    again.Release();
    cache.Purge(false);
    EXPECT_EQ(cache.GetEntryCount(), 3u);

    // A direct font is uncounted; an owning reference deletes it.
    FontRef direct;
    direct.AssignFont(new EmberFont());
    direct.SetOwns(true);
    EXPECT_NE(direct.Get(), nullptr);
    direct.Release();
    EXPECT_EQ(direct.Get(), nullptr);
    for (FontRef* r : {&variant, &empty, &missing})
        r->Release();
    cache.Purge(false);
    EXPECT_EQ(cache.GetEntryCount(), 0u);
}

} // namespace ember_font_test
} // namespace Ember
