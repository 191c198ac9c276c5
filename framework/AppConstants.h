#pragma once
// The application constants shared by every module, one value each.
#include <string>

namespace Ember {

extern const std::u16string gCompanyName;     // "Morvale"
extern const std::u16string gVersionString;   // "1.0"
// "Kaldora" at start; the game application sets "Kaldoran" before the per-user folder is first
// worked out (the folder is cached on first use).
extern std::u16string gProductName;
extern const std::string gDefaultPropertiesPath;
extern const std::string gSettingsPropertiesPath;
extern const std::string gResourcesPropertiesPath;
// The 95 printable ASCII characters, space to tilde, in code order.
extern const std::u16string gPrintableCharacters;

} // namespace Ember
