#pragma once
// A log line for a fault that would otherwise repeat every frame or every time a damaged file is
// asked for again: the same line goes to the log once per run. Installing a log capture starts the
// record afresh, so that a capture sees the first occurrence of each line.
#include <string_view>

namespace Ember {

void LogLineOnce(std::string_view text);

} // namespace Ember
