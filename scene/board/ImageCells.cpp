#include "scene/board/ImageCells.h"

#include "framework/LogOnce.h"
#include "framework/StringUtil.h"
#include "media/EmberImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Ember {

namespace {

// Level data may give an image a grid of zero or negative cells, or more cells than it has pixels;
// such a count is held between 1 and the picture's size, so that no cell size divides by zero and
// no cell count overflows, and the fault is logged once per image.
void WarnOnce(const EmberImage* picture, const std::string& what) {
    LogLineOnce("WARNING : image " + WideToNarrow(picture->GetColorFileName()) + ": " + what);
}

// `count` cells along a side of `pixels`: from 1 to one cell a pixel.
int CellsAlong(const EmberImage* picture, int count, int pixels, const std::string& side) {
    if (count < 1) {
        WarnOnce(picture, side + " below 1 taken as 1");
        return 1;
    }
    const int most = std::max(1, pixels);
    if (count <= most) return count;
    WarnOnce(picture, "more " + side + " than pixels along that side taken as " + std::to_string(most));
    return most;
}

} // namespace

int CellsAcross(const EmberImage* picture) {
    return CellsAlong(picture, picture->GetRows(), picture->GetWidth(), "rows");
}

int CellsDown(const EmberImage* picture) {
    return CellsAlong(picture, picture->GetCols(), picture->GetHeight(), "cols");
}

int CellCount(const EmberImage* picture) {
    if (picture == nullptr) return 1;
    const int64_t cells = int64_t{CellsAcross(picture)} * CellsDown(picture);
    return static_cast<int>(std::min<int64_t>(cells, std::numeric_limits<int>::max()));
}

// A frame delay of 0 or less would turn the cell loop endless.
float FrameDelay(const EmberImage* picture) {
    const float delay = picture->GetAnimInfo().frameDelay;
    if (delay > 0) return delay;
    WarnOnce(picture, "frame delay of 0 or less taken as 1 second");
    return 1.0f;
}

int CellOf(const EmberImage* picture, int index) {
    return std::clamp(index, 0, CellCount(picture) - 1);
}

int CellWidthOf(const EmberImage* picture) {
    return picture != nullptr ? picture->GetWidth() / CellsAcross(picture) : 0;
}

int CellHeightOf(const EmberImage* picture) {
    return picture != nullptr ? picture->GetHeight() / CellsDown(picture) : 0;
}

int SaturatedInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace Ember
