/*
 * Defines the shared application strings. They are objects set up during static initialisation, so
 * static initialisers in other source files must not rely on their values.
 */
#include "framework/AppConstants.h"

namespace Ember {

const std::u16string gCompanyName = u"Morvale";
const std::u16string gVersionString = u"1.0";
std::u16string gProductName = u"Kaldora";
const std::string gDefaultPropertiesPath = "properties/default.xml";
const std::string gSettingsPropertiesPath = "properties/settings.xml";
const std::string gResourcesPropertiesPath = "properties/resources.xml";

const std::u16string gPrintableCharacters = [] {
    std::u16string s;
    for (char16_t c = 0x20; c <= 0x7E; ++c) s.push_back(c);
    return s;
}();

} // namespace Ember
