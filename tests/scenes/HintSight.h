#pragma once
// What a player sees of one press of the walking scene's hint, measured on the frames drawn after
// it: the comet under its head along its flight, and the pointed thing's box once it arrives. A
// pixel has changed when its luminance or one of its colours moved clearly against the same place
// drawn once the hint is long over (the target at rest, the mouse still on the hint button).
#include "kit/KPicture.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"
#include "tests/support/ImageFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace scenetest::sight {

// A clear change: a luminance step of an eighth of the range, or one colour moved by a fifth.
inline bool Changed(uint32_t a, uint32_t b) {
    const int ar = (a >> 16) & 0xFF, ag = (a >> 8) & 0xFF, ab = a & 0xFF;
    const int br = (b >> 16) & 0xFF, bg = (b >> 8) & 0xFF, bb = b & 0xFF;
    const int luminance = std::abs((299 * (ar - br) + 587 * (ag - bg) + 114 * (ab - bb)) / 1000);
    const int colour = std::max({std::abs(ar - br), std::abs(ag - bg), std::abs(ab - bb)});
    return luminance >= 32 || colour >= 52;
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
};

// The box cut to the screen.
inline Box OnScreen(Box box, int width, int height) {
    const int x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
    const int x1 = std::min(box.x + box.w, width), y1 = std::min(box.y + box.h, height);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// The pixels of a box of a frame, every `step`-th in both directions.
struct Crop {
    Box box;
    int step = 1;
    std::vector<uint32_t> pixels;
};

inline Crop CropOf(const KPicture& frame, Box box, int step) {
    Crop crop{OnScreen(box, frame.width, frame.height), std::max(step, 1), {}};
    for (int y = crop.box.y; y < crop.box.y + crop.box.h; y += crop.step)
        for (int x = crop.box.x; x < crop.box.x + crop.box.w; x += crop.step)
            crop.pixels.push_back(frame.pixels[static_cast<size_t>(y) * frame.width + x]);
    return crop;
}

// The share of the box's pixels that changed against the same box of the frame at rest.
inline double ChangedShare(const Crop& now, const KPicture& rest) {
    if (now.pixels.empty() || rest.empty()) return 0.0;
    size_t changed = 0, i = 0;
    for (int y = now.box.y; y < now.box.y + now.box.h; y += now.step)
        for (int x = now.box.x; x < now.box.x + now.box.w; x += now.step, ++i)
            if (Changed(now.pixels[i], rest.pixels[static_cast<size_t>(y) * rest.width + x])) ++changed;
    return static_cast<double>(changed) / static_cast<double>(now.pixels.size());
}

// A step that keeps a box's crop to some twenty thousand pixels.
inline int StepFor(const Box& box) {
    const double area = static_cast<double>(box.w) * box.h;
    return std::max(1, static_cast<int>(std::ceil(std::sqrt(area / 20000.0))));
}

inline Box BoxOf(const Ember::Rect& r, int dx = 0, int dy = 0) {
    return {r.x + dx, r.y + dy, r.width, r.height};
}

// The frame at a quarter of its size, for a contact sheet.
inline KPicture Thumbnail(const KPicture& frame) {
    KPicture small;
    small.width = frame.width / 4;
    small.height = frame.height / 4;
    small.pixels.resize(static_cast<size_t>(small.width) * small.height);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            small.pixels[static_cast<size_t>(y) * small.width + x] =
                frame.pixels[static_cast<size_t>(y * 4 + 1) * frame.width + x * 4 + 1];
    return small;
}

// Draws a box's outline into a thumbnail, where it lies at a quarter of its size.
inline void Outline(KPicture& small, const Box& box, uint32_t colour) {
    const int x0 = box.x / 4, y0 = box.y / 4, x1 = (box.x + box.w) / 4, y1 = (box.y + box.h) / 4;
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < small.width && y < small.height)
            small.pixels[static_cast<size_t>(y) * small.width + x] = colour;
    };
    for (int x = x0; x <= x1; ++x) {
        put(x, y0);
        put(x, y1);
    }
    for (int y = y0; y <= y1; ++y) {
        put(x0, y);
        put(x1, y);
    }
}

// Rows of thumbnails side by side, a dark gap between them, written as a PNG.
inline void WriteContactSheet(const std::filesystem::path& path,
                              const std::vector<std::vector<KPicture>>& rows) {
    size_t columns = 0;
    int cellW = 0, cellH = 0;
    for (const auto& row : rows) {
        columns = std::max(columns, row.size());
        for (const KPicture& p : row) {
            cellW = std::max(cellW, p.width);
            cellH = std::max(cellH, p.height);
        }
    }
    if (columns == 0) return;
    constexpr int kGap = 6;
    KPicture sheet;
    sheet.width = static_cast<int>(columns) * (cellW + kGap) + kGap;
    sheet.height = static_cast<int>(rows.size()) * (cellH + kGap) + kGap;
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, 0xFF202020u);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const KPicture& p = rows[r][c];
            const int ox = kGap + static_cast<int>(c) * (cellW + kGap),
                      oy = kGap + static_cast<int>(r) * (cellH + kGap);
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x)
                    sheet.pixels[static_cast<size_t>(oy + y) * sheet.width + ox + x] =
                        p.pixels[static_cast<size_t>(y) * p.width + x];
        }
    std::ofstream(path, std::ios::binary) << testsupport::PngBytes(sheet, false, kit::PngEncoding::kFast);
}

} // namespace scenetest::sight
