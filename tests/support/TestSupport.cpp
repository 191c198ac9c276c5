#include "tests/support/TestSupport.h"

#include "framework/Log.h"
#include "kit/KFile.h"
#include "kit/KMiscTools.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

std::string ContentRoot() {
    return KALDORAN_CONTENT_ROOT;
}

TempDir::TempDir() {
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

std::string TempDir::file(const std::string& name) const { return mPath + "/" + name; }

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    std::string full = file(name);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << bytes;
    // While a hold lives the kit trusts that nothing but itself writes below the data root; a
    // fixture tells it.
    kit::InvalidateDirectoryCache();
    return full;
}

LogCapture::LogCapture() {
    Ember::SetLogCapture([this](const std::string& line) { mLines.push_back(line); });
}
LogCapture::~LogCapture() { Ember::SetLogCapture({}); }

bool LogCapture::contains(const std::string& text) const {
    for (const auto& l : mLines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

FakeClock::FakeClock(uint64_t start) : mNow(start) {
    kit::SetClockForTesting([this] { return mNow; }, [this](uint32_t ms) { mNow += ms; });
}
FakeClock::~FakeClock() { kit::SetClockForTesting({}, {}); }

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : mName(name) {
    const char* old = std::getenv(name);
    mHad = old != nullptr;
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
    if (mHad) ::setenv(mName.c_str(), mOld.c_str(), 1);
    else ::unsetenv(mName.c_str());
}

PermissionsEnforced::PermissionsEnforced() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2];
    if (::syscall(SYS_capget, &header, data) != 0) return;
    std::memcpy(mSaved, data, sizeof data);
    const uint32_t passes = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    if ((data[0].effective & passes) == 0) return;
    data[0].effective &= ~passes;
    mLowered = ::syscall(SYS_capset, &header, data) == 0;
}

PermissionsEnforced::~PermissionsEnforced() {
    if (!mLowered) return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2];
    std::memcpy(data, mSaved, sizeof data);
    ::syscall(SYS_capset, &header, data);
}

} // namespace testsupport
