/*
 * Exercises the picture decoders on files built in memory. Helpers encode a known picture, a test
 * may cut the bytes short or patch a header field, and the result is compared as packed ARGB words
 * with alpha in the top byte. DecodeImage is given a file name that steers the choice of format,
 * while the format-specific decoders are called directly. Bad input must return false, and several
 * tests also check the error text or that the picture stayed empty. The last tests cover pictures
 * decoded ahead, which live as long as their hold, and resampling.
 */
#include "kit/KImageDecoder.h"

#include "tests/support/ImageFixtures.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <thread>

namespace k_image_decoder_test {

using testsupport::JpegBytes;
using testsupport::MakePicture;
using testsupport::PngBytes;

const uint8_t* U8(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// Red grows by 20 per column and green by 20 per row over alpha 0x80 and blue 0x40, so pixel (1,
// 2) is 0x80142840. A channel fits its byte up to index 12 (240). From index 13 on, 260 spills
// into the channel above, so wider gradients suit only tests that don't rely on separate channels.
KPicture Gradient(int w, int h) {
    return MakePicture(w, h, [](int32_t x, int32_t y) {
        return 0x80000000u | (static_cast<uint32_t>(x * 20) << 16) | (static_cast<uint32_t>(y * 20) << 8) |
               0x40u;
    });
}

// Overwrites four bytes in place, so the string must already reach at least to at + 3.
void PutBigEndian(std::string& s, size_t at, uint32_t v) {
    s[at] = static_cast<char>(v >> 24);
    s[at + 1] = static_cast<char>(v >> 16);
    s[at + 2] = static_cast<char>(v >> 8);
    s[at + 3] = static_cast<char>(v);
}

TEST(KImageDecoder, PngRoundTripKeepsEveryChannel) {
    KPicture src = Gradient(7, 5);
    std::string file = PngBytes(src);
    KPicture out;
    // The folder and the upper-case ending are deliberate: neither may keep the PNG decoder from
    // being chosen.
    ASSERT_TRUE(kit::DecodeImage("a/pic.PNG", U8(file), file.size(), out));
    EXPECT_EQ(out.width, 7);
    EXPECT_EQ(out.height, 5);
    EXPECT_EQ(out.pixels, src.pixels);
}

TEST(KImageDecoder, PngWithoutAlphaIsOpaque) {
    KPicture src = Gradient(3, 3);
    std::string file = PngBytes(src, false);
    KPicture out;
    ASSERT_TRUE(kit::DecodePng(U8(file), file.size(), out));
    // The source alpha 0x80 is not stored, so 0x80142840 has to come back as 0xFF142840.
    for (size_t i = 0; i < out.pixels.size(); ++i)
        EXPECT_EQ(out.pixels[i], src.pixels[i] | 0xFF000000u);
}

// Grey, grey with alpha and palette files all come out as ARGB words.
TEST(KImageDecoder, PngColourTypesBecomeArgb) {
    const uint8_t grey[4] = {0, 85, 170, 255};
    // Pairs of grey and alpha. The pair 20, 64 becomes 0x40141414, and 10 with alpha 0 keeps its
    // grey as 0x000A0A0A, so colours are not multiplied by alpha.
    const uint8_t greyAlpha[8] = {10, 0, 20, 64, 30, 128, 40, 255};
    const uint8_t indices[4] = {0, 1, 1, 0};
    const uint8_t palette[8] = {255, 0, 0, 255, 0, 0, 255, 32}; // RGBA entries
    struct Case {
        const char* name;
        png_uint_32 format;
        const void* pixels;
        const void* colormap;
        uint32_t expected[4];
    } cases[] = {
        {"grey", PNG_FORMAT_GRAY, grey, nullptr, {0xFF000000u, 0xFF555555u, 0xFFAAAAAAu, 0xFFFFFFFFu}},
        {"grey+alpha",
         PNG_FORMAT_GA,
         greyAlpha,
         nullptr,
         {0x000A0A0Au, 0x40141414u, 0x801E1E1Eu, 0xFF282828u}},
        {"palette",
         PNG_FORMAT_RGBA_COLORMAP,
         indices,
         palette,
         {0xFFFF0000u, 0x200000FFu, 0x200000FFu, 0xFFFF0000u}},
    };
    for (const Case& c : cases) {
        // libpng's simplified interface wants a zeroed struct with its version field set before
        // any call.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 2;
        image.height = 2;
        image.format = c.format;
        if (c.colormap) image.colormap_entries = 2;
        png_alloc_size_t size = 0;
        // With a null buffer libpng only reports the size needed. The second call then writes the
        // file and sets size to the bytes used, which is why size and not file.size() goes to the
        // decoder.
        ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, c.pixels, 0, c.colormap)) << c.name;
        std::string file(size, '\0');
        ASSERT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, c.pixels, 0, c.colormap))
            << c.name;
        KPicture out;
        ASSERT_TRUE(kit::DecodePng(U8(file), size, out)) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out.pixels[i], c.expected[i]) << c.name << " pixel " << i;
    }
}

