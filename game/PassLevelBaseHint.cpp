/*
 * Reads the attributes shared by the three hint kinds; kind keeps its default until a derived
 * constructor sets it.
 */
#include "game/PassLevelBaseHint.h"

#include "game/GameUtil.h"
#include "game/XmlNode.h"

namespace Ember {

CPassLevelBaseHint::CPassLevelBaseHint(const CXmlNode& element)
    : level_xml(element.GetAttribute("level_xml")), name(element.GetAttribute("name")),
      enabled(TextToInt(element.GetAttribute("enabled", "1")) != 0) {}

} // namespace Ember
