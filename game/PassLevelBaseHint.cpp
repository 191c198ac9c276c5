#include "game/PassLevelBaseHint.h"

#include "game/GameUtil.h"
#include "game/XmlNode.h"

namespace Ember {

CPassLevelBaseHint::CPassLevelBaseHint(const CXmlNode& element)
    : mLevelXml(element.GetAttribute("level_xml")), mName(element.GetAttribute("name")),
      mEnabled(TextToInt(element.GetAttribute("enabled", "1")) != 0) {}

} // namespace Ember
