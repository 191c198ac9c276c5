// Font descriptors run into font data: the commands, their errors as the player sees them, and
// the same font from the file's three encodings.
#include "media/FontData.h"

#include "framework/EmberAppBase.h"
#include "framework/StringUtil.h"
#include "kit/KFile.h"
#include "kit/KMiscTools.h"
#include "media/DataElement.h"
#include "media/EmberImage.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Ember {
namespace font_data_test {

// The application's message box, which leaves full screen and calls the hook, is where errors
// are shown; this one only records them.
class BoxApp : public EmberAppBase {
public:
    // Converts both strings to narrow text so that the tests can compare them with plain literals.
    // Caption and text of one box land at the same index of the two vectors.
    void ShowMessageBox(const std::u16string& caption, const std::u16string& text) override {
        captions.push_back(WideToNarrow(caption));
        boxes.push_back(WideToNarrow(text));
    }
    std::vector<std::string> captions, boxes;
};

// Gives each test an empty temporary folder as data root, one glyph image and an application that
// records boxes. A test hands descriptor text to Load and then looks at the returned data, at
// Layer and at Messages.
class FontDataTest : public ::testing::Test {
protected:
    // The image is 16 by 8, and the out-of-bounds cases depend on that size.
    void SetUp() override {
        kit::SetDataRoot(tmp.path());
        tmp.write("fonts/glyphs.png", testsupport::PngBytes(testsupport::SolidPicture(16, 8, 0xFFFFFFFFu)));
        // Nothing may go to the kit's box past the application.
        previous = kit::SetMessageBoxHandler(
            [this](const std::string&, const std::string& text) { kitBoxes.push_back(text); });
    }
    // The empty check makes every test of the fixture also prove that no error went around the
    // application. The old handler has to come back because the installed one captures this
    // fixture.
    void TearDown() override {
        EXPECT_TRUE(kitBoxes.empty());
        kit::SetMessageBoxHandler(previous);
        kit::SetDataRoot("");
    }
    // Loads the descriptor text as fonts/test.txt; the data is deleted with the fixture.
    FontData& Load(const std::string& text) { return Load(text, &app); }
    // A second call in the same test destroys the previous FontData, so references from an earlier
    // call must not be used afterwards. The true result expected here means that the load was
    // carried out; whether the descriptor was accepted is told by IsLoaded, which the error tests
    // expect to be false.
    FontData& Load(const std::string& text, EmberAppBase* app) {
        tmp.write("fonts/test.txt", text);
        data = std::make_unique<FontData>();
        EXPECT_TRUE(data->Load(app, "fonts/test.txt"));
        return *data;
    }
    // The message part of each box, without the header and the command.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const std::string& box : boxes) {
            std::string m = box.substr(box.find("\r\n") + 2);
            out.push_back(m.substr(0, m.find(" on Line ")));
        }
        return out;
    }
    // Layers are indexed in the order the descriptor creates them. An index past the end throws,
    // which fails the test instead of reading beyond the vector.
    const FontLayer& Layer(size_t i) { return *data->GetLayers().at(i); }

    testsupport::TempDir tmp;
    kit::MessageBoxHandler previous;
    BoxApp app;
    // These two are aliases of the application's vectors, so clearing them in a test clears what
    // the application recorded.
    std::vector<std::string>& captions = app.captions;
    std::vector<std::string>& boxes = app.boxes;
    std::vector<std::string> kitBoxes;
    std::unique_ptr<FontData> data;
};

