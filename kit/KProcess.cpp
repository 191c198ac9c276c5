/*
 * Starts other programs through posix_spawnp, either leaving them to run or collecting their
 * standard output over a pipe. Both entry points refuse an empty list, take the first string as
 * the program to look up, and pass the strings on as the null-terminated pointer array that the
 * call wants.
 */
#include "kit/KProcess.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kit {

namespace {

// The pointers lead into argv's own strings, so argv must stay alive and unchanged until the spawn
// has returned.
std::vector<char*> ArgumentPointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& a : argv)
        pointers.push_back(const_cast<char*>(a.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

bool StartProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args = ArgumentPointers(argv);
    pid_t child = 0;
    if (posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Not waited for: it is collected here only when it has ended already; the rest are the
    // system's once the game exits.
    waitpid(child, nullptr, WNOHANG);
    return true;
}

bool RunProgramForOutput(const std::vector<std::string>& argv, std::string& output) {
    output.clear();
    if (argv.empty()) return false;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order they are added, so the write end is duplicated before the
    // originals are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> args = ArgumentPointers(argv);
    pid_t child = 0;
    const int started = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // read reports the end only once no write end is open; with this copy left open, the loop
    // below would never finish.
    close(pipeEnds[1]);
    if (started != 0) {
        close(pipeEnds[0]);
        return false;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n > 0) {
            output.append(buffer, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained, because a child blocked on a full pipe would never
    // exit.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace kit
