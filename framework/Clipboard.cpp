/*
 * Passes text between UTF-16 callers and the kit's narrow-string clipboard, converting it on each
 * crossing.
 */
#include "framework/Clipboard.h"

#include "framework/StringUtil.h"
#include "kit/KClipboard.h"

namespace Ember {

void SetClipboardText(std::u16string_view text) { kit::SetClipboardText(WideToNarrow(text)); }
std::u16string GetClipboardText() { return NarrowToWide(kit::GetClipboardText()); }

} // namespace Ember
