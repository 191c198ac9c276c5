#pragma once
// Small builders for the level files of the demo tree: elements with attributes, a root with the
// XML declaration, and the object lists that boards and close-ups read.
#include "tools/content/ContentTree.h"

#include <string>
#include <vector>

namespace contentgen {

struct Attr {
    std::string name;
    std::string value;
};

inline std::string Element(const std::string& name, const std::vector<Attr>& attrs,
                           const std::string& children = {}, int indent = 1) {
    std::string pad(static_cast<size_t>(indent) * 4, ' ');
    std::string x = pad + "<" + name;
    for (const Attr& a : attrs)
        x += " " + a.name + "=\"" + a.value + "\"";
    if (children.empty()) return x + " />\n";
    return x + ">\n" + children + pad + "</" + name + ">\n";
}

inline std::string Root(const std::string& name, const std::vector<Attr>& attrs,
                        const std::string& children = {}) {
    return XmlDeclaration() + Element(name, attrs, children, 0);
}

// One scene object: its image, the top-left corner and the render layer.
struct Object {
    std::string image;
    int x, y;
    int renderQueue;
    std::vector<Attr> extra = {};
};

// The "Object" elements, as an object list holds them or a level file that is its own list.
inline std::string ObjectElements(const std::vector<Object>& objects) {
    std::string children;
    for (const Object& o : objects) {
        std::vector<Attr> attrs = {{"image", o.image},
                                   {"pos", std::to_string(o.x) + " " + std::to_string(o.y)},
                                   {"render_queue", std::to_string(o.renderQueue)}};
        attrs.insert(attrs.end(), o.extra.begin(), o.extra.end());
        children += Element("Object", attrs);
    }
    return children;
}

inline std::string ObjectList(const std::vector<Object>& objects) {
    return Root("objects", {}, ObjectElements(objects));
}

// Objects that the mouse passes through.
inline const Attr kStill = {"colladable", "0"};

} // namespace contentgen
