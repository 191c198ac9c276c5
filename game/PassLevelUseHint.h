#pragma once
// A hint that points at an inventory item and the zone to use it on (element "use"). Any of
// several items may serve; the one the player holds is chosen when the path is built.
#include <vector>

#include "game/PassLevelBaseHint.h"

namespace Ember {

class CPassLevelUseHint : public CPassLevelBaseHint {
public:
    CPassLevelUseHint() { kind = kUseHint; }
    // Adds "item_name" (names separated by blanks) and "transfert_zone_name"; a single item
    // name is chosen at once.
    explicit CPassLevelUseHint(const CXmlNode& element);
    ~CPassLevelUseHint() override = default;
    CPassLevelUseHint(const CPassLevelUseHint&) = default;
    CPassLevelUseHint& operator=(const CPassLevelUseHint&) = default;

    std::vector<std::string> item_name;
    // Empty until an item is chosen; stays empty when the player holds none of them.
    std::string chosenItem;
    std::string transfert_zone_name;
};

} // namespace Ember
