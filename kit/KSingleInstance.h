#pragma once
// Keeps a second copy of the program from running: the first holds an exclusive lock on a file
// named after the application in the user's runtime folder ($XDG_RUNTIME_DIR, else the folder
// the program gives); a second start finds the lock taken. The lock goes with the process, so a
// crashed copy never blocks the next start.
#include <string>

class KSingleInstance {
public:
    KSingleInstance() = default;
    ~KSingleInstance();
    KSingleInstance(const KSingleInstance&) = delete;
    KSingleInstance& operator=(const KSingleInstance&) = delete;

    // True when this is the only running copy of `name` (or when no lock file can be made, so
    // that a read-only system never keeps the program from starting); false when another copy
    // holds the lock.
    bool acquire(const std::string& name, const std::string& fallbackFolder);
    void release();
    // The lock file's path once acquire ran.
    const std::string& path() const { return mPath; }

private:
    int mFd = -1;
    std::string mPath;
};