// Writes the byte order mark FF FE and then each unit low byte first, so U+0100 becomes 00 01.
// Descriptors need this form to name characters above U+00FF.
std::string Utf16Le(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

// Here file is the descriptor text itself, not a path, and messages lists the expected boxes in
// the order they are shown.
struct ErrorCase {
    const char* file;
    std::vector<std::string> messages;
};

TEST_F(FontDataTest, ErrorsAreShownWordForWord) {
    // Rows with two messages expect the failed layer lookup to report first and the command's
    // parameter check after it. In the image rows the rectangle (10 0 7 8) ends at 10 + 7 = 17,
    // one past the image width of 16, while (-1 0 1 1) starts before the left edge.
    const ErrorCase cases[] = {
        {"Frob 1;", {"Unknown Command"}},
        {"(x) y;", {"Missing Command"}},
        {"CreateLayer;", {"Invalid Number of Parameters"}},
        {"CreateLayer a b;", {"Invalid Number of Parameters"}},
        {"Define A 12; CreateLayer L; LayerSetPointSize L A;", {"Invalid Paramater Type"}},
        {"CreateLayer L; LayerSetPointSize L '12';", {"Invalid Paramater Type"}},
        {"Define 1A 5;", {"Invalid Paramater Type"}},
        {"Define 'A' 5;", {"Invalid Paramater Type"}},
        {"Define -A 5;", {"Invalid Paramater Type"}},
        {"Define A (B C);", {"Unable to Dereference \"B\""}},
        {"LayerSetAscent Nope 3;", {"Undefined Layer", "Invalid Paramater Type"}},
        {"CreateLayer L; LayerSetCharWidths L ('a' 'b') (1);", {"List Size Mismatch"}},
        {"CreateLayer L; LayerSetCharWidths L ('a' 'bc') (1 2);", {"Invalid Paramater Type"}},
        {"CreateLayer L; LayerSetDrawMode L 2;", {"Invalid Paramater Type"}},
        {"CreateLayer L; LayerSetOffset L (1 2 3);", {"Invalid Paramater Type"}},
        {"CreateLayer L; LayerSetColorAdd L (1 1 1);", {"Invalid Paramater Type"}},
        {"CreateLayer L; LayerSetImageMap L ('a') ((0 0 1 1));", {"Layer image not set"}},
        {"CreateLayer L; LayerSetImage L 'glyphs.png'; LayerSetImageMap L ('a' 'b') ((0 0 1 1));",
         {"List Size Mismatch"}},
        {"CreateLayer L; LayerSetImage L 'glyphs.png'; LayerSetImageMap L ('a' 'b') ((0 0 1 1) (10 0 7 8));",
         {"Image rectangle out of bounds"}},
        {"CreateLayer L; LayerSetImage L 'glyphs.png'; LayerSetImageMap L ('a') ((-1 0 1 1));",
         {"Image rectangle out of bounds"}},
        {"CreateLayer L; LayerSetImage L 'missing.png';", {"Failed to Load Image"}},
        {"CreateLayer L; LayerSetKerningPairs L ('ab') (1 2);", {"List Size Mismatch"}},
        {"CreateLayer L; SetCharMap ('a' 'b') ('c');", {"List Size Mismatch"}},
        {"CreateLayer L; CreateLayerFrom M Nope;", {"Undefined Layer", "Invalid Paramater Type"}},
        {"A b(c);", {"Unexpected List Start"}},
        {"A );", {"Unexpected List End"}},
        {"A 'x;", {"Unterminated Single Quotes"}},
        {"A \"x;", {"Unterminated Double Quotes"}},
        {"A (x;", {"Unterminated List"}},
    };
    for (const ErrorCase& c : cases) {
        // The fixture lives through the whole table, so without clearing, a row would also see the
        // boxes of the rows before it.
        boxes.clear();
        captions.clear();
        FontData& d = Load(c.file);
        EXPECT_FALSE(d.IsLoaded()) << c.file;
        EXPECT_EQ(Messages(), c.messages) << c.file;
        for (const std::string& caption : captions)
            EXPECT_EQ(caption, "Message");
    }
}

TEST_F(FontDataTest, MessageNamesTheFileLineAndCommand) {
    Load("CreateLayer L;\n\n  LayerSetAscent\n  Nope 3;");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Font Descriptor Error in fonts/test.txt\r\nUndefined Layer on Line 3:\r\n\r\n"
                        "LayerSetAscent\nNope 3");
}

