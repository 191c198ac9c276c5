#pragma once
// The kit's re-entrant lock: the same thread may take it again; every take needs its release.
#include <mutex>

class KLock {
public:
    void acquire() { mMutex.lock(); }
    // Takes the lock only when no other thread holds it.
    bool tryAcquire() { return mMutex.try_lock(); }
    void release() { mMutex.unlock(); }

private:
    std::recursive_mutex mMutex;
};

// Holds a KLock for the life of a scope.
class KLockGuard {
public:
    explicit KLockGuard(KLock& lock) : mLock(lock) { mLock.acquire(); }
    ~KLockGuard() { mLock.release(); }
    KLockGuard(const KLockGuard&) = delete;
    KLockGuard& operator=(const KLockGuard&) = delete;

private:
    KLock& mLock;
};
