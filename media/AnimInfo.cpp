/*
 * Turns an animation's settings into a frame count, delays and total time, and then maps any time
 * to the cell to show. Compute has to run after the caller has set the kind and delays, because
 * GetFrameAt relies on the totals it stores. A frame is a step in time and a cell is a picture;
 * frameMap translates between them when it is not empty.
 */
#include "media/AnimInfo.h"

#include <cstddef>
#include <cstdint>

namespace Ember {

void AnimInfo::Compute(int32_t count, int32_t beginDelay, int32_t endDelay) {
    frameCount = count > 0 ? count : 1;
    // Written as a negation so that NaN is replaced as well as zero and negative delays.
    if (!(frameDelay > 0)) frameDelay = 1.0f;
    if (kind == PingPong && frameCount > 1) {
        frameMap.clear();
        for (int32_t i = 0; i < frameCount; ++i)
            frameMap.push_back(i);
        // The way back leaves out both end cells, so that neither shows twice in a row when the
        // cycle repeats. Four cells give 0 1 2 3 2 1, which is six frames.
        for (int32_t i = frameCount - 2; i >= 1; --i)
            frameMap.push_back(i);
    }
    if (!frameMap.empty()) frameCount = static_cast<int32_t>(frameMap.size());
    if (beginDelay > 0) {
        if (perFrameDelays.empty()) perFrameDelays.resize(1, 0);
        perFrameDelays[0] = beginDelay;
    }
    // This uses the frame count after the map has been applied, so a ping-pong's end delay falls
    // on its last step, not on its last cell.
    if (endDelay > 0) {
        if (perFrameDelays.size() < static_cast<size_t>(frameCount)) perFrameDelays.resize(frameCount, 0);
        perFrameDelays[frameCount - 1] = endDelay;
    }
    if (!perFrameDelays.empty()) {
        perFrameDelays.resize(frameCount, 0);
        int64_t sum = 0;
        for (int32_t& d : perFrameDelays) {
            // Entries left at zero by the resizes take the common delay, with its fraction
            // dropped.
            if (d <= 0) d = static_cast<int32_t>(frameDelay);
            sum += d;
        }
        totalTime = static_cast<int32_t>(sum);
    } else {
        // Long delays on many frames run to the longest time there is rather than overflowing.
        const double total = static_cast<double>(frameCount) * frameDelay;
        totalTime = total >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
    }
    if (!frameMap.empty()) frameMap.resize(frameCount, 0);
}

int32_t AnimInfo::GetFrameAt(int32_t time) const {
    // A record that was never computed, or holds nonsense, shows its first frame rather than
    // dividing by zero or reading outside its arrays.
    auto cellOf = [this](int32_t frame) {
        if (frame < 0) frame = 0;
        if (frameMap.empty()) return frame;
        if (static_cast<size_t>(frame) >= frameMap.size()) frame = static_cast<int32_t>(frameMap.size()) - 1;
        return frameMap[frame];
    };
    if (totalTime <= 0 || frameCount <= 0) return cellOf(0);
    // Only this kind holds its last frame; the others wrap around through the remainder below.
    if (kind == Once && time >= totalTime) return cellOf(frameCount - 1);
    int32_t t = time % totalTime;
    // The remainder keeps the sign of the time, so with a total of 60, a time of -5 becomes 55.
    if (t < 0) t += totalTime;
    int32_t frame = frameCount - 1;
    if (!perFrameDelays.empty()) {
        int32_t n = frameCount < static_cast<int32_t>(perFrameDelays.size())
                        ? frameCount
                        : static_cast<int32_t>(perFrameDelays.size());
        for (int32_t i = 0; i < n; ++i) {
            // Delays are used up in turn: with 30, 10 and 10, time 35 leaves 5 and then -5, which
            // selects frame 1.
            t -= perFrameDelays[i];
            if (t < 0) {
                frame = i;
                break;
            }
        }
    } else if (frameDelay > 0) {
        frame = static_cast<int32_t>(static_cast<int64_t>(t / frameDelay) % frameCount);
    } else {
        frame = 0;
    }
    return cellOf(frame);
}

} // namespace Ember
