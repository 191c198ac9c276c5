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
// Once per key: the first line logged under a key goes to the log, later ones under it do not,
// whatever they say (so that one damaged file gives one line however many faults it holds).
void LogLineOncePer(std::string_view key, std::string_view text, LogLevel level);

} // namespace Ember
