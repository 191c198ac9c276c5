#pragma once
// The clipboard as the edit fields use it. Text crosses the kit boundary as UTF-8, so any
// character a player types survives a copy and paste.
#include <string>
#include <string_view>

namespace Ember {
void SetClipboardText(std::u16string_view text);
std::u16string GetClipboardText();
} // namespace Ember
