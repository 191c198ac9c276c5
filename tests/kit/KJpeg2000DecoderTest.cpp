/*
 * Encodes a small picture as JPEG 2000 in memory and checks what the decoder makes of it. Good
 * files, both JP2 containers and bare codestreams, must give back the exact pixels for one to four
 * components. Shortened, damaged, foreign and oversized files must fail with an empty picture or a
 * fitting error, except that a damaged one may still decode to a consistent picture.
 */
#include "kit/KImageDecoder.h"

#include "tests/support/ImageFixtures.h"
#include "tests/support/Jpeg2000Fixture.h"

#include <gtest/gtest.h>

namespace k_jpeg2000_decoder_test {

using testsupport::Jpeg2000Bytes;
using testsupport::MakePicture;

const uint8_t* U8(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// Every channel follows its own formula, so swapped channels show up. Alpha runs from 40 to 200
// and is thus never fully clear or opaque. Blue needs its mask: at (8, 5) the product is 280,
// which would otherwise carry into green, and becomes 24.
KPicture Sample() {
    return MakePicture(9, 6, [](int32_t x, int32_t y) {
        return (static_cast<uint32_t>(40 + x * 20) << 24) | (static_cast<uint32_t>(x * 28) << 16) |
               (static_cast<uint32_t>(y * 40) << 8) | static_cast<uint32_t>((x * y * 7) & 0xFF);
    });
}

// Grey files take their value from the blue byte, and an odd component count means no alpha. For
// 0x3C1C2807, one component gives 0xFF070707, two give 0x3C070707, three give 0xFF1C2807, and four
// leave it unchanged.
uint32_t Expected(int components, uint32_t argb) {
    const uint32_t alpha = components == 2 || components == 4 ? argb & 0xFF000000u : 0xFF000000u;
    if (components >= 3) return alpha | (argb & 0x00FFFFFFu);
    return alpha | (argb & 0xFF) * 0x010101u;
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The codestream flag asks for the bare coded data without the JP2 container.
struct Jp2Case {
    const char* name;
    const char* fileName;
    int components;
    bool codestream;
};

class Jpeg2000Kinds : public ::testing::TestWithParam<Jp2Case> {};

TEST_P(Jpeg2000Kinds, DecodeToTheEncodedPixels) {
    const Jp2Case& c = GetParam();
    const KPicture picture = Sample();
    const std::string file = Jpeg2000Bytes(picture, c.components, c.codestream);
    ASSERT_FALSE(file.empty());
    KPicture out;
    std::string error;
    ASSERT_TRUE(kit::DecodeImage(c.fileName, U8(file), file.size(), out, &error)) << error;
    ASSERT_EQ(out.width, picture.width);
    ASSERT_EQ(out.height, picture.height);
    // Pixels are compared exactly, which works only because the fixture's encoding loses nothing.
    for (size_t i = 0; i < out.pixels.size(); ++i)
        ASSERT_EQ(out.pixels[i], Expected(c.components, picture.pixels[i])) << "pixel " << i;
}

// The last case puts a bare codestream under a .jp2 name: the bytes, not the ending, must decide
// between the two forms.
INSTANTIATE_TEST_SUITE_P(Kit, Jpeg2000Kinds,
                         ::testing::Values(Jp2Case{"GreyJp2", "a/grey.jp2", 1, false},
                                           Jp2Case{"GreyAlphaJpf", "a/ga.JPF", 2, false},
                                           Jp2Case{"RgbJp2", "rgb.jp2", 3, false},
                                           Jp2Case{"RgbaJp2", "rgba.jp2", 4, false},
                                           Jp2Case{"RgbCodestream", "rgb.j2k", 3, true},
                                           Jp2Case{"RgbaCodestreamNamedJp2", "rgba.jp2", 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shorter copies of the file (cut at many points, the end included) fail cleanly.
TEST(KJpeg2000Decoder, TruncatedFilesFail) {
    for (bool codestream : {false, true}) {
        const std::string file = Jpeg2000Bytes(Sample(), 4, codestream);
        ASSERT_FALSE(file.empty());
        // The step grows with the length: every length up to 16 is tried, then the gaps widen, to
        // 11 at length 160. Headers are covered densely without decoding at every single length.
        for (size_t length = 0; length < file.size(); length += 1 + length / 16) {
            // A copy of exactly this length lets ASan catch a read past the cut, which would go
            // unseen if the rest of the file still followed in memory.
            std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
            KPicture out;
            std::string error;
            EXPECT_FALSE(kit::DecodeJpeg2000(cut.data(), cut.size(), out, &error)) << "length " << length;
            EXPECT_TRUE(out.empty());
            EXPECT_EQ(error.rfind("JPEG 2000: ", 0), 0u) << error;
        }
    }
}

// Bytes changed inside the coded data: the decode fails or gives a picture of the right size,
// and never reads outside its input (ASan watches this test).
TEST(KJpeg2000Decoder, DamagedCodedDataNeverReadsOutOfBounds) {
    const std::string file = Jpeg2000Bytes(Sample(), 3, true);
    for (size_t at = 0; at < file.size(); at += 3) {
        std::vector<uint8_t> damaged(file.begin(), file.end());
        // XOR with a nonzero value always changes the byte. Each round damages one byte of a fresh
        // copy, starting at offset 0, so header bytes are hit too.
        damaged[at] ^= 0x5A;
        KPicture out;
        if (kit::DecodeJpeg2000(damaged.data(), damaged.size(), out)) {
            EXPECT_EQ(static_cast<size_t>(out.width) * out.height, out.pixels.size());
        } else {
            EXPECT_TRUE(out.empty());
        }
    }
}

TEST(KJpeg2000Decoder, OtherBytesAreNotJpeg2000) {
    const std::string png = testsupport::PngBytes(Sample());
    KPicture out;
    std::string error;
    EXPECT_FALSE(kit::DecodeImage("looks.jp2", U8(png), png.size(), out, &error));
    EXPECT_EQ(error, "JPEG 2000: not a JPEG 2000 file");
}

// The size in the codestream's header (SIZ marker) is checked before anything is allocated.
TEST(KJpeg2000Decoder, OversizedHeaderIsRefusedBeforeDecoding) {
    std::string file = Jpeg2000Bytes(Sample(), 3, true);
    // SIZ: FF51, length (2), capabilities (2), then Xsiz, Ysiz, XOsiz, YOsiz, XTsiz and YTsiz as
    // 32-bit big-endian words; one tile as large as the picture.
    ASSERT_EQ(static_cast<uint8_t>(file[2]), 0xFF);
    ASSERT_EQ(static_cast<uint8_t>(file[3]), 0x51);
    // One more than the 16384 allowed per side.
    const char huge[8] = {0, 0, 0x40, 0x01, 0, 0, 0x40, 0x01}; // 16385 × 16385
    file.replace(8, 8, huge, 8);
    // The tile size has to grow as well. With the old 9 × 6 tile the header would describe 1821 ×
    // 2731 tiles, more than the format permits, and could be rejected for that instead of for its
    // size.
    file.replace(24, 8, huge, 8);
    KPicture out;
    std::string error;
    EXPECT_FALSE(kit::DecodeJpeg2000(U8(file), file.size(), out, &error));
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
}

} // namespace k_jpeg2000_decoder_test
