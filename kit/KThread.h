#pragma once
// The kit's thread wrapper: runs one function on a new thread; the owner waits for its end.
#include <atomic>
#include <functional>
#include <thread>

class KThread {
public:
    KThread() = default;
    ~KThread() { wait(); }
    KThread(const KThread&) = delete;
    KThread& operator=(const KThread&) = delete;

    // Starts the function; false when a thread of this object is still running.
    bool start(std::function<void()> fn);
    // True once the function has returned (or when nothing was started).
    bool isFinished() const { return mFinished.load(); }
    // Waits for the function to return.
    void wait();

private:
    std::thread mThread;
    std::atomic<bool> mFinished{true};
};
