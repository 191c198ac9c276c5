#pragma once
// Starting another program directly, never through a shell: the arguments reach it as they are,
// so nothing in them is ever read as a command.
#include <string>
#include <vector>

namespace kit {

// Starts the program (looked up on PATH) with the arguments and does not wait for it; false when
// it could not be started.
bool StartProgram(const std::vector<std::string>& argv);

// Starts the program, waits for it and gives what it wrote to its standard output; false when it
// could not be started or did not end with status 0.
bool RunProgramForOutput(const std::vector<std::string>& argv, std::string& output);

} // namespace kit
