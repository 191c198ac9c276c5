// Image fonts on descriptors and glyph images made here: the font interface's defaults, layer
// selection, metrics, measuring against drawing, scaling, draw order, the colour transform and
// the draw pool, checked by reading back a software target.
#include "media/ImageFont.h"

#include "framework/Graphics.h"
#include "kit/KFile.h"
#include "kit/KMiscTools.h"
#include "kit/KWindow.h"
#include "media/EmberImage.h"
#include "media/FontData.h"
#include "media/FontLayer.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace Ember {
namespace image_font_test {

// Pixels are written as alpha, red, green, blue from the high byte down, the form in which the
// target is compared after reading it back.
constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu, kGreen = 0xFF00FF00u, kRed = 0xFFFF0000u;

// A white "A" (4 × 6) at (0, 0), a green "B" (2 × 6) at (8, 0) and a red "R" (4 × 6) at (16, 0).
KPicture GlyphPicture() {
    // Zero is a fully transparent pixel. The two bottom rows and the gaps between the letters are
    // transparent, which the draw order test uses to make a glyph invisible.
    return testsupport::MakePicture(32, 8, [](int32_t x, int32_t y) -> uint32_t {
        if (y >= 6) return 0;
        if (x < 4) return kWhite;
        if (x >= 8 && x < 10) return kGreen;
        if (x >= 16 && x < 20) return kRed;
        return 0;
    });
}

// The spans start at x 0, 4, 8, 10 and 16, so 'x' and 'y' take up the gaps and 'A', 'B' and 'R'
// fall on their letters. The widths exceed the glyphs by one pixel, which leaves a black column
// between drawn letters. The space has a width but no rectangle. Tests append commands to this
// text, and later commands override earlier ones.
const char* const kGlyphs = R"(
    SetDefaultPointSize 16;
    CreateHorzSpanRectList MAP (0 0 0 6) (4 4 2 6 4);
    CreateLayer Main;
    LayerSetImage Main 'glyphs.png';
    LayerSetImageMap Main ('A' 'x' 'B' 'y' 'R') MAP;
    LayerSetCharWidths Main ('A' 'B' 'R' ' ') (5 3 5 4);
    LayerSetAscent Main 6;
)";

// Draws into a 64 by 32 offscreen window and checks the result pixel by pixel through At and
// Block. The picture read back is kept in frame, so a test that draws again after looking at
// pixels must empty it first.
class ImageFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SetDataRoot(tmp.path());
        tmp.write("fonts/glyphs.png", testsupport::PngBytes(GlyphPicture()));
        Graphics::SetScreenSize(64, 32);
        ASSERT_TRUE(window.createOffscreen(64, 32));
        // Opaque black is the background that Block expects around a glyph.
        window.clearTarget(0, 0, 0, 1);
        previous = kit::SetMessageBoxHandler(
            [this](const std::string&, const std::string& text) { boxes.push_back(text); });
    }
    void TearDown() override {
        // The row limit and the screen size outlive the fixture, so both are reset here, even when
        // a test stops early at a failed assertion.
        ActiveFontLayer::SetRowLimitForTesting(0);
        kit::SetMessageBoxHandler(previous);
        Graphics::SetScreenSize(1024, 768);
        kit::SetDataRoot("");
    }
    // Overwrites the same file on each call, which does not disturb fonts made before, since they
    // have read their descriptor already. Without an application, descriptor errors open no box.
    std::unique_ptr<ImageFont> Font(const std::string& descriptor) {
        tmp.write("fonts/test.txt", descriptor);
        return std::make_unique<ImageFont>(nullptr, "fonts/test.txt");
    }
    void Clear() {
        window.clearTarget(0, 0, 0, 1);
        // Forgets the picture read earlier; otherwise At would go on answering from before the
        // clear.
        frame = KPicture{};
    }
    uint32_t At(int x, int y) {
        // The target is read at the first call and then reused, as Block asks for many pixels.
        // Drawing done after that read stays invisible to the tests until frame is emptied.
        if (frame.pixels.empty()) {
            EXPECT_TRUE(window.readBackBuffer(frame));
        }
        return frame.pixels[static_cast<size_t>(y) * frame.width + x];
    }
    // Whether every pixel of the rectangle has the colour and the ring around it is black.
    bool Block(int x, int y, int w, int h, uint32_t color) {
        // The ring is one pixel wide, so the rectangle must keep that distance from the target's
        // edges. Block(10, 14, 4, 6) looks at x 9 to 14 and y 13 to 20. With black as the colour
        // it checks that nothing was drawn there.
        for (int j = y - 1; j <= y + h; ++j)
            for (int i = x - 1; i <= x + w; ++i) {
                bool inside = i >= x && i < x + w && j >= y && j < y + h;
                if (At(i, j) != (inside ? color : kBlack)) return false;
            }
        return true;
    }

    testsupport::TempDir tmp;
    KWindow window;
    KPicture frame;
    kit::MessageBoxHandler previous;
    std::vector<std::string> boxes;
};

