/*
 * The logging calls lead to Log, which decides whether a line is shown, writes it through Show and
 * hands it to the capture, all under gMutex. The once-only calls first look in a set and drop what
 * is already recorded there. Threads share this state, so the helpers that read it without
 * locking, ShowsEverything and Show, need a caller that holds gMutex.
 */
#include "framework/Log.h"
#include "framework/LogOnce.h"

#include "framework/StringUtil.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>

namespace Ember {

namespace {

std::mutex gMutex;
LogCapture gCapture;
std::FILE* gStream = nullptr;
std::optional<bool> gEverything;
std::set<std::string, std::less<>> gLoggedOnce;
std::set<std::string, std::less<>> gLoggedKeys;

// Setting bit 0x20 turns "E" (0x45) into "e" (0x65), so lowerWord must itself be lower case. A
// match may lie inside a longer word: "terror" contains "error".
bool ContainsWord(std::string_view text, std::string_view lowerWord) {
    if (text.size() < lowerWord.size()) return false;
    for (size_t i = 0; i + lowerWord.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < lowerWord.size() && (text[i + k] | 0x20) == lowerWord[k])
            ++k;
        if (k == lowerWord.size()) return true;
    }
    return false;
}

bool ShowsEverything() {
    if (!gEverything) {
        const char* setting = std::getenv("KALDORAN_LOG");
        gEverything = setting != nullptr && std::strcmp(setting, "all") == 0;
    }
    return *gEverything;
}

// One line on the stream, whatever line breaks the text carries: a reader of the stream (or a
// program that watches it) takes each logged line as one.
void Show(std::string_view text) {
    std::string line;
    line.reserve(text.size() + 1);
    for (char c : text)
        line.push_back(c == '\n' || c == '\r' || c == '\t' ? ' ' : c);
    // Blanks made from trailing line breaks go too: "a\nb\r\n" is written as "a b" and one
    // newline.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    line.push_back('\n');
    std::FILE* stream = gStream != nullptr ? gStream : stderr;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

void Log(LogLevel level, std::string_view text) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (level != LogLevel::Trace || ShowsEverything()) Show(text);
    // The capture gets the text with its line breaks, trace lines included. It runs with gMutex
    // held, so it must not log or call the setters below.
    if (gCapture) gCapture(std::string(text));
}

} // namespace

LogLevel LevelOfLine(std::string_view text) {
    // Tested before "warning", so a line holding both words is an Error.
    if (ContainsWord(text, "error")) return LogLevel::Error;
    if (ContainsWord(text, "warning")) return LogLevel::Warning;
    return LogLevel::Trace;
}

void LogLine(std::string_view text) {
    Log(LevelOfLine(text), text);
}

void LogLine(std::u16string_view text) {
    LogLine(WideToNarrow(text));
}

void LogWarning(std::string_view text) {
    Log(LogLevel::Warning, text);
}

void LogError(std::string_view text) {
    Log(LogLevel::Error, text);
}

void LogLineOnce(std::string_view text) {
    LogLineOnce(text, LevelOfLine(text));
}

void LogLineOnce(std::string_view text, LogLevel level) {
    {
        // Lookup and insertion share one lock, so two threads cannot both pass with the same text.
        // The block ends before Log, which takes the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(gMutex);
        if (gLoggedOnce.count(text) != 0) return;
        gLoggedOnce.emplace(text);
    }
    Log(level, text);
}

void LogLineOncePer(std::string_view key, std::string_view text, LogLevel level) {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (gLoggedKeys.count(key) != 0) return;
        gLoggedKeys.emplace(key);
    }
    Log(level, text);
}

LogCapture SetLogCapture(LogCapture capture) {
    std::lock_guard<std::mutex> lock(gMutex);
    gLoggedOnce.clear();
    gLoggedKeys.clear();
    // After the swap the parameter holds the former capture, which is what gets returned.
    std::swap(gCapture, capture);
    return capture;
}

std::FILE* SetLogStream(std::FILE* stream) {
    std::lock_guard<std::mutex> lock(gMutex);
    std::swap(gStream, stream);
    return stream;
}

bool SetLogEverything(bool all) {
    std::lock_guard<std::mutex> lock(gMutex);
    bool previous = ShowsEverything();
    gEverything = all;
    return previous;
}

void ReloadLogSetting() {
    std::lock_guard<std::mutex> lock(gMutex);
    gEverything.reset();
}

} // namespace Ember
