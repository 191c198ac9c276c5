#pragma once
// The process's last word: when the program meets an unhandled exception or a fatal signal, the
// kit calls the registered callback with what it knows, then ends the process with a non-zero
// status.
#include <string>
#include <utility>
#include <vector>

struct KCrashInfo {
    bool isAssert = false;
    unsigned code = 0;       // the signal number, 0 for an exception
    std::string description; // what happened
    std::string file;        // where, when known
    int line = 0;
    // Stack frames as (function, module).
    std::vector<std::pair<std::string, std::string>> frames;
};

namespace kit {

using CrashCallback = void (*)(const KCrashInfo& info);
// Installs the handlers on first use; a null callback leaves only the exit.
void SetCrashCallback(CrashCallback callback);
// The status the process ends with after a crash.
constexpr int kCrashExitStatus = 3;

} // namespace kit