// The base font: metrics set by a subclass, widths from StringWidth.
class CountingFont : public Font {
public:
    CountingFont(int ascent, int height, int offset) {
        mAscent = ascent;
        mHeight = height;
        mLineSpacingOffset = offset;
    }
    // Ten per character, so that the base class's single-character widths can be traced back to
    // this method.
    int StringWidth(const std::u16string& text) override { return 10 * static_cast<int>(text.size()); }
    Font* Duplicate() override { return new CountingFont(*this); }
};

// Sets no metrics and overrides nothing but Duplicate, so the values read from it are the defaults
// of the base class.
class EmptyFont : public Font {
public:
    Font* Duplicate() override { return new EmptyFont(*this); }
};

TEST(FontInterface, MetricsAndWidthsOfTheBase) {
    EmptyFont empty;
    // Values joined by a bitwise or give 0 exactly when each of them is 0.
    EXPECT_EQ(empty.GetAscent() | empty.GetAscentPadding() | empty.GetHeight() | empty.GetDescent() |
                  empty.GetLineSpacing() | empty.GetLineSpacingOffset(),
              0);
    EXPECT_EQ(empty.StringWidth(u"abc"), 0);
    CountingFont font(15, 20, 4);
    // Descent is height less ascent, 20 - 15, and line spacing is height plus the offset, 20 + 4.
    EXPECT_EQ(font.GetDescent(), 5);
    EXPECT_EQ(font.GetLineSpacing(), 24);
    EXPECT_EQ(font.CharWidth(u'x'), 10);
    // The base class knows no kerning, so the previous character makes no difference.
    EXPECT_EQ(font.CharWidthKern(u'x', u'y'), 10);
    std::unique_ptr<Font> copy(font.Duplicate());
    EXPECT_EQ(copy->GetLineSpacing(), 24);
}

TEST_F(ImageFontTest, DrawsGlyphsWhereTheDescriptorSays) {
    auto font = Font(kGlyphs);
    ASSERT_TRUE(font->GetFontData()->IsLoaded()) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(font->GetAscent(), 6);
    EXPECT_EQ(font->GetHeight(), 6);
    Graphics g;
    std::vector<Rect> rects;
    // Starts at a value no measured string gives, so a width that is not written shows up as a
    // failure.
    int width = -1;
    font->RenderString(g, 10, 20, u"AB R", Color{255, 255, 255, 255}, Rect{}, &rects, &width);
    EXPECT_EQ(width, 5 + 3 + 4 + 5);
    EXPECT_EQ(width, font->StringWidth(u"AB R"));
    // The space gets an entry too although it has no glyph, so indexes in rects follow the
    // characters here.
    ASSERT_EQ(rects.size(), 4u);
    // The y passed in is the baseline: the glyph's top is 20 less the ascent of 6. The later x
    // positions add up the widths: 10 + 5 = 15 for 'B', and 15 + 3 + 4 = 22 for 'R'.
    EXPECT_EQ(rects[0], (Rect{10, 14, 4, 6}));
    EXPECT_EQ(rects[1], (Rect{15, 14, 2, 6}));
    EXPECT_EQ(rects[3], (Rect{22, 14, 4, 6}));
    EXPECT_TRUE(Block(10, 14, 4, 6, kWhite));
    EXPECT_TRUE(Block(15, 14, 2, 6, kGreen));
    EXPECT_TRUE(Block(22, 14, 4, 6, kRed));
    // The draw leaves image filtering off for the caller.
    EXPECT_FALSE(g.GetImageFiltering());
}

