#pragma once
// Programs started by a test of the real program: the game itself and the virtual X server. A
// run's standard output and error come back through a pipe, so the test waits for the lines it
// expects (with KALDORAN_LOG=all the game logs its level changes) and for the end of the
// output, which comes when the program ends. Every wait is bounded by a deadline on the test's
// own time limit, and waits on the pipe, never on a sleep.
#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace apptest {

using Clock = std::chrono::steady_clock;

class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds within) : mEnd(Clock::now() + within) {}
    bool Passed() const { return Clock::now() >= mEnd; }
    // Milliseconds left, at most `cap`, never negative.
    int Left(int cap) const;

private:
    Clock::time_point mEnd;
};

// The environment the game runs in: the search path and the sanitizers' settings of the test's
// own environment, nothing else of it, then the given variables.
std::vector<std::string> ProgramEnvironment(const std::vector<std::string>& variables);

class ProgramRun {
public:
    // Starts `argv[0]` (looked up on the search path when it has no "/"); its standard output
    // and error come to the test. extraFd, when not -1, is given to the program as file 3.
    ProgramRun(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               int extraFd = -1);
    // Kills a program still running, and waits for it.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool Started() const { return mPid > 0; }
    pid_t Pid() const { return mPid; }
    // Reads output until a line holds `text` (true), the output ends or the deadline passes.
    bool WaitForLine(const std::string& text, const Deadline& deadline);
    // Reads whatever output is ready within `ms` (at most until the deadline); false once the
    // output has ended.
    bool ReadFor(int ms, const Deadline& deadline);
    // Reads the output to its end and collects the program's exit; false when the deadline
    // passed first.
    bool WaitForExit(const Deadline& deadline);
    // Valid after WaitForExit: the exit status, or -1 when it ended on a signal.
    int ExitStatus() const { return mExitStatus; }
    void Signal(int signal);
    bool OutputEnded() const { return mFd < 0; }
    const std::string& Output() const { return mOutput; }
    bool HasLine(const std::string& text) const { return mOutput.find(text) != std::string::npos; }

private:
    bool ReadSome(int timeoutMs);

    pid_t mPid = -1;
    int mFd = -1;
    bool mReaped = false;
    int mExitStatus = -1;
    std::string mOutput;
    size_t mScanned = 0;
};

} // namespace apptest
