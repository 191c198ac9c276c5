#pragma once
// Counts how often something happens per second, measured over periods of a little more than
// one second of application time; the statistics overlay shows four of them.
#include <string>

namespace Ember {

class RateCounter {
public:
    explicit RateCounter(std::u16string name) : mName(std::move(name)) {}

    void Tick();
    // "<name>: <rate> Hz", the rate as "%3d", or "-" before the first period ended.
    std::u16string GetText() const;

    int GetRate() const { return mRate; }
    const std::u16string& GetName() const { return mName; }
    void Reset();

private:
    std::u16string mName;
    unsigned mCount = 0;
    unsigned mStartTime = 0;
    int mRate = 0;
};

// Ticked after each flip, after a frame that drew something, after each update and after each
// fractional update.
extern RateCounter gDrawFPS;
extern RateCounter gDirtyFPS;
extern RateCounter gUpdateFPS;
extern RateCounter gUpdateFractionFPS;

} // namespace Ember
