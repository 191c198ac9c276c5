#pragma once
// The system clipboard as UTF-8 text. Without a video device (headless runs) the text is kept
// inside the process, so edit fields still copy and paste.
#include <string>

namespace kit {
void SetClipboardText(const std::string& utf8);
std::string GetClipboardText();
} // namespace kit
