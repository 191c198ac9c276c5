#pragma once
// The program's one log sink. Every warning, error and trace line is formatted and handed to
// LogLine, which writes nothing; tests install a capture to see the lines.
#include <functional>
#include <string>
#include <string_view>

namespace Ember {

void LogLine(std::string_view text);
void LogLine(std::u16string_view text);

// Installs a capture (empty to remove it); returns the one it replaces.
using LogCapture = std::function<void(const std::string& line)>;
LogCapture SetLogCapture(LogCapture capture);

} // namespace Ember
