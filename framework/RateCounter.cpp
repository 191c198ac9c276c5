/*
 * Tick counts calls and turns the count into a rate with the first call that comes more than 1000
 * ms after the period began. A start time of 0 means no period is running, so the tick that opens
 * the first one is not counted.
 */
#include "framework/RateCounter.h"

#include "framework/EmberAppBase.h"
#include "framework/StrFormat.h"

namespace Ember {

RateCounter gDrawFPS(u"DrawFPS");
RateCounter gDirtyFPS(u"DirtyFPS");
RateCounter gUpdateFPS(u"Update  FPS");
RateCounter gUpdateFractionFPS(u"UpdateF FPS");

namespace {
unsigned CounterNow() {
    return gEmberAppBase ? static_cast<unsigned>(gEmberAppBase->AppTime()) : 0u;
}
} // namespace

void RateCounter::Tick() {
    if (mStartTime == 0) {
        mStartTime = CounterNow();
        mCount = 0;
        return;
    }
    unsigned now = CounterNow();
    if (now - mStartTime > 1000u) {
        // The rate is scaled by the true length and truncated: 90 ticks over 2000 ms give 45. The
        // tick that closes a period counts towards the next.
        mRate = static_cast<int>((1000.0 / (now - mStartTime)) * mCount);
        mCount = 0;
        mStartTime = now;
    }
    ++mCount;
}

std::u16string RateCounter::GetText() const {
    if (mRate == 0) return StrFormatW(u"%s: %s Hz", mName, u"-");
    return StrFormatW(u"%s: %s Hz", mName, StrFormatW(u"%3d", mRate));
}

void RateCounter::Reset() {
    mCount = 0;
    mStartTime = 0;
    mRate = 0;
}

} // namespace Ember
