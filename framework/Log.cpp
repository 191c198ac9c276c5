#include "framework/Log.h"
#include "framework/LogOnce.h"

#include "framework/StringUtil.h"

#include <mutex>
#include <set>

namespace Ember {

namespace {
std::mutex gMutex;
LogCapture gCapture;
std::set<std::string, std::less<>> gLoggedOnce;
} // namespace

void LogLine(std::string_view text) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gCapture) gCapture(std::string(text));
}

void LogLine(std::u16string_view text) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gCapture) gCapture(WideToNarrow(text));
}

void LogLineOnce(std::string_view text) {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (gLoggedOnce.count(text) != 0) return;
        gLoggedOnce.emplace(text);
    }
    LogLine(text);
}

LogCapture SetLogCapture(LogCapture capture) {
    std::lock_guard<std::mutex> lock(gMutex);
    gLoggedOnce.clear();
    std::swap(gCapture, capture);
    return capture;
}

} // namespace Ember
