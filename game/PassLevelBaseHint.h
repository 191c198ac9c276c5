#pragma once
// One step of the story that the walking board's hint button can point at: the level or
// close-up file its target lies in, the name under which the story erases it and whether the
// hint file lets it be chosen. The move, use and take hints derive from it; the hint lists own
// the records and delete them through the virtual destructor.
#include <string>

namespace Ember {

class CXmlNode;

enum PassLevelHintKind : int { kMoveHint = 0, kUseHint = 1, kTakeHint = 2 };

class CPassLevelBaseHint {
public:
    CPassLevelBaseHint() = default;
    // Reads "level_xml", "name" and "enabled" (an integer, on unless it is 0; on when absent).
    explicit CPassLevelBaseHint(const CXmlNode& element);
    virtual ~CPassLevelBaseHint() = default;

    const std::string& GetLevelXml() const { return level_xml; }
    const std::string& GetName() const { return name; }
    bool IsEnabled() const { return enabled; }
    PassLevelHintKind GetKind() const { return kind; }

    // Compared with PathsEqual, never as it stands.
    std::string level_xml;
    std::string name = "not_inited";
    PassLevelHintKind kind = kMoveHint;
    bool enabled = true;

protected:
    CPassLevelBaseHint(const CPassLevelBaseHint&) = default;
    CPassLevelBaseHint& operator=(const CPassLevelBaseHint&) = default;
};

} // namespace Ember
