/*
 * Spawns a program with its output on a pipe and gathers that output in one growing string. Both
 * waits and ReadFor go through ReadSome, which polls once, appends what arrived and closes the
 * pipe at its end; mFd below zero then marks the end of output for the rest. WaitForExit collects
 * the process only after that point, and mReaped keeps later calls away from its pid.
 */
#include "tests/app/ProgramRun.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace apptest {

// With 50 ms left and a cap of 200 this gives 50; once the time has passed it gives 0, which makes
// poll return at once instead of blocking forever as a negative timeout would.
int Deadline::Left(int cap) const {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(mEnd - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, cap));
}

std::vector<std::string> ProgramEnvironment(const std::vector<std::string>& variables) {
    std::vector<std::string> environment;
    for (const char* name : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        const std::string prefix = std::string(name) + "=";
        // A variable the caller gives wins over the inherited one, so no name is listed twice.
        const bool given = std::any_of(variables.begin(), variables.end(),
                                       [&](const std::string& v) { return v.rfind(prefix, 0) == 0; });
        if (const char* value = std::getenv(name); value && !given) environment.push_back(prefix + value);
    }
    environment.insert(environment.end(), variables.begin(), variables.end());
    return environment;
}

ProgramRun::ProgramRun(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                       int extraFd) {
    int out[2];
    // Close-on-exec keeps the pipe's own descriptors out of spawned programs; the copies made on 1
    // and 2 stay open. On failure mPid stays -1 and Started is false.
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
    std::vector<char*> args, env;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : environment)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    pid_t pid = -1;
    int failed = argv[0].find('/') == std::string::npos
                     ? ::posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), env.data())
                     : ::posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), env.data());
    // The write end is closed here too, since read reports no end of output while this process
    // holds it.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (failed != 0) {
        ::close(out[0]);
        return;
    }
    mPid = pid;
    mFd = out[0];
}

ProgramRun::~ProgramRun() {
    if (mPid > 0 && !mReaped) {
        ::kill(mPid, SIGKILL);
        ::waitpid(mPid, nullptr, 0);
    }
    if (mFd >= 0) ::close(mFd);
}

bool ProgramRun::ReadSome(int timeoutMs) {
    if (mFd < 0) return false;
    pollfd p{mFd, POLLIN, 0};
    int ready = ::poll(&p, 1, timeoutMs);
    // A timeout counts as still open, so callers must check their deadline themselves.
    if (ready <= 0) return true;
    char buffer[4096];
    ssize_t n = ::read(mFd, buffer, sizeof buffer);
    if (n > 0) {
        mOutput.append(buffer, static_cast<size_t>(n));
        return true;
    }
    if (n < 0 && errno == EINTR) return true;
    ::close(mFd);
    mFd = -1;
    return false;
}

bool ProgramRun::WaitForLine(const std::string& text, const Deadline& deadline) {
    while (true) {
        size_t at = mOutput.find(text, mScanned);
        if (at != std::string::npos) {
            size_t end = mOutput.find('\n', at);
            // The next wait starts after this line: once "a" is found in "a\nb\n", mScanned is 2.
            mScanned = end == std::string::npos ? mOutput.size() : end + 1;
            return true;
        }
        if (deadline.Passed() || !ReadSome(deadline.Left(200)))
            return mOutput.find(text, mScanned) != std::string::npos;
    }
}

bool ProgramRun::ReadFor(int ms, const Deadline& deadline) {
    Deadline slice{std::chrono::milliseconds(ms)};
    while (!slice.Passed() && !deadline.Passed())
        if (!ReadSome(std::min(slice.Left(ms), deadline.Left(ms)))) return false;
    return mFd >= 0;
}

bool ProgramRun::WaitForExit(const Deadline& deadline) {
    if (mPid <= 0) return false;
    // Reading to the end also keeps a program from blocking on a full pipe before it can exit.
    while (mFd >= 0) {
        if (deadline.Passed()) return false;
        ReadSome(deadline.Left(200));
    }
    if (!mReaped) {
        // The output has ended, so the program is ending: its exit follows at once.
        int status = 0;
        if (::waitpid(mPid, &status, 0) != mPid) return false;
        mReaped = true;
        mExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return true;
}

void ProgramRun::Signal(int signal) {
    // Once collected, the pid may belong to another process, so it gets no signal.
    if (mPid > 0 && !mReaped) ::kill(mPid, signal);
}

} // namespace apptest