TEST_F(ImageFontTest, DrawStringDrawsNothingAndUsingGraphicsTakesItsColour) {
    auto font = Font(kGlyphs);
    Graphics g;
    font->DrawString(g, 10, 20, u"A", Color{255, 255, 255, 255}, Rect{});
    // Expects black where the same arguments to RenderString would put a white letter.
    EXPECT_TRUE(Block(10, 14, 4, 6, kBlack));
    g.SetColor(Color{0, 0, 255, 255});
    // The check above has cached the black picture. The target itself is still clear, so emptying
    // the cache is enough here.
    frame = KPicture{};
    font->DrawStringUsingGraphics(g, 10, 20, u"A");
    EXPECT_TRUE(Block(10, 14, 4, 6, 0xFF0000FFu));
    // The call takes its colour from the graphics object and must leave both that colour and the
    // colourising switch as a caller expects them.
    EXPECT_EQ(g.GetColor(), (Color{0, 0, 255, 255}));
    EXPECT_FALSE(g.GetColorizeImages());
}

TEST_F(ImageFontTest, FloatPositionKeepsItsFractionForTheFirstCharacterOnly) {
    auto font = Font(kGlyphs);
    Graphics g;
    std::vector<Rect> rects;
    int width = -1;
    font->RenderStringFloat(g, 10.75f, 20.5f, u"AA", Color{255, 255, 255, 255}, Rect{}, &rects, &width);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], (Rect{10, 14, 4, 6}));
    // The second letter starts at truncate(10.75 + 5) = 15. From there on positions are whole, so
    // the string ends at 15 + 5 = 20, the figure used in the width below.
    EXPECT_EQ(rects[1], (Rect{15, 14, 4, 6}));
    EXPECT_EQ(width, 9); // truncate(20 - 10.75)
}

TEST_F(ImageFontTest, FailedDescriptorGivesAnEmptyFont) {
    auto font = Font("CreateLayer Main; LayerSetAscent Main 6; Nonsense;");
    EXPECT_FALSE(font->GetFontData()->IsLoaded());
    // The layer had its ascent set to 6 before the bad command, yet the font reports 0: a
    // descriptor that fails late is not used in part.
    EXPECT_EQ(font->GetAscent(), 0);
    EXPECT_EQ(font->StringWidth(u"AB"), 0);
    EXPECT_TRUE(font->GetActiveLayers().empty());
    Graphics g;
    int width = -1;
    // Width has to be written even when there is nothing to draw, hence 0 and not the initial -1.
    font->RenderString(g, 10, 20, u"A", Color{255, 255, 255, 255}, Rect{}, nullptr, &width);
    EXPECT_EQ(width, 0);
    EXPECT_TRUE(Block(10, 14, 4, 6, kBlack));
    EXPECT_TRUE(boxes.empty()); // no application, no box
}

TEST_F(ImageFontTest, LayersAreChosenByPointSizeAndTags) {
    auto font = Font(R"(
        SetDefaultPointSize 10;
        CreateLayer Always;
        CreateLayer Small; LayerPointRange Small 0 12;
        CreateLayer Large; LayerPointRange Large 13 -1;
        CreateLayer Bold; LayerRequireTags Bold ('bold');
        CreateLayer Plain; LayerExcludeTags Plain ('thin' 'bold');
        CreateLayer BoldItalic; LayerRequireTags BoldItalic ('bold' 'italic');
    )");
    const auto& layers = font->GetFontData()->GetLayers();
    // Turns the active layers into a string of their positions in the descriptor, so "014" means
    // Always, Small and Plain. PrepareLayers comes first because the point size and tags may have
    // changed since the layers were last built.
    auto active = [&] {
        std::string names;
        font->PrepareLayers();
        for (const auto& a : font->GetActiveLayers())
            for (size_t i = 0; i < layers.size(); ++i)
                if (a->GetBaseLayer() == layers[i].get()) names += "0123456"[i];
        return names;
    };
    struct Case {
        int pointSize;
        std::vector<const char*> tags;
        const char* layers;
    };
    // Both ends of a point range belong to it, as 12 and 13 show, and an upper end of -1 leaves
    // the range open. A size of -1 lies below both ranges. Required tags must all be present, so
    // 'bold' alone does not bring in BoldItalic, while a single excluded tag is enough to drop
    // Plain.
    const Case cases[] = {
        {10, {}, "014"},
        {12, {}, "014"},
        {13, {}, "024"},
        {-1, {}, "04"},
        {10, {"Bold"}, "013"},
        {20, {"thin"}, "02"},
        {20, {"BOLD", "italic"}, "0235"},
    };
    for (const Case& c : cases) {
        font->SetPointSize(c.pointSize);
        for (const char* t : c.tags)
            EXPECT_TRUE(font->AddTag(t));
        EXPECT_EQ(active(), c.layers) << c.pointSize;
        // One font serves all rows, so the tags have to go before the next row. The result also
        // shows that removal ignores case.
        for (const char* t : c.tags)
            EXPECT_TRUE(font->RemoveTag(t));
    }
}

