/*
 * Builds a use hint from XML on top of the shared attributes.
 */
#include "game/PassLevelUseHint.h"

#include "game/TextLines.h"
#include "game/XmlNode.h"

namespace Ember {

CPassLevelUseHint::CPassLevelUseHint(const CXmlNode& element)
    : CPassLevelBaseHint(element), transfert_zone_name(element.GetAttribute("transfert_zone_name")) {
    kind = kUseHint;
    SplitBySpaces(element.GetAttribute("item_name"), item_name);
    // With several names the choice stays empty here.
    if (item_name.size() == 1) chosenItem = item_name.front();
}

} // namespace Ember
