#pragma once
// Reading back what was drawn into a kit window: pixels by position, counts of lit pixels, and
// tables of expected pixels. The frame is read on first use and again after Clear.
#include "kit/KPicture.h"
#include "kit/KWindow.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

namespace testsupport {

// Saves what the window shows as a PNG in the temporary folder, for a person to look at, under
// `name` with this run's mark (RunOutputPath).
inline void SaveScreenshot(KWindow& window, const std::string& name) {
    KPicture picture;
    ASSERT_TRUE(window.readBackBuffer(picture));
    std::ofstream(RunOutputPath(name), std::ios::binary) << PngBytes(picture, false, kit::PngEncoding::kFast);
}

struct ExpectedPixel {
    int x, y;
    uint32_t argb;
};

class ReadBack {
public:
    explicit ReadBack(KWindow& window, uint32_t background = 0xFF000000u)
        : mWindow(window), mBackground(background) {}

    // Forgets the frame read so far (after more drawing).
    void Refresh() { mFrame.clear(); }
    // Fills the target with the background and forgets the frame.
    void Clear() {
        mWindow.clearTarget(((mBackground >> 16) & 0xFF) / 255.0f, ((mBackground >> 8) & 0xFF) / 255.0f,
                            (mBackground & 0xFF) / 255.0f, (mBackground >> 24) / 255.0f);
        mFrame.clear();
    }
    uint32_t At(int x, int y) {
        if (mFrame.empty()) {
            EXPECT_TRUE(mWindow.readBackBuffer(mFrame));
        }
        if (x < 0 || y < 0 || x >= mFrame.width || y >= mFrame.height) return mBackground;
        return mFrame.pixels[static_cast<size_t>(y) * mFrame.width + x];
    }
    // Pixels other than the background in x1 <= x < x2, y1 <= y < y2.
    int Lit(int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                n += At(x, y) != mBackground;
        return n;
    }
    // The first and last column with a lit pixel in rows y1 <= y < y2, or (-1, -1).
    std::pair<int, int> LitColumns(int y1, int y2) {
        At(0, 0);
        int first = -1, last = -1;
        for (int x = 0; x < mFrame.width; ++x)
            if (Lit(x, y1, x + 1, y2) > 0) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }
    void Expect(std::initializer_list<ExpectedPixel> pixels) {
        for (const ExpectedPixel& p : pixels)
            EXPECT_EQ(At(p.x, p.y), p.argb) << "at (" << p.x << ", " << p.y << ")";
    }

private:
    KWindow& mWindow;
    uint32_t mBackground;
    KPicture mFrame;
};

// Expects two frames of one target to match pixel for pixel (reporting the first difference);
// returns how many pixels of the expected frame differ from the background, so that a test can
// tell that something was drawn at all.
inline int ExpectSameFrame(const KPicture& expected, const KPicture& actual,
                           uint32_t background = 0xFF000000u) {
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    if (actual.pixels.size() != expected.pixels.size()) return 0;
    int lit = 0;
    bool reported = false;
    for (size_t i = 0; i < expected.pixels.size(); ++i) {
        lit += expected.pixels[i] != background;
        if (!reported && actual.pixels[i] != expected.pixels[i]) {
            reported = true;
            ADD_FAILURE() << "pixel (" << i % expected.width << ", " << i / expected.width << ") is "
                          << std::hex << actual.pixels[i] << ", expected " << expected.pixels[i];
        }
    }
    return lit;
}

} // namespace testsupport