TEST_F(ImageFontTest, TagsAreCaseInsensitive) {
    auto font = Font(kGlyphs);
    // Adding reports whether the tag was new and removing whether it was there, with case ignored
    // in both.
    EXPECT_TRUE(font->AddTag("bold"));
    EXPECT_FALSE(font->AddTag("BOLD"));
    EXPECT_TRUE(font->HasTag("Bold"));
    EXPECT_TRUE(font->RemoveTag("bOlD"));
    EXPECT_FALSE(font->RemoveTag("bold"));
    EXPECT_FALSE(font->HasTag("bold"));
}

TEST_F(ImageFontTest, MetricsComeFromTheActiveLayers) {
    auto font = Font(std::string(kGlyphs) + R"(
        LayerSetAscentPadding Main 3; LayerSetLineSpacingOffset Main 1;
        CreateLayer Second; LayerSetAscent Second 9; LayerSetAscentPadding Second 2;
        LayerSetLineSpacingOffset Second 4;
        CreateLayer Third; LayerSetAscentPadding Third 5; LayerSetLineSpacingOffset Third -7;
    )");
    // The expected values are the largest ascent (6, 9 and 0), the smallest ascent padding (3, 2
    // and 5) and the largest line spacing offset (1, 4 and -7). The line spacing is then 6 + 4 =
    // 10.
    EXPECT_EQ(font->GetAscent(), 9);
    EXPECT_EQ(font->GetHeight(), 6); // Main's default height; the others have none
    EXPECT_EQ(font->GetAscentPadding(), 2);
    EXPECT_EQ(font->GetLineSpacingOffset(), 4);
    EXPECT_EQ(font->GetLineSpacing(), 10);
    font->SetScale(2.0);
    EXPECT_EQ(font->CharWidth(u'A'), 10); // measuring rebuilds the layers and their metrics
    // Read after the width on purpose: 9 and 6 double to 18 and 12 once the layers have been
    // rebuilt for the new scale.
    EXPECT_EQ(font->GetAscent(), 18);
    EXPECT_EQ(font->GetHeight(), 12);
    // The name is found in any case, and the rectangles are those of the descriptor, not enlarged
    // by the scale of 2. An unknown name gives empty text.
    EXPECT_EQ(font->GetDefine("map"),
              u"((0, 0, 4, 6), (4, 0, 4, 6), (8, 0, 2, 6), (10, 0, 6, 6), (16, 0, 4, 6))");
    EXPECT_EQ(font->GetDefine("none"), u"");
}

