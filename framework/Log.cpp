#include "framework/Log.h"

#include "framework/StringUtil.h"

#include <mutex>

namespace Ember {

namespace {
std::mutex gMutex;
LogCapture gCapture;
} // namespace

void LogLine(std::string_view text) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gCapture) gCapture(std::string(text));
}

void LogLine(std::u16string_view text) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gCapture) gCapture(WideToNarrow(text));
}

LogCapture SetLogCapture(LogCapture capture) {
    std::lock_guard<std::mutex> lock(gMutex);
    std::swap(gCapture, capture);
    return capture;
}

} // namespace Ember
