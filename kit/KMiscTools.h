#pragma once
// The kit's small platform services: the millisecond clock, sleeping, the message box and the
// per-user folders.
#include <cstdint>
#include <functional>
#include <string>

namespace kit {

// Monotonic milliseconds since an arbitrary start.
uint64_t GetMilliseconds();
void Sleep(uint32_t ms);

// Tests replace the clock (and what sleeping does) so that nothing waits on the wall clock.
// Passing empty functions restores the real ones.
void SetClockForTesting(std::function<uint64_t()> now, std::function<void(uint32_t)> sleep);

// Shows a message box; with no display (or when SDL cannot show one) the text goes to standard
// error. Tests install their own handler; SetMessageBoxHandler returns the one it replaces.
using MessageBoxHandler = std::function<void(const std::string& caption, const std::string& text)>;
void ShowMessageBox(const std::string& caption, const std::string& text);
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The base folders of the XDG layout, each ending in "/": $XDG_DATA_HOME (else ~/.local/share),
// $XDG_CACHE_HOME (else ~/.cache), $XDG_RUNTIME_DIR (else the data home). The home folder "~" is
// $HOME, else the user database's entry for this user. Empty when none of them names a folder.
std::string UserDataHome();
std::string UserCacheHome();
std::string UserRuntimeDir();

// Tests replace the user-database lookup of the home folder; an empty function restores it.
void SetUserDatabaseHomeForTesting(std::function<std::string()> lookup);

// The system's TrueType folder, ending in "/".
std::string SystemFontsFolder();

} // namespace kit