TEST_F(ImageFontTest, ScaledLayerGetsItsOwnImageAndWidths) {
    auto font = Font(kGlyphs);
    ASSERT_EQ(font->GetActiveLayers().size(), 1u);
    // Refers to a layer of the current set. The set is rebuilt after the scale changes, so this
    // reference is not used beyond that point.
    const ActiveFontLayer& own = *font->GetActiveLayers()[0];
    EXPECT_FALSE(own.OwnsImage());
    EXPECT_EQ(own.GetImage(), font->GetFontData()->GetLayers()[0]->mImage);

    font->SetScale(2.0);
    // Measuring has to come before the active layers are looked at, because it rebuilds them for
    // the new scale. The width is 2 × (5 + 3).
    EXPECT_EQ(font->StringWidth(u"AB"), 16);
    const ActiveFontLayer& scaled = *font->GetActiveLayers()[0];
    ASSERT_TRUE(scaled.OwnsImage());
    // Every glyph of the block in one row in character order, twice as large: 2 × (4 + 2 + 4 +
    // 4 + 6) by 2 × 6.
    EXPECT_EQ(scaled.GetImage()->GetWidth(), 40);
    EXPECT_EQ(scaled.GetImage()->GetHeight(), 12);
    // Upper-case letters come before 'x' and 'y' in character order, so 'B' follows directly on
    // the 8 pixels of 'A'. In the source image it sits at x 8 as well, but only 2 wide.
    EXPECT_EQ(*scaled.GetGlyphRect(u'B'), (Rect{8, 0, 4, 12}));

    Graphics g;
    // The baseline is 26 so that the doubled ascent of 12 again puts the top at 14. 'B' starts at
    // 10 + 2 × 5 = 20.
    font->RenderString(g, 10, 26, u"AB", Color{255, 255, 255, 255}, Rect{});
    EXPECT_TRUE(Block(10, 14, 8, 12, kWhite));
    EXPECT_TRUE(Block(20, 14, 4, 12, kGreen));
}

TEST_F(ImageFontTest, MeasuredWidthEqualsDrawnWidthAtEverySize) {
    // Point size 24 over a layer of 16: every width and spacing is scaled by 1.5.
    auto font = Font(std::string(kGlyphs) + R"(
        LayerSetPointSize Main 16; LayerSetSpacing Main 1;
        LayerSetKerningPairs Main ('AB' 'BA' 'RR' ' A') (-2 3 -1 5);
    )");
    // The fixed seed makes the strings the same in every run, so a failure can be repeated.
    std::mt19937 random(4357);
    const char16_t alphabet[] = u"ABR ";
    Graphics g;
    for (double scale : {1.0, 0.5, 1.7}) {
        for (int pointSize : {16, 24, 9}) {
            font->SetScale(scale);
            font->SetPointSize(pointSize);
            for (int n = 0; n < 20; ++n) {
                std::u16string text;
                // Lengths run from 0 to 11, so the empty string is covered. The alphabet is
                // indexed below 4, which keeps the terminating zero out.
                for (size_t len = random() % 12; len > 0; --len)
                    text.push_back(alphabet[random() % 4]);
                int width = -1;
                font->RenderString(g, 3, 20, text, Color{255, 255, 255, 255}, Rect{}, nullptr, &width);
                EXPECT_EQ(font->StringWidth(text), width) << scale << " " << pointSize;
            }
        }
    }
    font->SetScale(1.0);
    font->SetPointSize(24);
    EXPECT_EQ(font->CharWidth(u'A'), 7);               // truncate(5 × 1.5)
    // The second argument is the character before. Spacing 1 and kerning -2 are added first, and
    // the scaled sum of -1.5 is truncated towards zero to -1, not rounded down to -2.
    EXPECT_EQ(font->CharWidthKern(u'B', u'A'), 4 - 1); // 4 + truncate(1.5 × (1 - 2))
    // Spacing and kerning apply between characters, so the first 'A' counts its plain 7 and 'B'
    // adds 4 - 1 = 3, making 10.
    EXPECT_EQ(font->StringWidth(u"AB"), 7 + 4 - 1);
}