TEST_F(FontDataTest, LongCommandsAreShownWhole) {
    std::string name(600, 'x');
    // The single byte E9 is read as U+00E9 and comes back from the box as the two UTF-8 bytes C3
    // A9.
    Load("Frob " + name + " \xE9;");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(name + " \xC3\xA9"), std::string::npos);
}

TEST_F(FontDataTest, WithoutAnApplicationNothingIsShownButTheLogHasIt) {
    testsupport::LogCapture log;
    // Passing null here picks the overload with an explicit application. The error then has no box
    // to go to, and TearDown still checks that the kit's box was not used instead.
    FontData& d = Load("Frob;", nullptr);
    EXPECT_FALSE(d.IsLoaded());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(log.contains("Unknown Command"));
}

TEST_F(FontDataTest, LoadsOnceAndCountsReferences) {
    FontData& d = Load("SetDefaultPointSize 12;");
    EXPECT_TRUE(d.IsLoaded());
    // The file is the same valid one, so the false result comes from the data having been loaded
    // before.
    EXPECT_FALSE(d.Load(nullptr, "fonts/test.txt"));
    // Must be on the heap and without another owner, because the last DeRef deletes the object.
    // Two Ref calls and one DeRef leaving 1 shows that the count starts at 0.
    auto* shared = new FontData;
    shared->Ref();
    shared->Ref();
    shared->DeRef();
    EXPECT_EQ(shared->GetRefCount(), 1);
    shared->DeRef(); // deletes it; the sanitizer build would see a leak otherwise
}

// The second CreateLayer reports an error yet still adds a layer, and the file counts as loaded.
// The name keeps meaning the first layer, so the ascent of 7 goes to index 0 and index 1 stays at
// 0.
TEST_F(FontDataTest, LayerNameTakenStillSucceeds) {
    FontData& d = Load("CreateLayer Main; createlayer MAIN; LayerSetAscent main 7;");
    EXPECT_TRUE(d.IsLoaded());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Layer Already Exists"}));
    ASSERT_EQ(d.GetLayers().size(), 2u);
    EXPECT_EQ(Layer(0).mAscent, 7);
    EXPECT_EQ(Layer(1).mAscent, 0);
}

