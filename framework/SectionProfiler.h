#pragma once
// The developer's stopwatch behind the second debug key: started and stopped by hand, it reports
// the application time between the two.
#include <string>

namespace Ember {

class SectionProfiler {
public:
    static bool IsRunning();
    static void Start();
    static void Stop();
    // "Total Time: <ms> ms\n"
    static std::u16string GetReport();
};

} // namespace Ember
