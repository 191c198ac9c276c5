#pragma once
// A log line for a fault that would otherwise repeat every frame or every time a damaged file is
// asked for again: the same line goes to the log once per run. Installing a log capture starts the
// record afresh, so that a capture sees the first occurrence of each line.
#include "framework/Log.h"

#include <string_view>

namespace Ember {

// At the level its words tell, as LogLine; or at the level given.
void LogLineOnce(std::string_view text);
void LogLineOnce(std::string_view text, LogLevel level);

} // namespace Ember
