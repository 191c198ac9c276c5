#pragma once
// The animation record of an image: how a time maps to the cell shown. Times are in the caller's
// unit, the same as the frame delays.
#include <cstdint>
#include <vector>

namespace Ember {

struct AnimInfo {
    enum Kind : int32_t { None = 0, Once = 1, PingPong = 2, Loop = 3 };

    int32_t kind = None;
    float frameDelay = 1.0f;
    int32_t frameCount = 1;
    std::vector<int32_t> perFrameDelays;
    std::vector<int32_t> frameMap; // cell of each frame; empty means frame index = cell index
    int32_t totalTime = 0;

    void Reset() { *this = AnimInfo{}; }
    // Fills in the frame count, the frame map of a ping-pong, the per-frame delays and the total
    // time from what the caller has set (kind, frame delay, per-frame delays, frame map).
    void Compute(int32_t count, int32_t beginDelay, int32_t endDelay);
    // The cell shown at a time.
    int32_t GetFrameAt(int32_t time) const;
};

} // namespace Ember
