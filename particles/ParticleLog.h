#pragma once
// The particle library's log sink. The library reports what it clamps or skips while reading a
// particle file (with file and line) and what it cannot place in an atlas; nothing is written
// until the program installs a sink, which is how the bridge joins it to the program's log.
#include <functional>
#include <string>

namespace particles {

using LogSink = std::function<void(const std::string& line)>;

// Installs a sink (empty to remove it); returns the one it replaces.
LogSink SetLogSink(LogSink sink);
void LogLine(const std::string& line);

} // namespace particles
