/*
 * Measures one span of application time: Start stores the clock in file-level state, Stop turns
 * the difference into a total, and GetReport prints the total of the last finished run.
 */
#include "framework/SectionProfiler.h"

#include "framework/EmberAppBase.h"
#include "framework/StrFormat.h"

namespace Ember {

namespace {
bool gRunning = false;
int gStartTime = 0;
int gOverhead = 0;
unsigned gTotalTime = 0;

// Reads 0 while no application object exists.
int ProfilerNow() {
    return gEmberAppBase ? gEmberAppBase->AppTime() : 0;
}
} // namespace

bool SectionProfiler::IsRunning() {
    return gRunning;
}

void SectionProfiler::Start() {
    gRunning = true;
    gOverhead = 0;
    gStartTime = ProfilerNow();
}

void SectionProfiler::Stop() {
    gRunning = false;
    gTotalTime = static_cast<unsigned>(ProfilerNow() - gOverhead - gStartTime);
}

std::u16string SectionProfiler::GetReport() {
    return StrFormatW(u"Total Time: %u ms\n", gTotalTime);
}

} // namespace Ember
