#pragma once
// A pass-level hint as the hint lists hold it: the level it belongs to, its name and whether it
// is enabled. The scenes derive the take, use and move hints from it; the hint lists own the
// hints and delete them through the virtual destructor.
#include <string>

namespace Ember {

class CXmlNode;

class CPassLevelBaseHint {
public:
    // Reads "level_xml", "name" and "enabled" (an integer, on unless it is 0; on when absent).
    explicit CPassLevelBaseHint(const CXmlNode& element);
    virtual ~CPassLevelBaseHint() = default;

    const std::string& GetLevelXml() const { return mLevelXml; }
    const std::string& GetName() const { return mName; }
    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }

protected:
    std::string mLevelXml;
    std::string mName;
    bool mEnabled = true;
};

} // namespace Ember