TEST_F(ImageFontTest, KerningAcrossBlocksMeasuresAndDraws) {
    std::u16string text = u"SetDefaultPointSize 16; CreateLayer Main; LayerSetImage Main 'glyphs.png';"
                          u"LayerSetImageMap Main ('A' '\u0100') ((0 0 4 6) (16 0 4 6));"
                          u"LayerSetCharWidths Main ('A' '\u0100') (5 5); LayerSetAscent Main 6;"
                          u"LayerSetKerningPairs Main ('A\u0100' '\u0100A') (-3 4);";
    // Big-endian byte order mark, followed by the high byte of each unit first. U+0100 cannot be
    // written in a single-byte descriptor.
    std::string bytes = "\xFE\xFF";
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c >> 8));
        bytes.push_back(static_cast<char>(c & 0xFF));
    }
    auto font = Font(bytes);
    ASSERT_TRUE(font->GetFontData()->IsLoaded());
    // A pair's kerning is added along with its second character: -3 before U+0100 and 4 before the
    // last 'A', 16 in all.
    EXPECT_EQ(font->StringWidth(u"A\u0100A"), 5 + (5 - 3) + (5 + 4));
    Graphics g;
    std::vector<Rect> rects;
    int width = 0;
    font->RenderString(g, 10, 20, u"A\u0100A", Color{255, 255, 255, 255}, Rect{}, &rects, &width);
    EXPECT_EQ(width, 16);
    ASSERT_EQ(rects.size(), 3u);
    // The positions follow the same sums: 10 + 5 - 3 = 12 and 12 + 5 + 4 = 21.
    EXPECT_EQ(rects[1].x, 12);
    EXPECT_EQ(rects[2].x, 21);
    // The first 'A' covers x 10 to 13 and U+0100 starts at 12 with the red glyph. Red here shows
    // that the character from the other block was drawn, and on top.
    EXPECT_EQ(At(12, 15), kRed);
}

TEST_F(ImageFontTest, CharacterMapAppliesBeforeLookup) {
    auto font = Font(std::string(kGlyphs) + "SetCharMap ('a' 'b') ('A' 'B');");
    // Lower-case letters have no widths of their own in this descriptor, so 5 + 3 can only come
    // from the mapped 'A' and 'B'.
    EXPECT_EQ(font->StringWidth(u"ab"), 8);
    Graphics g;
    font->RenderString(g, 10, 20, u"b", Color{255, 255, 255, 255}, Rect{});
    EXPECT_TRUE(Block(10, 14, 2, 6, kGreen));
}

TEST_F(ImageFontTest, DrawOrderFollowsBucketsThenStringOrder) {
    // Two layers draw "A" at the same place, one tinted red and one blue; the last drawn shows.
    struct Case {
        const char* orders;
        uint32_t shown;
    };
    // Layer order and character order are added and limited to the range of the buckets. Negative
    // orders still sort below 0, as the row with -1 needs. Orders of 200 and 300 both end in the
    // last bucket, so the order of the layers decides again and blue shows.
    const Case cases[] = {
        {"", 0xFF0000FFu},                             // equal orders: layer order
        {"LayerSetBaseOrder Red 1;", kRed},            // red after blue
        {"LayerSetBaseOrder Blue -1;", kRed},          // blue first
        {"LayerSetCharOrders Red ('A') (500);", kRed}, // bucket 255
        {"LayerSetBaseOrder Blue 200; LayerSetCharOrders Red ('A') (300);", 0xFF0000FFu}, // both 255
        {"LayerSetBaseOrder Red -300;", 0xFF0000FFu},                                     // bucket 0
        {"LayerSetBaseOrder Blue -300;", kRed},
    };
    for (const Case& c : cases) {
        // Red and Blue are copied while Main still has its white 'A'. Afterwards Main's own 'A' is
        // given a transparent pixel from row 7 and no width, so that it does not show; the copies
        // are deep and keep theirs. Doing this before the copies would leave nothing to compare.
        auto font = Font(std::string(kGlyphs) +
                         "CreateLayerFrom Red Main; LayerSetColorMult Red (1 0 0 1);"
                         "CreateLayerFrom Blue Main; LayerSetColorMult Blue (0 0 1 1);"
                         "LayerSetCharWidths Main ('A') (0); LayerSetImageMap Main ('A') ((0 7 1 1));" +
                         c.orders);
        ASSERT_TRUE(font->GetFontData()->IsLoaded()) << c.orders;
        Clear();
        Graphics g;
        font->RenderString(g, 10, 20, u"A", Color{255, 255, 255, 255}, Rect{});
        EXPECT_TRUE(Block(10, 14, 4, 6, c.shown)) << c.orders;
    }
    // Within one bucket later characters draw over earlier ones: B (green) overlaps A by 2.
    auto font = Font(std::string(kGlyphs) + "LayerSetCharWidths Main ('A') (2);");
    Graphics g;
    Clear();
    font->RenderString(g, 10, 20, u"AB", Color{255, 255, 255, 255}, Rect{});
    // With a width of 2, 'A' covers x 10 to 13 while 'B' starts at 12, so this pixel belongs to
    // both letters.
    EXPECT_EQ(At(12, 15), kGreen);
    // An order of 1 moves 'A' to a later bucket than 'B', so it is drawn last although it comes
    // first in the string.
    font =
        Font(std::string(kGlyphs) + "LayerSetCharWidths Main ('A') (2); LayerSetCharOrders Main ('A') (1);");
    Clear();
    font->RenderString(g, 10, 20, u"AB", Color{255, 255, 255, 255}, Rect{});
    EXPECT_EQ(At(12, 15), kWhite);
}

