#pragma once
// A hint that points at scene objects to take (element "take"). It may name a game text to show
// instead when its target is on screen, and an object that covers the targets: while that one
// is closed it is shown instead of them.
#include <vector>

#include "game/PassLevelBaseHint.h"

namespace Ember {

class CPassLevelTakeHint : public CPassLevelBaseHint {
public:
    CPassLevelTakeHint() { kind = kTakeHint; }
    // Adds "object_name" (names separated by blanks), "on_level_only_text" and
    // "object_over_name".
    explicit CPassLevelTakeHint(const CXmlNode& element);
    ~CPassLevelTakeHint() override = default;
    CPassLevelTakeHint(const CPassLevelTakeHint&) = default;
    CPassLevelTakeHint& operator=(const CPassLevelTakeHint&) = default;

    std::vector<std::string> object_name;
    // A game text id; -1 for none.
    int on_level_only_text = -1;
    // Empty for none.
    std::string object_over_name;
};

} // namespace Ember
