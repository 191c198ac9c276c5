/*
 * Checks the in-place pixel operations on EmberImage: colorizing, mirroring, hue rotation, scaling
 * and quarter turns. The tests mostly build tiny images with ImageOf, run an operation and compare
 * the pixels exactly, directly or through PixelsOf. The expected values pin integer rounding as
 * well as geometry, so a changed divisor or truncation shows up here. Colorizing, mirroring and
 * hue rotation quietly do nothing without pixels, while ScaleImage and RotateImage return false,
 * with log texts that the tests read through LogCapture.
 */
#include "media/ImageOps.h"

#include "media/EmberImage.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Ember {
namespace image_ops_test {

// The parts are shifted without masking, so each must lie in 0 to 255; a larger one spills into
// the channel above it.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Only the data pointer is handed on, so the vector must hold at least w * h values.
std::unique_ptr<EmberImage> ImageOf(int32_t w, int32_t h, const std::vector<uint32_t>& pixels) {
    auto image = std::make_unique<EmberImage>();
    image->SetPixels(pixels.data(), w, h);
    return image;
}

// Returns a copy, so the result stays comparable after the image changes. The cast widens the
// product before it could overflow int32_t.
std::vector<uint32_t> PixelsOf(EmberImage& image) {
    const uint32_t* p = image.GetPixels();
    return std::vector<uint32_t>(p, p + static_cast<size_t>(image.GetWidth()) * image.GetHeight());
}

TEST(ImageOps, Colorize) {
    // Each channel is multiplied by its factor and divided by 256, rounding down: 255 * 255 / 256
    // gives 254. One factor above 255 switches the divisor to 255 for all channels and caps
    // results at 255. So in the third case alpha 100 stays 100, where / 256 would give 99, and in
    // the fourth red 200 * 512 / 255 = 401 becomes 255.
    struct Case {
        const char* name;
        Color factor;
        uint32_t in, out;
    } cases[] = {
        {"255 darkens one step", {255, 255, 255, 255}, Argb(255, 255, 255, 255), Argb(254, 254, 254, 254)},
        {"halves by /256", {128, 128, 128, 256 - 1}, Argb(255, 200, 100, 2), Argb(254, 100, 50, 1)},
        {"over 255 divides by 255", {256, 255, 255, 255}, Argb(100, 255, 100, 0), Argb(100, 255, 100, 0)},
        {"over 255 clamps", {512, 255, 255, 255}, Argb(255, 200, 10, 10), Argb(255, 255, 10, 10)},
        {"channels by name", {0, 255, 0, 255}, Argb(255, 255, 255, 255), Argb(254, 0, 254, 0)},
    };
    for (const Case& c : cases) {
        auto image = ImageOf(1, 1, {c.in});
        ColorizeImage(image.get(), c.factor);
        EXPECT_EQ(image->GetPixels()[0], c.out) << c.name;
        EXPECT_TRUE(image->ArePixelsChanged());
    }
}

TEST(ImageOps, Mirrors) {
    // The second mirror works on the result of the first, so together they reverse the whole pixel
    // order.
    auto image = ImageOf(3, 2, {1, 2, 3, 4, 5, 6});
    MirrorImageX(image.get());
    EXPECT_EQ(PixelsOf(*image), (std::vector<uint32_t>{3, 2, 1, 6, 5, 4}));
    MirrorImageY(image.get());
    EXPECT_EQ(PixelsOf(*image), (std::vector<uint32_t>{6, 5, 4, 3, 2, 1}));

    // One column or one row: unchanged, yet marked.
    auto thin = ImageOf(1, 3, {7, 8, 9});
    // GetTexture clears the changed mark, so the mark seen after the mirror can only come from the
    // mirror itself.
    thin->GetTexture();
    EXPECT_FALSE(thin->ArePixelsChanged());
    MirrorImageX(thin.get());
    EXPECT_TRUE(thin->ArePixelsChanged());
    EXPECT_EQ(PixelsOf(*thin), (std::vector<uint32_t>{7, 8, 9}));
}

TEST(ImageOps, RotateHue) {
    // The hue circle has 256 steps, so 85 is about a third of it and takes red to green, and
    // INT32_MIN, a multiple of 256, acts as 0. The conversion to hue and back is lossy even with
    // no shift: 255 comes back as 254. Grey has no hue to turn and survives exactly.
    struct Case {
        const char* name;
        int32_t shift;
        uint32_t in, out;
    } cases[] = {
        {"red, no shift", 0, Argb(255, 255, 0, 0), Argb(255, 254, 0, 0)},
        {"red to green", 85, Argb(255, 255, 0, 0), Argb(255, 0, 254, 0)},
        {"-1 acts as 255", -1, Argb(255, 255, 0, 0), 0},
        {"blue, no shift", 0, Argb(255, 0, 0, 255), Argb(255, 0, 2, 254)},
        {"grey never changes", 77, Argb(12, 90, 90, 90), Argb(12, 90, 90, 90)},
        {"alpha is kept", 0, Argb(3, 255, 0, 0), Argb(3, 254, 0, 0)},
        {"huge shift stays in range", 1000, Argb(255, 10, 200, 30), 0},
        {"largest shift", INT32_MAX, Argb(255, 10, 200, 30), 0},
        {"smallest shift", INT32_MIN, Argb(255, 255, 0, 0), Argb(255, 254, 0, 0)},
    };
    for (const Case& c : cases) {
        auto image = ImageOf(1, 1, {c.in});
        RotateImageHue(image.get(), c.shift);
        uint32_t expected = c.out;
        // The table holds no result for -1; the expected pixel comes from a second image turned by
        // 255.
        if (c.shift == -1) {
            auto reference = ImageOf(1, 1, {c.in});
            RotateImageHue(reference.get(), 255);
            expected = reference->GetPixels()[0];
        }
        // For these shifts only the alpha is checked, and the 0 in the table is not used.
        if (c.shift == 1000 || c.shift == INT32_MAX) {
            EXPECT_EQ(image->GetPixels()[0] >> 24, 255u) << c.name;
            continue;
        }
        EXPECT_EQ(image->GetPixels()[0], expected) << c.name;
    }
}

TEST(ImageOps, ScaleImage) {
    auto image = std::make_unique<EmberImage>();
    // The odd height shows that sizes are truncated, not rounded: 51 * 0.5 = 25.5 gives 25.
    image->SetSize(100, 51);
    image->ClearPixels();
    EXPECT_TRUE(ScaleImage(image.get(), 0.5f, 0.5f));
    EXPECT_EQ(image->GetWidth(), 50);
    EXPECT_EQ(image->GetHeight(), 25);

    // With four equal pixels, blending neighbours must give the same colour again, so the values
    // can be compared exactly. The width is 2 * 2.5 = 5.
    auto flat = ImageOf(2, 2, {0xFF102030u, 0xFF102030u, 0xFF102030u, 0xFF102030u});
    EXPECT_TRUE(ScaleImage(flat.get(), 2.5f, 1.0f));
    EXPECT_EQ(flat->GetWidth(), 5);
    for (uint32_t p : PixelsOf(*flat))
        EXPECT_EQ(p, 0xFF102030u);

    // A side that truncates to 0 keeps the pixels and the size, and that is a success.
    for (auto [fx, fy] : {std::pair{0.1f, 1.0f}, std::pair{1.0f, 0.4f}, std::pair{0.1f, 20000.0f}}) {
        // In the last pair the width truncates to 0 (2 * 0.1 = 0.2) while the height would be
        // 40000. It still succeeds, so the zero side is decided before the size limit that refuses
        // 20000 below.
        auto small = ImageOf(2, 2, {1, 2, 3, 4});
        EXPECT_TRUE(ScaleImage(small.get(), fx, fy)) << fx << " " << fy;
        EXPECT_EQ(small->GetWidth(), 2);
        EXPECT_EQ(small->GetHeight(), 2);
        EXPECT_EQ(PixelsOf(*small), (std::vector<uint32_t>{1, 2, 3, 4}));
    }

    testsupport::LogCapture log;
    struct Bad {
        const char* name;
        float fx, fy;
    } bad[] = {{"zero factor", 0, 1}, {"negative", -1, 1}, {"too large", 20000, 1}};
    for (const Bad& b : bad) {
        // A refused scale must leave the image at its old size.
        auto small = ImageOf(2, 2, {1, 2, 3, 4});
        EXPECT_FALSE(ScaleImage(small.get(), b.fx, b.fy)) << b.name;
        EXPECT_EQ(small->GetWidth(), 2) << b.name;
    }
    EXPECT_TRUE(log.contains("ScaleX: 0.000000 ScaleY: 1.000000 ImageWidth: 2 ImageHeight: 2 Bits"));
    // An image without pixels is refused just like a null pointer.
    EmberImage empty;
    EXPECT_FALSE(ScaleImage(&empty, 2, 2));
    EXPECT_FALSE(ScaleImage(nullptr, 2, 2));
    EXPECT_TRUE(log.contains("Attempting to pass NULL Pointer"));
}

TEST(ImageOps, RotateImage) {
    // 4 × 2: row 0 = 0 1 2 3, row 1 = 4 5 6 7.
    const std::vector<uint32_t> src{0, 1, 2, 3, 4, 5, 6, 7};
    // Each source pixel holds its own index, so the output shows where it came from. 90 turns
    // counter-clockwise: the last column, 3 and 7, becomes the first row. 270 turns clockwise, and
    // both swap width and height.
    struct Case {
        int32_t degrees;
        int32_t w, h;
        std::vector<uint32_t> out;
    } cases[] = {
        {90, 2, 4, {3, 7, 2, 6, 1, 5, 0, 4}},
        {180, 4, 2, {7, 6, 5, 4, 3, 2, 1, 0}},
        {270, 2, 4, {4, 0, 5, 1, 6, 2, 7, 3}},
    };
    for (const Case& c : cases) {
        auto image = ImageOf(4, 2, src);
        ASSERT_TRUE(RotateImage(image.get(), c.degrees));
        EXPECT_EQ(image->GetWidth(), c.w);
        EXPECT_EQ(image->GetHeight(), c.h);
        EXPECT_EQ(PixelsOf(*image), c.out) << c.degrees;
    }
    // 90 and 270 add up to a full turn, so the source order must return.
    auto there = ImageOf(4, 2, src);
    RotateImage(there.get(), 90);
    RotateImage(there.get(), 270);
    EXPECT_EQ(PixelsOf(*there), src);

    testsupport::LogCapture log;
    auto image = ImageOf(4, 2, src);
    // Angles other than quarter turns are refused before any pixel moves.
    EXPECT_FALSE(RotateImage(image.get(), 45));
    EXPECT_EQ(PixelsOf(*image), src);
    EXPECT_TRUE(log.contains("Attempt to call  with invalid rotation: 45"));
    EmberImage empty;
    EXPECT_FALSE(RotateImage(&empty, 90));
    EXPECT_FALSE(RotateImage(nullptr, 90));
    EXPECT_TRUE(log.contains(" NULL Pointer Passed "));
}

TEST(ImageOps, NothingHappensWithoutPixels) {
    EmberImage empty;
    ColorizeImage(&empty, {1, 2, 3, 4});
    MirrorImageX(&empty);
    MirrorImageY(&empty);
    RotateImageHue(&empty, 5);
    EXPECT_FALSE(empty.HasPixels());
    EXPECT_EQ(empty.GetWidth(), 0);
    // Nothing can be read back from a null image; these calls pass by returning normally.
    ColorizeImage(nullptr, {1, 2, 3, 4});
    MirrorImageX(nullptr);
    MirrorImageY(nullptr);
    RotateImageHue(nullptr, 5);
}

} // namespace image_ops_test
} // namespace Ember
