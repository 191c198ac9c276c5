/*
 * Builds a take hint from XML on top of the shared attributes.
 */
#include "game/PassLevelTakeHint.h"

#include "game/GameUtil.h"
#include "game/TextLines.h"
#include "game/XmlNode.h"

namespace Ember {

CPassLevelTakeHint::CPassLevelTakeHint(const CXmlNode& element)
    : CPassLevelBaseHint(element), object_over_name(element.GetAttribute("object_over_name")) {
    kind = kTakeHint;
    SplitBySpaces(element.GetAttribute("object_name"), object_name);
    // Looked up by presence, so an absent attribute leaves the id at -1.
    if (const CXmlAttribute* text = element.FindAttribute("on_level_only_text"))
        on_level_only_text = TextToInt(text->value);
}

} // namespace Ember
