/*
 * Implements the helpers that give a test its own surroundings: folders, output names, log lines,
 * time, environment variables and file permissions. Most are objects that change something
 * process-wide in the constructor and undo it in the destructor, so their lifetime is the span of
 * the change. The output names work differently: each carries the mark of this run, and asking for
 * one first clears out old results of ended runs, which are recognised by the process id in their
 * mark.
 */
#include "tests/support/TestSupport.h"

#include "framework/Log.h"
#include "kit/KFile.h"
#include "kit/KMiscTools.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

std::string ContentRoot() {
    return KALDORAN_CONTENT_ROOT;
}

const std::string& RunMark() {
    // Made on the first call and then kept, so all outputs of one process share a mark even when
    // they are saved at different seconds.
    static const std::string mark = [] {
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        ::gmtime_r(&now, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
        return std::string(stamp) + "-" + std::to_string(::getpid());
    }();
    return mark;
}

namespace {

bool AllDigits(const std::string& text, size_t from, size_t count) {
    // A count of zero fails too, which turns down a mark that ends without a process id.
    if (from + count > text.size() || count == 0) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// The process id in an earlier run's output called `file`, when it is `stem`, a run mark and
// `extension`; 0 for any other name (another test's, whose stem merely starts the same way).
long RunOfOutput(const std::string& file, const std::string& stem, const std::string& extension) {
    const std::string prefix = stem + "-";
    // The length test comes first: it leaves at least one character for the mark and keeps the
    // prefix and extension from overlapping, which the substr below relies on.
    if (file.size() <= prefix.size() + extension.size() || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(file.size() - extension.size(), extension.size(), extension) != 0)
        return 0;
    const std::string mark = file.substr(prefix.size(), file.size() - prefix.size() - extension.size());
    // For "20261216-203015-4711" the digits sit at 0 to 7, 9 to 14 and from 16 on, giving 4711.
    // The checks run left to right, so the size is known to be at least 16 before 16 is subtracted
    // from it. At most nine digits keep the id within the range of stol and pid_t.
    if (!AllDigits(mark, 0, 8) || mark[8] != '-' || !AllDigits(mark, 9, 6) || mark[15] != '-' ||
        !AllDigits(mark, 16, mark.size() - 16) || mark.size() > 16 + 9)
        return 0;
    return std::stol(mark.substr(16));
}

// Removes what ended runs kept under the same name and left untouched for an hour: long enough
// for a person to look at a run's screenshots, short enough that repeated runs do not fill the
// temporary folder.
void RemoveOldOutputs(const std::filesystem::path& folder, const std::string& stem,
                      const std::string& extension) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const long pid = RunOfOutput(it->path().filename().string(), stem, extension);
        // Zero must not reach kill, where it would mean this process's own group.
        if (pid <= 0 || pid == ::getpid()) continue;
        // A run still going (under any user) keeps its output.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;
        // Errors of a single entry have their own variables, because the loop stops as soon as ec
        // is set.
        std::error_code timeError;
        const auto written = fs::last_write_time(it->path(), timeError);
        if (timeError || now - written < std::chrono::hours(1)) continue;
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);
    }
}

} // namespace

std::filesystem::path RunOutputPath(const std::string& name) {
    const std::filesystem::path given(name);
    const std::string stem = given.stem().string();
    const std::string extension = given.extension().string();
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    static std::mutex mutex;
    static std::set<std::string> tidied;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The insert succeeds only for a name not seen before, so the folder is searched once per
        // name in a process. The lock is held during the search, so a second thread waits for it
        // to finish.
        if (tidied.insert(name).second) RemoveOldOutputs(folder, stem, extension);
    }
    return folder / (stem + "-" + RunMark() + extension);
}

TempDir::TempDir() {
    // mkdtemp writes the final name over the X's, so it needs a string of its own to change.
    std::string tmpl = (std::filesystem::temp_directory_path() / "kaldoran-test-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    mPath = made ? made : tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave read-only folders behind; give the rights back before removing.
    for (auto it = std::filesystem::recursive_directory_iterator(mPath, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(mPath, ec);
}

std::string TempDir::file(const std::string& name) const {
    return mPath + "/" + name;
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    std::string full = file(name);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the cache is dropped.
    std::ofstream(full, std::ios::binary) << bytes;
    // While a hold lives the kit trusts that nothing but itself writes below the data root; a
    // fixture tells it.
    kit::InvalidateDirectoryCache();
    return full;
}

LogCapture::LogCapture() {
    Ember::SetLogCapture([this](const std::string& line) { mLines.push_back(line); });
}
// Sets an empty capture rather than an earlier one, so captures do not nest.
LogCapture::~LogCapture() {
    Ember::SetLogCapture({});
}

// Looks within single lines; a text that runs over two of them is not found.
bool LogCapture::contains(const std::string& text) const {
    for (const auto& l : mLines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

FakeClock::FakeClock(uint64_t start) : mNow(start) {
    // A sleep goes through advance, so the follower hears of it as well.
    kit::SetClockForTesting([this] { return mNow; }, [this](uint32_t ms) { advance(ms); });
}
void FakeClock::advance(uint64_t ms) {
    // The time moves first, so a follower that asks for now() gets the new time.
    mNow += ms;
    if (mFollower) mFollower(ms);
}
FakeClock::~FakeClock() {
    kit::SetClockForTesting({}, {});
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : mName(name) {
    const char* old = std::getenv(name);
    // Kept apart from the value, since a variable set to an empty string must not come back as
    // unset.
    mHad = old != nullptr;
    // Copied before the change below, after which the pointer from getenv may no longer hold the
    // old value.
    if (old) mOld = old;
    ::setenv(name, value.c_str(), 1);
}

ScopedEnv::ScopedEnv(const char* name, std::nullptr_t) : mName(name) {
    const char* old = std::getenv(name);
    mHad = old != nullptr;
    if (old) mOld = old;
    ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (mHad)
        ::setenv(mName.c_str(), mOld.c_str(), 1);
    else
        ::unsetenv(mName.c_str());
}

PermissionsEnforced::PermissionsEnforced() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface fills two structs of 32 bits each; the three rights lowered here
    // are all in the first.
    __user_cap_data_struct data[2];
    if (::syscall(SYS_capget, &header, data) != 0) return;
    std::memcpy(mSaved, data, sizeof data);
    const uint32_t passes = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    if ((data[0].effective & passes) == 0) return;
    // Only the effective set is cleared. The permitted set keeps the rights, which is what lets
    // the destructor raise them again.
    data[0].effective &= ~passes;
    mLowered = ::syscall(SYS_capset, &header, data) == 0;
}

// The system call acts on the calling thread, so the object must be destroyed on the thread that
// made it.
PermissionsEnforced::~PermissionsEnforced() {
    if (!mLowered) return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2];
    std::memcpy(data, mSaved, sizeof data);
    ::syscall(SYS_capset, &header, data);
}

} // namespace testsupport