TEST_F(ImageFontTest, ColourTransformIsClampedToTheByteRange) {
    struct Case {
        const char* transform;
        Color given;
        uint32_t shown;
    };
    // The letter is white in the image, so the pixel shown equals the transformed colour. Halving
    // gives 127.5, cut to 7F. Adding 2 means adding 510, which is capped at 255, and adding 1 to
    // an alpha of 0 makes the letter opaque.
    const Case cases[] = {
        {"", Color{255, 0, 0, 255}, kRed},
        {"LayerSetColorMult Main (1 0.5 0 1);", Color{255, 255, 255, 255}, 0xFFFF7F00u},
        {"LayerSetColorAdd Main (0 0 0 1);", Color{0, 255, 0, 0}, kGreen},              // opaque anyway
        {"LayerSetColorAdd Main (2 2 2 0);", Color{0, 0, 0, 255}, kWhite},              // capped at 255
        {"LayerSetColorMult Main (-1 1 1 1);", Color{255, 255, 255, 255}, 0xFF00FFFFu}, // raised to 0
        {"LayerSetColorMult Main (1 1 1 0);", Color{255, 255, 255, 255}, kBlack},       // transparent
    };
    for (const Case& c : cases) {
        auto font = Font(std::string(kGlyphs) + c.transform);
        ASSERT_TRUE(font->GetFontData()->IsLoaded()) << c.transform;
        Clear();
        Graphics g;
        font->RenderString(g, 10, 20, u"A", c.given, Rect{});
        EXPECT_TRUE(Block(10, 14, 4, 6, c.shown)) << c.transform << std::hex << " " << At(11, 15);
    }
}

TEST_F(ImageFontTest, AdditiveLayerAddsToWhatIsThere) {
    auto font = Font(std::string(kGlyphs) + "LayerSetDrawMode Main 1; LayerSetColorMult Main (0 0 1 1);");
    // Starts from red so that adding can be told from replacing: red plus the blue letter is
    // FFFF00FF, while normal drawing would leave plain blue. The draw mode must be back to normal
    // afterwards.
    window.clearTarget(1, 0, 0, 1);
    Graphics g;
    font->RenderString(g, 10, 20, u"A", Color{255, 255, 255, 255}, Rect{});
    EXPECT_EQ(At(11, 15), 0xFFFF00FFu);
    EXPECT_EQ(g.GetDrawMode(), DRAWMODE_NORMAL);
}

TEST_F(ImageFontTest, PoolHoldsTheFirst4096Glyphs) {
    auto font = Font(kGlyphs);
    Graphics g;
    std::vector<Rect> rects;
    int width = 0;
    // Of the 5000 letters, the 904 past the pool's size are neither listed nor counted in the
    // width. Most of the string lies outside the target, so the test looks at the rectangles and
    // not at pixels.
    font->RenderString(g, 0, 0, std::u16string(5000, u'A'), Color{255, 255, 255, 255}, Rect{}, &rects,
                       &width);
    EXPECT_EQ(rects.size(), 4096u);
    EXPECT_EQ(width, 4096 * 5);
    EXPECT_EQ(rects.back().x, 4095 * 5);
    // Two layers: the pool fills in the middle of character 2048, whose first layer still counts.
    auto two =
        Font(std::string(kGlyphs) + "CreateLayerFrom Shadow Main; LayerSetCharWidths Shadow ('A') (7);");
    // The same vector is passed again and must hold 4096 entries, not 8192, so earlier contents
    // are replaced. With two glyphs per character the pool covers 2048 characters, and each
    // advances by the larger of the two widths, 7 over 5.
    two->RenderString(g, 0, 0, std::u16string(3000, u'A'), Color{255, 255, 255, 255}, Rect{}, &rects, &width);
    EXPECT_EQ(rects.size(), 4096u);
    EXPECT_EQ(width, 2048 * 7);
}

