// Feeds arbitrary bytes to the XML tree's parser and reads the result as a player's profile,
// the way profiles.xml and every game file reach the program.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/ProfileManager.h"
#include "game/XmlNode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<Ember::CXmlNode> root = Ember::CXmlNode::Parse(bytes);
    if (!root) return 0;
    for (unsigned i = 0; i < root->GetChildCount(); ++i) {
        Ember::CUserProfile user(nullptr, u"");
        user.Read(*root->ChildAt(static_cast<int>(i)));
        Ember::CXmlNode out("user");
        user.Write(out);
    }
    Ember::CXmlNode::Parse(Ember::CXmlNode::Print(root.get()));
    return 0;
}
