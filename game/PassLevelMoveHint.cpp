/*
 * Builds a move hint from XML, the base constructor reading the shared attributes first.
 */
#include "game/PassLevelMoveHint.h"

#include "game/XmlNode.h"

namespace Ember {

CPassLevelMoveHint::CPassLevelMoveHint(const CXmlNode& element)
    : CPassLevelBaseHint(element), transfert_zone_name(element.GetAttribute("transfert_zone_name")) {
    kind = kMoveHint;
}

} // namespace Ember
