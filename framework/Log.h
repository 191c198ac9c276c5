#pragma once
// The program's one log sink. Every warning, error and trace line is formatted and handed here.
// Warnings and errors are also written to standard error, one line each as logged (line breaks
// inside a line become blanks); trace lines stay quiet unless the environment variable
// KALDORAN_LOG is "all". Tests install a capture to see every line.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace Ember {

enum class LogLevel { Trace, Warning, Error };

// A line whose level its own words tell: one that says "error" is an error, one that says
// "warning" a warning (any letter case), anything else a trace line.
void LogLine(std::string_view text);
void LogLine(std::u16string_view text);
// For lines that are failures without saying so in their words.
void LogWarning(std::string_view text);
void LogError(std::string_view text);

LogLevel LevelOfLine(std::string_view text);

// Installs a capture (empty to remove it); returns the one it replaces.
using LogCapture = std::function<void(const std::string& line)>;
LogCapture SetLogCapture(LogCapture capture);

// Where shown lines go (standard error by default), and whether every line is shown; the
// latter is read from KALDORAN_LOG on the first line logged. Both return what they replace.
std::FILE* SetLogStream(std::FILE* stream);
bool SetLogEverything(bool all);
// Forgets whether every line is shown, so that the next line reads KALDORAN_LOG again.
void ReloadLogSetting();

} // namespace Ember
