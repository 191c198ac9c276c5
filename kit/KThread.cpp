/*
 * Runs one function at a time, joining the finished thread first because assigning over a joinable
 * std::thread terminates.
 */
#include "kit/KThread.h"

bool KThread::start(std::function<void()> fn) {
    if (!mFinished.load()) return false;
    wait();
    mFinished = false;
    mThread = std::thread([this, fn = std::move(fn)] {
        fn();
        mFinished = true;
    });
    return true;
}

void KThread::wait() {
    if (mThread.joinable()) mThread.join();
}
