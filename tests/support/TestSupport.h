#pragma once
// Helpers shared by the tests of every layer: a temporary folder made and removed by the test,
// a log capture, and a fake clock.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Whether this build runs under a sanitizer: their allocators do not run under an address-space
// limit, and forking their large shadow mappings is slow.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define KALDORAN_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KALDORAN_TEST_SANITIZED 1
#endif
#ifdef KALDORAN_TEST_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The game's data tree that this build generates (<build>/content), as the program finds it.
std::string ContentRoot();

// This run of the test program: the time it started (UTC) and its process id, as
// "20261216-203015-4711". Every screenshot and folder a test keeps for a person to look at
// carries it, so that two trees testing at once, or two shards of one program, never write into
// the same one, and the newest sorts last.
const std::string& RunMark();

// Where a test keeps a screenshot or a folder of them: `name` in the system's temporary folder
// with this run's mark before its extension ("kaldoran-toolbar.png" becomes
// "kaldoran-toolbar-<mark>.png", "kaldoran-demo-play" becomes "kaldoran-demo-play-<mark>").
// What earlier runs kept under the same name stays for an hour after they ended, then the next
// run that keeps one removes it.
std::filesystem::path RunOutputPath(const std::string& name);

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return mPath; }
    // path() + "/" + name
    std::string file(const std::string& name) const;
    // Writes a file (making its folders) and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string mPath;
};

// Collects every line handed to the log sink while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return mLines; }
    bool contains(const std::string& text) const;
    void clear() { mLines.clear(); }

private:
    std::vector<std::string> mLines;
};

// Replaces the kit's clock while it lives; sleeping advances it instead of waiting.
class FakeClock {
public:
    explicit FakeClock(uint64_t start = 1000);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;
    void advance(uint64_t ms);
    uint64_t now() const { return mNow; }
    // Runs after every advance, a sleep's too, with the milliseconds that passed: what else keeps
    // time (the sound) follows this clock instead of the wall clock. An empty one removes it.
    void setFollower(std::function<void(uint64_t)> follower) { mFollower = std::move(follower); }

private:
    uint64_t mNow;
    std::function<void(uint64_t)> mFollower;
};

// Sets an environment variable (removes it, for a null value) for the life of the object and
// restores it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ScopedEnv(const char* name, std::nullptr_t);
    ~ScopedEnv();

private:
    std::string mName;
    bool mHad;
    std::string mOld;
};

// A temporary home for a whole-game test: silent video and audio drivers, and the per-user data,
// cache and runtime folders inside `home`, all put back when it goes.
// Makes file permissions hold for the calling thread even when the tests run as root (as CI
// does): the rights that let root pass them are lowered while it lives, and raised again after.
class PermissionsEnforced {
public:
    PermissionsEnforced();
    ~PermissionsEnforced();
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

private:
    bool mLowered = false;
    uint32_t mSaved[6] = {};
};

struct HeadlessHome {
    TempDir home;
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    ScopedEnv data{"XDG_DATA_HOME", home.path() + "/data"};
    ScopedEnv cache{"XDG_CACHE_HOME", home.path() + "/cache"};
    ScopedEnv runtime{"XDG_RUNTIME_DIR", home.path()};
};

} // namespace testsupport