TEST(KImageDecoder, JpegDecodesCloseToTheSource) {
    KPicture src = testsupport::SolidPicture(16, 8, 0xFF3080C0u);
    std::string file = JpegBytes(src, 100);
    KPicture out;
    ASSERT_TRUE(kit::DecodeImage("x.jpg", U8(file), file.size(), out));
    ASSERT_EQ(out.width, 16);
    ASSERT_EQ(out.height, 8);
    // JPEG is lossy, so each colour may be off by 3. It stores no alpha, so that byte must be
    // exactly 0xFF.
    for (uint32_t p : out.pixels) {
        EXPECT_EQ(p >> 24, 0xFFu);
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x30, 3);
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x80, 3);
        EXPECT_NEAR(static_cast<int>(p & 0xFF), 0xC0, 3);
    }
}

// A 3 × 2 bitmap of the colour (10, 20, 30), written by SDL.
std::string BmpBytes() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 10, 20, 30));
    std::string file(4096, '\0');
    SDL_RWops* rw = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    // The last argument 0 keeps the stream open, because its position after saving is read next as
    // the length of the file.
    SDL_SaveBMP_RW(s, rw, 0);
    file.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return file;
}

TEST(KImageDecoder, BmpThroughSdl) {
    std::string file = BmpBytes();
    KPicture out;
    ASSERT_TRUE(kit::DecodeImage("p.bmp", U8(file), file.size(), out));
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    for (uint32_t p : out.pixels)
        EXPECT_EQ(p, 0xFF0A141Eu);
}