TEST_F(ImageFontTest, CopiesShareTheDataAndDrawTheSame) {
    auto font = Font(std::string(kGlyphs) + "LayerSetPointSize Main 16;");
    // Twice the layer's point size of 16, so glyphs and ascent double without the use of SetScale.
    font->SetPointSize(32);
    font->AddTag("x");
    Graphics g;
    font->RenderString(g, 10, 26, u"AB", Color{255, 255, 255, 255}, Rect{});
    KPicture original;
    ASSERT_TRUE(window.readBackBuffer(original));
    // Duplicate returns the base type and hands ownership to the caller. The copy adds a reference
    // to the font data instead of loading it again, which makes the count 2.
    std::unique_ptr<ImageFont> copy(static_cast<ImageFont*>(font->Duplicate()));
    EXPECT_EQ(font->GetFontData()->GetRefCount(), 2);
    // Destroying the original first shows that the copy does not lean on its layers or images, and
    // that the data lives on with the one reference left.
    font.reset();
    EXPECT_EQ(copy->GetFontData()->GetRefCount(), 1);
    EXPECT_EQ(copy->GetPointSize(), 32);
    EXPECT_TRUE(copy->HasTag("X"));
    EXPECT_EQ(copy->GetAscent(), 12);
    Clear();
    copy->RenderString(g, 10, 26, u"AB", Color{255, 255, 255, 255}, Rect{});
    KPicture again;
    ASSERT_TRUE(window.readBackBuffer(again));
    EXPECT_EQ(original.pixels, again.pixels);
    // Comparing two pictures would also succeed if both were empty, so the letter itself is
    // checked once.
    EXPECT_TRUE(Block(10, 14, 8, 12, kWhite));
}

TEST_F(ImageFontTest, WideGlyphRowsWrapBelowTheTextureLimit) {
    auto font = Font(kGlyphs);
    font->SetScale(2.0);
    Graphics g;
    font->RenderString(g, 10, 26, u"ABR", Color{255, 255, 255, 255}, Rect{});
    KPicture oneRow;
    ASSERT_TRUE(window.readBackBuffer(oneRow));

    ActiveFontLayer::SetRowLimitForTesting(12);
    // The scale is the same as before, but setting it has the layers built anew, and the row limit
    // takes effect when a layer's image is made.
    font->SetScale(2.0);
    EXPECT_EQ(font->StringWidth(u"ABR"), 26);
    const ActiveFontLayer& layer = *font->GetActiveLayers()[0];
    ASSERT_TRUE(layer.OwnsImage());
    EXPECT_EQ(layer.GetImage()->GetWidth(), 12);
    // With 12 pixels to a row, 'A' and 'B' fill the first with 8 + 4. 'R' (8), 'x' (8) and 'y'
    // (12) do not fit beside one another and take a row each, which makes 4 rows of 12.
    EXPECT_EQ(layer.GetImage()->GetHeight(), 48);
    EXPECT_EQ(*layer.GetGlyphRect(u'B'), (Rect{8, 0, 4, 12}));
    EXPECT_EQ(*layer.GetGlyphRect(u'R'), (Rect{0, 12, 8, 12}));
    Clear();
    font->RenderString(g, 10, 26, u"ABR", Color{255, 255, 255, 255}, Rect{});
    KPicture wrapped;
    ASSERT_TRUE(window.readBackBuffer(wrapped));
    // Where a glyph lies in the layer's image must not change what is drawn.
    EXPECT_EQ(oneRow.pixels, wrapped.pixels);
}

TEST_F(ImageFontTest, WhiteGlyphsKeepOnlyTheirAlpha) {
    auto font = Font(kGlyphs);
    font->SetWhiteGlyphs(true);
    font->SetScale(2.0);
    Graphics g;
    font->RenderString(g, 10, 26, u"B", Color{255, 255, 255, 255}, Rect{});
    // The letter is green in the image. It has to come out white in its own shape, 2 by 6 doubled
    // to 4 by 12, with the surroundings still transparent.
    EXPECT_TRUE(Block(10, 14, 4, 12, kWhite));
}

} // namespace image_font_test
} // namespace Ember