TEST_F(FontDataTest, CommandExamples) {
    // Later commands rely on earlier ones: OFF and R2 are defined before they are used, the image
    // is set before its map, and Shadow is copied after Main is complete. R2 starts at x 0 and
    // yields (0 0 5 8) for 'a' and (5 0 7 8) for 'b'.
    FontData& d = Load(R"(
        # case does not matter for commands, layers or defines
        SetDefaultPointSize 18;
        Define OFF (2, 3);
        Define word 'it''s';
        Define copy WORD;
        CreateHorzSpanRectList R (10 20 0 30) (5 7 9);
        CreateLayer Main;
        layersetascent MAIN 11;
        LayerSetAscentPadding Main 2;
        LayerSetLineSpacingOffset Main -1;
        LayerSetOffset main OFF;
        LayerSetSpacing Main 1;
        LayerSetBaseOrder Main -1;
        LayerPointRange Main 10 20;
        LayerSetPointSize Main 16;
        LayerSetColorMult Main (1 0.5 0 1);
        LayerSetColorAdd Main (0 0 0 1);
        LayerSetDrawMode Main 1;
        LayerRequireTags Main ('bold' 'Big');
        LayerExcludeTags Main ('small');
        LayerSetImage Main 'glyphs.png';
        CreateHorzSpanRectList R2 (0 0 0 8) (5 7);
        LayerSetImageMap Main ('a' 'b') R2;
        LayerSetCharOffsets Main ('a' 'b') ((1 -2) (0 4));
        LayerSetCharWidths Main ('a' 'b') (6 8);
        LayerSetCharOrders Main ('a') (5);
        LayerSetKerningPairs Main ('ab' 'ba') (-3 255);
        SetCharMap ("A" "B") ('a' 'b');
        CreateLayerFrom Shadow Main;
        LayerSetAscent Shadow 1;
    )");
    // Has to stop the test, since the checks below reach into layers and character data that a
    // failed descriptor may lack.
    ASSERT_TRUE(d.IsLoaded()) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(d.GetDefaultPointSize(), 18);
    // Names are looked up without regard to case. The list starts at x 10 and moves right by each
    // width: 10, then 10 + 5 = 15, then 15 + 7 = 22; the third number of the base rectangle is
    // replaced by the width.
    EXPECT_EQ(DescParserW::ValueToText(d.Dereference(u"r")),
              u"((10, 20, 5, 30), (15, 20, 7, 30), (22, 20, 9, 30))");
    // The define made from another define holds its value, and a quote inside a string is doubled
    // in the output just as in the input.
    EXPECT_EQ(DescParserW::ValueToText(d.Dereference(u"COPY")), u"'it''s'");
    const FontLayer& main = Layer(0);
    EXPECT_EQ(main.mAscent, 11);
    EXPECT_EQ(main.mAscentPadding, 2);
    EXPECT_EQ(main.mLineSpacingOffset, -1);
    EXPECT_EQ(main.mOffsetX, 2);
    EXPECT_EQ(main.mOffsetY, 3);
    EXPECT_EQ(main.mSpacing, 1);
    EXPECT_EQ(main.mBaseOrder, -1);
    EXPECT_EQ(main.mMinPointSize, 10);
    EXPECT_EQ(main.mMaxPointSize, 20);
    EXPECT_EQ(main.mPointSize, 16);
    // Colours given as fractions are kept as bytes with the fraction cut off: 0.5 × 255 = 127.5
    // becomes 127.
    EXPECT_EQ(main.mColorMult, (Color{255, 127, 0, 255}));
    EXPECT_EQ(main.mColorAdd, (Color{0, 0, 0, 255}));
    EXPECT_EQ(main.mDrawMode, 1);
    // Tags are stored in upper case, whatever the descriptor wrote.
    EXPECT_EQ(main.mRequiredTags, (std::vector<std::u16string>{u"BOLD", u"BIG"}));
    EXPECT_EQ(main.mExcludedTags, (std::vector<std::u16string>{u"SMALL"}));
    ASSERT_NE(main.mImage, nullptr);
    EXPECT_EQ(main.mImage->GetWidth(), 16);
    const CharData* a = main.GetCharData(u'a');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ((std::vector<int>{a->mImageX, a->mImageY, a->mImageWidth, a->mImageHeight}),
              (std::vector<int>{0, 0, 5, 8}));
    EXPECT_EQ(a->mOffsetX, 1);
    EXPECT_EQ(a->mOffsetY, -2);
    EXPECT_EQ(a->mWidth, 6);
    EXPECT_EQ(a->mOrder, 5);
    EXPECT_EQ(a->GetKerning(u'b'), -3);
    EXPECT_EQ(main.GetCharData(u'b')->GetKerning(u'a'), -1); // 255 as a signed byte
    // The tallest rectangle plus its offset, worked out by the image map, before the offsets.
    EXPECT_EQ(main.mDefaultHeight, 8);
    EXPECT_EQ(d.MapChar('A'), 'a');
    EXPECT_EQ(d.MapChar('B'), 'b');
    // A character without an entry in the map is returned as it is.
    EXPECT_EQ(d.MapChar('C'), 'C');
    // The copy is deep: same data, its own ascent.
    const FontLayer& shadow = Layer(1);
    EXPECT_EQ(shadow.mAscent, 1);
    // The image is the one thing compared here that both layers share; the character data below
    // must be separate objects with equal contents.
    EXPECT_EQ(shadow.mImage, main.mImage);
    ASSERT_NE(shadow.GetCharData(u'a'), nullptr);
    EXPECT_NE(shadow.GetCharData(u'a'), a);
    EXPECT_EQ(shadow.GetCharData(u'a')->GetKerning(u'b'), -3);
}

