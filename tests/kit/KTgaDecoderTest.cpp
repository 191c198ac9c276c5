/*
 * Builds TGA files in memory from known pictures, decodes them and compares the result pixel by
 * pixel, then damages such files and demands a refusal. Layout and TgaBytes turn a picture into a
 * file, and Expected works out the ARGB value a pixel must come back as, since a layout may drop
 * alpha or colour bits. The damage tests start from files made the same way, cut short or with
 * header bytes overwritten, and want false and a reason.
 */
#include "kit/KImageDecoder.h"

#include "tests/support/ImageFixtures.h"
#include "tests/support/TgaFixture.h"

#include <gtest/gtest.h>

namespace k_tga_decoder_test {

using testsupport::MakePicture;
using testsupport::TgaBytes;
using testsupport::TgaLayout;

// The pointer looks into the string's own buffer, so it is good only while the string lives and
// stays unchanged.
const uint8_t* U8(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// No two mirror pixels alike, runs of equal pixels (one crossing a row end) and several alphas.
KPicture Sample() {
    static const uint32_t kColours[5] = {0xFF102030u, 0x80F0A050u, 0x00FFFFFFu, 0xC0336699u, 0xFF000000u};
    return MakePicture(7, 4, [](int32_t x, int32_t y) {
        // Stored top-down and left to right, the end of row 1 and the start of row 2 make one run
        // of six.
        if ((y == 1 && x >= 4) || (y == 2 && x <= 2)) return kColours[1];
        // In row 2 the index is (5x + 4) % 5 = 4 whatever x is, so x = 3 to 6 form a second run of
        // four.
        return kColours[(x * 3 + y * 2 + x * y) % 5];
    });
}

// Takes an 8-bit channel through five bits and back, filling the low three bits from the top ones
// so that 0xFF stays 0xFF: 0xA0 becomes 20, then 160 | 5 = 0xA5.
uint32_t Expand5(uint32_t c) {
    c >>= 3;
    return (c << 3) | (c >> 2);
}

// What the reader gives for a pixel stored in a layout.
uint32_t Expected(const TgaLayout& layout, uint32_t argb) {
    const uint32_t a = argb >> 24, b = argb & 0xFF;
    switch (layout.kind) {
    case TgaLayout::Grey:
        // The grey level is the blue byte spread over three channels: 0xC0336699 gives 0xC0999999
        // at 16 bits and 0xFF999999 at 8.
        return ((layout.bits == 16 ? a : 0xFFu) << 24) | b * 0x010101u;
    case TgaLayout::ColourMapped:
        return argb | 0xFF000000u;
    case TgaLayout::TrueColour:
        break;
    }
    if (layout.bits <= 16) {
        // One alpha bit survives at 16 bits, with 128 as the lowest opaque value: 0x80F0A050 comes
        // back as 0xFFF7A552, while 0x00FFFFFF keeps alpha 0. At 15 bits the pixel is opaque
        // whatever its alpha.
        const uint32_t alpha = layout.bits == 16 && layout.alphaBits != 0 ? (a >= 128 ? 0xFFu : 0u) : 0xFFu;
        return (alpha << 24) | (Expand5((argb >> 16) & 0xFF) << 16) | (Expand5((argb >> 8) & 0xFF) << 8) |
               Expand5(b);
    }
    // Alpha bits given as 0 make even a 32-bit pixel opaque; Layout's default of -1 is not 0, so
    // alpha is kept.
    return layout.bits == 32 && layout.alphaBits != 0 ? argb : argb | 0xFF000000u;
}

struct TgaCase {
    const char* name;
    TgaLayout layout;
};

class TgaLayouts : public ::testing::TestWithParam<TgaCase> {};

TEST_P(TgaLayouts, DecodeToTheStoredPixels) {
    const TgaLayout& layout = GetParam().layout;
    // The 600 equal pixels of the solid picture overrun an RLE packet, which holds 128 at most,
    // and a width of 300 needs both bytes of its header field.
    for (const KPicture& picture : {Sample(), testsupport::SolidPicture(300, 2, 0xFF406080u)}) {
        std::string file = TgaBytes(picture, layout);
        KPicture out;
        std::string error;
        ASSERT_TRUE(kit::DecodeImage("Pics/Sample.TGA", U8(file), file.size(), out, &error)) << error;
        ASSERT_EQ(out.width, picture.width);
        ASSERT_EQ(out.height, picture.height);
        for (size_t i = 0; i < out.pixels.size(); ++i)
            ASSERT_EQ(out.pixels[i], Expected(layout, picture.pixels[i]))
                << "pixel " << i % picture.width << "," << i / picture.width;
    }
}

TgaLayout Layout(TgaLayout::Kind kind, int bits, bool rle, bool topDown = false, bool rightToLeft = false,
                 int alphaBits = -1) {
    TgaLayout l;
    l.kind = kind;
    l.bits = bits;
    l.rle = rle;
    l.topDown = topDown;
    l.rightToLeft = rightToLeft;
    l.alphaBits = alphaBits;
    return l;
}

INSTANTIATE_TEST_SUITE_P(
    Kit, TgaLayouts,
    ::testing::Values(TgaCase{"Rgba32", Layout(TgaLayout::TrueColour, 32, false)},
                      TgaCase{"Rgba32Rle", Layout(TgaLayout::TrueColour, 32, true)},
                      TgaCase{"Rgb24", Layout(TgaLayout::TrueColour, 24, false)},
                      TgaCase{"Rgb24Rle", Layout(TgaLayout::TrueColour, 24, true)},
                      TgaCase{"Rgba32TopDown", Layout(TgaLayout::TrueColour, 32, false, true)},
                      TgaCase{"Rgb24RleTopDown", Layout(TgaLayout::TrueColour, 24, true, true)},
                      TgaCase{"Rgba32RightToLeft", Layout(TgaLayout::TrueColour, 32, false, false, true)},
                      TgaCase{"Rgba32RleTopRight", Layout(TgaLayout::TrueColour, 32, true, true, true)},
                      TgaCase{"Rgb32NoAlphaBits", Layout(TgaLayout::TrueColour, 32, false, false, false, 0)},
                      TgaCase{"Argb16", Layout(TgaLayout::TrueColour, 16, false)},
                      TgaCase{"Rgb15Rle", Layout(TgaLayout::TrueColour, 15, true)},
                      TgaCase{"Grey8", Layout(TgaLayout::Grey, 8, false)},
                      TgaCase{"GreyAlpha16Rle", Layout(TgaLayout::Grey, 16, true)},
                      TgaCase{"Mapped8", Layout(TgaLayout::ColourMapped, 8, false)},
                      TgaCase{"Mapped8RleTopDown", Layout(TgaLayout::ColourMapped, 8, true, true)}),
    [](const auto& info) { return std::string(info.param.name); });

// Every shorter copy of a file fails cleanly: no pixels, a reason, nothing read past the end.
TEST(KTgaDecoder, TruncatedFilesFail) {
    for (bool rle : {false, true}) {
        const std::string file = TgaBytes(Sample(), Layout(TgaLayout::ColourMapped, 8, rle));
        // Cuts run from an empty input to a file one byte short, so they end in the header, the
        // map and the pixels in turn.
        for (size_t length = 0; length < file.size(); ++length) {
            // A copy on the heap of exactly that length, so ASan sees any read past it.
            std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
            KPicture out;
            std::string error;
            EXPECT_FALSE(kit::DecodeTga(cut.data(), cut.size(), out, &error)) << "length " << length;
            EXPECT_TRUE(out.empty());
            // With start position 0, rfind can match only at the very front, so this is a prefix
            // test.
            EXPECT_EQ(error.rfind("TGA: ", 0), 0u) << error;
        }
    }
}

struct DamageCase {
    const char* name;
    size_t offset;
    std::string bytes;
};

class TgaDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(TgaDamage, HeadersTheReaderCannotTakeAreRefused) {
    std::string file = TgaBytes(Sample(), Layout(TgaLayout::ColourMapped, 8, false));
    // The same layout decodes whole in the Mapped8 case, so the refusal comes from the bytes put
    // in here. Replacing equal lengths keeps the later fields in place. Two-byte fields are low
    // byte first: 0x01 0x40 is a width of 0x4001, or 16385.
    file.replace(GetParam().offset, GetParam().bytes.size(), GetParam().bytes);
    KPicture out;
    std::string error;
    EXPECT_FALSE(kit::DecodeTga(U8(file), file.size(), out, &error));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(error.empty());
}

// Header offsets: 1 map type, 2 picture type, 5 map length, 7 map entry size, 12 width,
// 14 height, 16 pixel size; the map (24-bit entries) starts at 25.
INSTANTIATE_TEST_SUITE_P(Kit, TgaDamage,
                         ::testing::Values(DamageCase{"UnknownMapType", 1, std::string(1, 2)},
                                           DamageCase{"UnknownType", 2, std::string(1, 4)},
                                           DamageCase{"MappedWithoutMap", 1, std::string(1, 0)},
                                           DamageCase{"OddMapEntries", 7, std::string(1, 12)},
                                           DamageCase{"IndexOutsideMap", 5, std::string("\x01\x00", 2)},
                                           DamageCase{"ZeroWidth", 12, std::string("\x00\x00", 2)},
                                           DamageCase{"ZeroHeight", 14, std::string("\x00\x00", 2)},
                                           DamageCase{"OverLimitWidth", 12, std::string("\x01\x40", 2)},
                                           DamageCase{"OddIndexSize", 16, std::string(1, 12)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KTgaDecoder, TrueColourOfAnOddSizeIsRefused) {
    std::string file = TgaBytes(Sample(), Layout(TgaLayout::TrueColour, 24, false));
    file[16] = 20;
    KPicture out;
    std::string error;
    EXPECT_FALSE(kit::DecodeTga(U8(file), file.size(), out, &error));
    // The message is checked for its subject, so a refusal for some other reason does not pass.
    EXPECT_NE(error.find("pixel size"), std::string::npos) << error;
}

} // namespace k_tga_decoder_test
