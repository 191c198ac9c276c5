/*
 * Turns a fatal signal or an uncaught exception into one KCrashInfo, adds a backtrace, hands it to
 * the registered callback and exits. OnSignal and OnTerminate fill in what they know and both end
 * in Report, which does not return. The callback runs on the crashing thread, inside the signal
 * handler when a signal started it.
 */
#include "kit/KCrash.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include <execinfo.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KALDORAN_HAS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALDORAN_HAS_SANITIZER 1
#endif
#endif

namespace {

std::atomic<kit::CrashCallback> gCallback{nullptr};
std::atomic<bool> gInstalled{false};
std::atomic<bool> gCrashing{false};

void Report(KCrashInfo& info) {
    // A crash inside the report ends the process at once.
    if (gCrashing.exchange(true)) _exit(kit::kCrashExitStatus);
    void* addresses[64];
    int n = backtrace(addresses, 64);
    char** symbols = backtrace_symbols(addresses, n);
    for (int i = 0; i < n; ++i) {
        std::string text = symbols ? symbols[i] : "?";
        std::string module = text, function = text;
        // For "prog(main+0x1d) [0x55]" the module is "prog" and the function "main+0x1d"; a text
        // without a parenthesis fills both.
        auto open = text.find('(');
        if (open != std::string::npos) {
            module = text.substr(0, open);
            auto close = text.find(')', open);
            function =
                text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        }
        info.frames.emplace_back(function, module);
    }
    std::free(symbols);
    if (auto cb = gCallback.load()) cb(info);
    // _exit skips static destructors and atexit handlers, which could trip over the broken state.
    _exit(kit::kCrashExitStatus);
}

#ifndef KALDORAN_HAS_SANITIZER
void OnSignal(int sig) {
    KCrashInfo info;
    info.code = static_cast<unsigned>(sig);
    info.description = sig == SIGSEGV  ? "segmentation fault"
                       : sig == SIGBUS ? "bus error"
                       : sig == SIGFPE ? "arithmetic error"
                       : sig == SIGILL ? "illegal instruction"
                                       : "abort";
    Report(info);
}
#endif

void OnTerminate() {
    KCrashInfo info;
    info.description = "unhandled exception";
    // Terminate can also be called with no exception in flight; then the plain description stays,
    // as it does for types outside std::exception.
    if (auto e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            info.description = std::string("unhandled exception: ") + ex.what();
        } catch (...) {
        }
    }
    Report(info);
}

} // namespace

namespace kit {

void SetCrashCallback(CrashCallback callback) {
    gCallback.store(callback);
    // Later calls stop here, having only swapped the callback.
    if (gInstalled.exchange(true)) return;
    std::set_terminate(OnTerminate);
#ifndef KALDORAN_HAS_SANITIZER
    // The sanitizers report these signals themselves, with more to say.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(sig, OnSignal);
#endif
}

} // namespace kit