TEST_F(FontDataTest, ImageMapNeedsRectanglesInsideTheImage) {
    // A rectangle reaching exactly to the image's edges fits.
    FontData& d = Load("CreateLayer L; LayerSetImage L glyphs.png; LayerSetImageMap L ('a') ((0 0 16 8));");
    // The far edges are 0 + 16 = 16 and 0 + 8 = 8, equal to the image size, which the bounds check
    // accepts. The file name is also taken without quotes here.
    EXPECT_TRUE(d.IsLoaded());
}

TEST_F(FontDataTest, ImagesAreLoadedOncePerPath) {
    tmp.write("fonts/sub/other.png", testsupport::PngBytes(testsupport::SolidPicture(4, 4, 0xFF00FF00u)));
    // Paths are relative to the descriptor's folder. The first two name the same file in different
    // spellings and must give one image object; the third has to resolve to fonts/sub/other.png.
    FontData& d = Load("CreateLayer A; CreateLayer B; CreateLayer C;"
                       "LayerSetImage A 'glyphs.png'; LayerSetImage B './glyphs.png';"
                       "LayerSetImage C 'sub/../sub/other.png';");
    ASSERT_TRUE(d.IsLoaded());
    EXPECT_EQ(Layer(0).mImage, Layer(1).mImage);
    ASSERT_NE(Layer(2).mImage, nullptr);
    EXPECT_EQ(Layer(2).mImage->GetWidth(), 4);
}

TEST_F(FontDataTest, KerningPairsEndEarlyAtACharacterWithoutData) {
    // U+0100 has no data block: the rest of the list, even a bad pair, is ignored and the file
    // goes on.
    FontData& d = Load(Utf16Le(u"CreateLayer L; LayerSetCharWidths L ('a') (1);"
                               u"LayerSetKerningPairs L ('ab' 'abc' '\u0100q' 'ac') (1 2 3 4);"
                               u"SetDefaultPointSize 9;"));
    EXPECT_TRUE(d.IsLoaded());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Layer(0).GetCharData(u'a')->GetKerning(u'b'), 1);
    // The pair 'ac' stands after the one starting with U+0100, so its value 4 is not applied and
    // the kerning reads as 0.
    EXPECT_EQ(Layer(0).GetCharData(u'a')->GetKerning(u'c'), 0);
    EXPECT_EQ(d.GetDefaultPointSize(), 9);
}

TEST_F(FontDataTest, KerningAcrossBlocks) {
    // UTF-16 lets the descriptor name characters of other 256-character blocks.
    std::u16string text = u"CreateLayer L; LayerSetCharWidths L ('a' '\u0100' '\u4E2D') (1 2 3);"
                          u"LayerSetKerningPairs L ('a\u0100' '\u4E2Da') (-5 7);";
    FontData& d = Load(Utf16Le(text));
    ASSERT_TRUE(d.IsLoaded());
    EXPECT_EQ(Layer(0).GetCharData(u'a')->GetKerning(u'\u0100'), -5);
    EXPECT_EQ(Layer(0).GetCharData(u'\u4E2D')->GetKerning(u'a'), 7);
    // U+0200 belongs to a block the layer does not have. The lookup gives 0 and, as the last check
    // shows, does not create block 2; a block's number is the high byte of its characters.
    EXPECT_EQ(Layer(0).GetCharData(u'a')->GetKerning(u'\u0200'), 0);
    EXPECT_TRUE(Layer(0).HasBlock(0x4E));
    EXPECT_FALSE(Layer(0).HasBlock(0x02));
}