// Every cut of a good file must fail cleanly: no crash, no exit, no picture.
TEST(KImageDecoder, TruncatedFilesFail) {
    KPicture src = Gradient(40, 30);
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {{"t.png", PngBytes(src)}, {"t.jpg", JpegBytes(src)}, {"t.bmp", BmpBytes()}};
    for (const Case& c : cases) {
        // More than 64 bytes guarantees that the fixed cuts up to 40 really shorten the file.
        ASSERT_GT(c.file.size(), 64u) << c.name;
        // The last cut is the hardest to notice: in a PNG it falls inside the checksum of the
        // closing IEND chunk, and in a JPEG it takes the end marker and one byte more.
        for (size_t cut :
             {size_t{0}, size_t{3}, size_t{10}, size_t{40}, c.file.size() / 2, c.file.size() - 3}) {
            KPicture out;
            std::string error;
            EXPECT_FALSE(kit::DecodeImage(c.name, U8(c.file), cut, out, &error))
                << c.name << " cut at " << cut;
            EXPECT_TRUE(out.empty());
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(KImageDecoder, GarbageAndWrongTypesFail) {
    std::string garbage(200, '\x5A');
    std::string png = PngBytes(Gradient(4, 4));
    // The real PNG bytes under other endings show that the name decides: even "g.jpg" must not
    // fall back to the PNG decoder.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"g.png", garbage}, {"g.jpg", garbage}, {"g.bmp", garbage}, {"g.jp2", png}, {"g.j2k", png},
        {"g.jpf", png},     {"g.tga", png},     {"g.gif", png},     {"noext", png}, {"g.jpg", png},
    };
    for (const Case& c : cases) {
        KPicture out;
        EXPECT_FALSE(kit::DecodeImage(c.name, U8(c.bytes), c.bytes.size(), out)) << c.name;
    }
    KPicture out;
    EXPECT_FALSE(kit::DecodeImage("null.png", nullptr, 0, out));
}

TEST(KImageDecoder, OversizedPicturesAreRefusedBeforeAllocation) {
    // A PNG whose header claims 20000 × 2 pixels, with a valid header checksum.
    std::string png = PngBytes(Gradient(2, 2));
    // The width is at offset 16, after the 8-byte signature and the chunk's length and type. The
    // checksum at 29 covers the type and 13 data bytes, 17 from offset 12, and is computed after
    // the patch so that the size, not a bad checksum, causes the refusal.
    PutBigEndian(png, 16, 20000);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    PutBigEndian(png, 29, static_cast<uint32_t>(crc));
    KPicture out;
    std::string error;
    EXPECT_FALSE(kit::DecodePng(U8(png), png.size(), out, &error));
    EXPECT_NE(error.find("IHDR"), std::string::npos) << error;

    // A JPEG whose frame header claims 20000 pixels across.
    std::string jpg = JpegBytes(Gradient(2, 2));
    // The search skips the two-byte start marker. In the frame header the width is 7 bytes after
    // the marker's start, big-endian, so 20000 (0x4E20) is stored as 4E 20.
    size_t sof = jpg.find("\xFF\xC0", 2);
    ASSERT_NE(sof, std::string::npos);
    jpg[sof + 7] = static_cast<char>(20000 >> 8);
    jpg[sof + 8] = static_cast<char>(20000 & 0xFF);
    EXPECT_FALSE(kit::DecodeJpeg(U8(jpg), jpg.size(), out, &error));
    EXPECT_NE(error.find("16384"), std::string::npos) << error;

    // A bitmap header claiming 20000 rows (SDL would allocate them before reading).
    std::string bmp = BmpBytes();
    // The height is a little-endian word at offset 22. Its upper two bytes are already zero, so
    // writing 20 4E is enough.
    bmp[22] = static_cast<char>(20000 & 0xFF);
    bmp[23] = static_cast<char>(20000 >> 8);
    EXPECT_FALSE(kit::DecodeBmp(U8(bmp), bmp.size(), out));

    // The old 12-byte bitmap header holds unsigned sizes: 0xFF36 is 65334 rows, not -202.
    std::string old("BM\0\0\0\0\0\0\0\0\x1A\0\0\0\x0C\0\0\0\x10\0\x36\xFF\x01\0\x01\0", 26);
    old.append(64, '\xFF');
    EXPECT_FALSE(kit::DecodeBmp(U8(old), old.size(), out, &error));
    EXPECT_EQ(error.rfind("BMP: bad header or image size 16x65334", 0), 0u) << error;

    // Each side may run from 1 to 16384, both included.
    EXPECT_FALSE(kit::IsPictureSizeAllowed(16385, 1));
    EXPECT_FALSE(kit::IsPictureSizeAllowed(1, 0));
    EXPECT_TRUE(kit::IsPictureSizeAllowed(16384, 16384));
}

TEST(KImageDecoder, PicturesDecodedAheadServeOnlyTheSameNameAndBytes) {
    std::vector<kit::EncodedImage> files;
    std::vector<KPicture> expected;
    for (int i = 0; i < 12; ++i) {
        // Sizes run from 3 × 2 to 14 × 13, so a picture handed out for the wrong file shows in its
        // width.
        files.push_back({"ahead/" + std::to_string(i) + ".png", PngBytes(Gradient(3 + i, 2 + i))});
        expected.emplace_back();
        ASSERT_TRUE(kit::DecodeImage(files[i].name, U8(files[i].bytes), files[i].bytes.size(), expected[i]));
    }
    std::vector<kit::EncodedImage> asked = files;
    asked.push_back({"ahead/bad.png", "not a picture"});
    asked.push_back(files[0]);
    // Below two hardware threads nothing is expected to be kept, and the decodes below must still
    // give the same results on demand.
    const bool spareCores = std::thread::hardware_concurrency() >= 2;
    {
        const kit::DecodeAheadHold hold = kit::DecodeAhead(asked);
        EXPECT_EQ(kit::DecodedAheadWaiting(), spareCores ? 12u : 0u)
            << "the bad file and the repeat are not kept";

        // The same name with other bytes decodes the bytes given.
        KPicture other;
        // File 5 is 3 + 5 = 8 pixels wide, file 1 only 4, so a width of 8 proves that the kept
        // picture was not used for its name alone.
        ASSERT_TRUE(kit::DecodeImage("ahead/1.png", U8(files[5].bytes), files[5].bytes.size(), other));
        EXPECT_EQ(other.width, 8);
        // Asking for every file uses up the kept pictures, which is why the count is 0 at the end
        // of this block while the hold still lives.
        for (size_t i = 0; i < files.size(); ++i) {
            KPicture out;
            ASSERT_TRUE(kit::DecodeImage(files[i].name, U8(files[i].bytes), files[i].bytes.size(), out));
            EXPECT_EQ(out.width, expected[i].width);
            EXPECT_TRUE(out.pixels == expected[i].pixels) << files[i].name;
        }
        std::string error;
        KPicture bad;
        // A failed decode ahead must not swallow the error: the later call reports it itself.
        EXPECT_FALSE(
            kit::DecodeImage("ahead/bad.png", U8(asked[12].bytes), asked[12].bytes.size(), bad, &error));
        EXPECT_NE(error, "");
        EXPECT_EQ(kit::DecodedAheadWaiting(), 0u);
    }
    {
        const kit::DecodeAheadHold unused = kit::DecodeAhead(files);
        EXPECT_EQ(kit::DecodedAheadWaiting(), spareCores ? 12u : 0u);
    }
    EXPECT_EQ(kit::DecodedAheadWaiting(), 0u) << "what was never asked for goes with its hold";
}

TEST(KImageDecoder, ResampleAveragesNeighbours) {
    KPicture checker =
        MakePicture(4, 4, [](int32_t x, int32_t y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
    std::vector<uint32_t> out;
    // Each 2 × 2 block has two black and two white pixels, so the mean is 127.5. The tolerance of
    // 2 leaves room for rounding.
    ASSERT_TRUE(kit::ResamplePicture(checker.pixels.data(), 4, 4, 2, 2, out));
    ASSERT_EQ(out.size(), 4u);
    for (uint32_t p : out) {
        EXPECT_EQ(p >> 24, 0xFFu);
        EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 2);
    }
    KPicture flat = testsupport::SolidPicture(5, 3, 0x80402010u);
    // Enlarging one flat colour must return it exactly, its partial alpha included, with no
    // darkening at the edges.
    ASSERT_TRUE(kit::ResamplePicture(flat.pixels.data(), 5, 3, 11, 7, out));
    for (uint32_t p : out)
        EXPECT_EQ(p, 0x80402010u);
    EXPECT_FALSE(kit::ResamplePicture(flat.pixels.data(), 5, 3, 0, 7, out));
}

} // namespace k_image_decoder_test
