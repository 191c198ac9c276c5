#pragma once
// A hint that points at a zone to go through (element "move"). The hint controller also makes
// one of its own, the walk hint toward a level that is not on screen.
#include "game/PassLevelBaseHint.h"

namespace Ember {

class CPassLevelMoveHint : public CPassLevelBaseHint {
public:
    CPassLevelMoveHint() { kind = kMoveHint; }
    // Adds "transfert_zone_name" to the base attributes.
    explicit CPassLevelMoveHint(const CXmlNode& element);
    ~CPassLevelMoveHint() override = default;
    CPassLevelMoveHint(const CPassLevelMoveHint&) = default;
    CPassLevelMoveHint& operator=(const CPassLevelMoveHint&) = default;

    std::string transfert_zone_name;
};

} // namespace Ember