// Everything a font keeps, as text, to compare fonts read from different files.
std::string Dump(FontData& d) {
    std::ostringstream out;
    out << d.IsLoaded() << ' ' << d.GetDefaultPointSize() << '\n';
    for (int i = 0; i < 256; ++i)
        out << int(d.MapChar(static_cast<uint8_t>(i))) << ',';
    for (const auto& layer : d.GetLayers()) {
        out << "\nlayer " << layer->mAscent << ' ' << layer->mOffsetX << ' ' << layer->mOffsetY << ' '
            << layer->mSpacing << ' ' << layer->mDefaultHeight << ' ' << (layer->mImage != nullptr);
        // Keeps the low byte of each unit, which is enough for tags within Latin-1.
        for (const auto& t : layer->mRequiredTags)
            out << ' ' << std::string(t.begin(), t.end());
        // The counter is an int because a char16_t would wrap to 0 after 65535 and the loop would
        // not end.
        for (int c = 0; c < 65536; ++c) {
            const CharData* cd = layer->GetCharData(static_cast<char16_t>(c));
            // Leaves out characters with neither a width nor an image, so offsets or kerning set
            // on such a character do not show in the dump.
            if (!cd || (cd->mWidth == 0 && cd->mImageWidth == 0)) continue;
            // Kerning is printed against 'b' and U+00E9, the second characters of the pairs in the
            // encoding test. Pairs ending in other characters would need to be added here.
            out << "\n " << c << ' ' << cd->mImageX << ' ' << cd->mImageY << ' ' << cd->mImageWidth << ' '
                << cd->mImageHeight << ' ' << cd->mOffsetX << ' ' << cd->mOffsetY << ' ' << cd->mWidth << ' '
                << cd->GetKerning(u'b') << ' ' << cd->GetKerning(u'\u00E9');
        }
    }
    return out.str();
}

TEST_F(FontDataTest, EncodingsGiveTheSameFont) {
    const std::string text =
        "SetDefaultPointSize 14;\r\nCreateLayer Main; # comment\r\n"
        "LayerSetImage Main 'glyphs.png'; LayerRequireTags Main ('\xE9t\xE9');\r\n"
        "CreateHorzSpanRectList R (0 0 0 8) (2 3 4);\r\n"
        "LayerSetImageMap Main ('a' 'b' '\xE9') R; LayerSetCharWidths Main ('a' 'b' '\xE9') (2 3 4);\r\n"
        "LayerSetKerningPairs Main ('ab' '\xE9\xE9') (-1 2); SetCharMap ('A') ('a');";
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    // Widening a byte by a zero byte gives the right UTF-16 unit because Latin-1 codes equal the
    // first 256 Unicode code points. The loop variable is unsigned so that E9 stays 233.
    for (unsigned char c : text) {
        le += std::string{static_cast<char>(c), '\0'};
        be += std::string{'\0', static_cast<char>(c)};
    }
    std::vector<std::string> dumps;
    for (const std::string& file : {text, le, be}) {
        Load(file);
        ASSERT_TRUE(data->IsLoaded()) << (boxes.empty() ? "" : boxes[0]);
        dumps.push_back(Dump(*data));
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(dumps[0], dumps[2]);
    // Guards against three dumps that agree but are all wrong. Character 233 has the third
    // rectangle, at x 0 + 2 + 3 = 5, y 0, 4 by 8, then offsets 0 0, width 4, kerning 0 with 'b'
    // and 2 with itself.
    EXPECT_NE(dumps[0].find("\n 233 5 0 4 8 0 0 4 0 2"), std::string::npos) << dumps[0];
}

TEST_F(FontDataTest, DefinesThatCopyEachOtherCannotGrowWithoutBound) {
    // Each line doubles the list; the reader refuses once a value would hold too many values.
    std::string file = "Define A (x); ";
    // The first round defines B as two copies of A, the next A as two copies of B, so without a
    // limit the thirtieth definition would hold 2^30 values.
    for (int i = 0; i < 30; ++i)
        file += i % 2 ? "Define A (B B); " : "Define B (A A); ";
    FontData& d = Load(file, nullptr);
    EXPECT_FALSE(d.IsLoaded());
}

} // namespace font_data_test
} // namespace Ember
