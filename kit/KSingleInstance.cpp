/*
 * Takes an exclusive flock on a lock file and keeps the descriptor open for as long as the lock is
 * wanted. Only a lock found taken makes acquire return false; other failures let the program run.
 */
#include "kit/KSingleInstance.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

KSingleInstance::~KSingleInstance() {
    release();
}

bool KSingleInstance::acquire(const std::string& name, const std::string& fallbackFolder) {
    release();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = (runtime && *runtime == '/') ? std::string(runtime) : fallbackFolder;
    if (folder.empty()) return true;
    if (folder.back() != '/') folder.push_back('/');
    // Only file-name characters of the name: it must not lead out of the folder.
    std::string safe;
    for (char c : name)
        safe.push_back((c == '/' || c == '\\' || c == '\0') ? '_' : c);
    if (safe.empty() || safe == "." || safe == "..") safe = "app";
    mPath = folder + safe + ".lock";
    mFd = ::open(mPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (mFd < 0) return true;
    if (::flock(mFd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may change errno.
        bool taken = errno == EWOULDBLOCK;
        ::close(mFd);
        mFd = -1;
        return !taken;
    }
    return true;
}

void KSingleInstance::release() {
    // Closing the only descriptor drops the lock; the file itself stays behind for the next start.
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
}
