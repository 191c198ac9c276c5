#pragma once
// Where the running program file lies, for finding what was installed or built beside it. Read
// from the system, never from the process's current folder.
#include <string>

namespace kit {

// The absolute folder of the program file, without a trailing "/"; empty when the system does not
// tell it.
std::string GetProgramFolder();

} // namespace kit
