/*
 * Supplies the clock, sleeping, message boxes and per-user folders from the system, unless a
 * replacement hook is installed. The hooks are globals guarded by one mutex, and an empty hook
 * means the real service. Folder lookups go from an environment variable to the home folder and
 * then to the user database, accepting only absolute paths and passing an empty string up when
 * nothing fits.
 */
#include "kit/KMiscTools.h"

#include <SDL.h>

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace kit {

namespace {

std::mutex gHookMutex;
std::function<uint64_t()> gNowHook;
std::function<void(uint32_t)> gSleepHook;
MessageBoxHandler gMessageBoxHandler;
std::function<std::string()> gHomeLookupHook;

std::string WithSlash(std::string path) {
    // An empty path stays empty: it means "no folder", and a slash would turn it into the root.
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

std::string UserDatabaseHome() {
    {
        std::lock_guard<std::mutex> lock(gHookMutex);
        if (gHomeLookupHook) return gHomeLookupHook();
    }
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system sets no limit, so a starting size is chosen here.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry;
    passwd* found = nullptr;
    // ERANGE means the entry did not fit, so the buffer doubles and the lookup repeats until it
    // reaches 1 MiB: from 16384 that is at most six doublings.
    while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir) return {};
    // pw_dir points into the local buffer; the returned string copies it before the buffer goes.
    return found->pw_dir;
}

// A relative home would put the user's files below whatever folder the program was started in.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return home;
    std::string fromDatabase = UserDatabaseHome();
    if (!fromDatabase.empty() && fromDatabase[0] == '/') return fromDatabase;
    return {};
}

std::string EnvFolder(const char* var, const char* homeRelative) {
    const char* v = std::getenv(var);
    // A relative or empty value counts as unset. "/data" gives "/data/"; without the variable, a
    // home of "/home/me" and ".cache" give "/home/me/.cache/".
    if (v && *v == '/') return WithSlash(v);
    std::string home = HomeFolder();
    if (home.empty()) return {};
    return WithSlash(home + "/" + homeRelative);
}

} // namespace

uint64_t GetMilliseconds() {
    {
        std::lock_guard<std::mutex> lock(gHookMutex);
        // The hook runs while the mutex is held, so it must not call anything here that takes the
        // same mutex.
        if (gNowHook) return gNowHook();
    }
    using namespace std::chrono;
    // Set once, on the first call that reaches the real clock, so the count starts near 0 there
    // and not at program start.
    static const auto start = steady_clock::now();
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

void Sleep(uint32_t ms) {
    std::function<void(uint32_t)> hook;
    {
        std::lock_guard<std::mutex> lock(gHookMutex);
        // Copied so that the call happens after unlocking: a long sleep does not block other
        // threads, and the hook may use the clock or replace hooks itself.
        hook = gSleepHook;
    }
    if (hook) {
        hook(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetClockForTesting(std::function<uint64_t()> now, std::function<void(uint32_t)> sleep) {
    std::lock_guard<std::mutex> lock(gHookMutex);
    gNowHook = std::move(now);
    gSleepHook = std::move(sleep);
}

void ShowMessageBox(const std::string& caption, const std::string& text) {
    MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> lock(gHookMutex);
        handler = gMessageBoxHandler;
    }
    if (handler) {
        handler(caption, text);
        return;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // No driver means SDL video is not running, and the dummy and offscreen drivers have no screen
    // on which a user could see or close a box.
    bool headless = !driver || SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0;
    if (headless || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(),
                                             nullptr) != 0) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard<std::mutex> lock(gHookMutex);
    // After the swap the parameter holds the previous handler, which the caller can install again
    // later.
    std::swap(gMessageBoxHandler, handler);
    return handler;
}

std::string UserDataHome() { return EnvFolder("XDG_DATA_HOME", ".local/share"); }
std::string UserCacheHome() { return EnvFolder("XDG_CACHE_HOME", ".cache"); }

std::string UserRuntimeDir() {
    const char* v = std::getenv("XDG_RUNTIME_DIR");
    if (v && *v == '/') return WithSlash(v);
    // There is no home-relative default for this folder; the data home already ends in a slash or
    // is empty.
    return UserDataHome();
}

void SetUserDatabaseHomeForTesting(std::function<std::string()> lookup) {
    std::lock_guard<std::mutex> lock(gHookMutex);
    gHomeLookupHook = std::move(lookup);
}

std::string SystemFontsFolder() { return "/usr/share/fonts/truetype/"; }

} // namespace kit
