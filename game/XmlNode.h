#pragma once
// The program's own XML tree: element names and attributes only, in document order. Game files
// (level files, object and zone lists, hint files, game settings, item descriptions, image
// lists, settings.xml, profiles.xml) are parsed by TinyXML and copied at once into this tree;
// saving builds a TinyXML document from a tree and prints it. Strings are bytes as they stand in
// the file: no character-set conversion is made either way. Text content, comments and
// declarations of a loaded file are not kept.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

class CXmlAttribute {
public:
    CXmlAttribute() = default;
    CXmlAttribute(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}

    std::string name;
    std::string value;
};

class CXmlNode {
public:
    CXmlNode() = default;
    explicit CXmlNode(std::string name) : mName(std::move(name)) {}
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;

    const std::string& GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    CXmlNode* GetParent() const { return mParent; }
    // The file the tree was read from, as its reader names it (set on the root, found from any
    // node of the tree); empty for a tree built in memory.
    const std::string& GetSourceName() const;
    void SetSourceName(std::string source) { mSource = std::move(source); }

    // Appends a new last child of that name.
    CXmlNode* AddChild(std::string name);
    // Takes the node over as the last child.
    CXmlNode* AppendChild(std::unique_ptr<CXmlNode> node);
    // Appends an attribute; one of the same name already there is not looked for.
    CXmlAttribute* AddAttribute(std::string name, std::string value);

    // First match, compared byte for byte (letter case matters); null when there is none.
    const CXmlAttribute* FindAttribute(std::string_view name) const;
    CXmlNode* FindChild(std::string_view name) const;
    // The attribute's value, or `fallback` when the attribute is absent.
    std::string GetAttribute(std::string_view name, std::string_view fallback = {}) const;

    // Null when the index is out of range.
    const CXmlAttribute* AttributeAt(unsigned index) const;
    CXmlNode* ChildAt(int index) const;
    unsigned GetAttributeCount() const { return static_cast<unsigned>(mAttributes.size()); }
    unsigned GetChildCount() const { return static_cast<unsigned>(mChildren.size()); }

    // A narrow path is taken relative to the data root; regular plain files only (no archive).
    // Every failure (no file, empty file, a file that is not regular or is larger than maxBytes,
    // malformed XML, no root element, memory exhausted) gives null. A file that is there but
    // does not load is logged once, with TinyXML's error text, row and column for a parse error.
    static std::unique_ptr<CXmlNode> Load(std::string_view path, size_t maxBytes = static_cast<size_t>(-1));
    // The loader of the per-user files (settings.xml, profiles.xml): larger than
    // kMaxUserFileBytes is refused as unreadable.
    static std::unique_ptr<CXmlNode> LoadWide(std::u16string_view path);
    // Parses a document held in memory (TinyXML's legacy encoding: bytes pass unchanged).
    // Failures are logged under `source` (the file name, or "XML text" when empty).
    static std::unique_ptr<CXmlNode> Parse(std::string_view bytes, std::string_view source = {});

    // The printed document: an XML declaration (version 1.0, encoding windows-1251, standalone
    // no) and the tree; an attribute name that occurs twice in a node is printed once, at its
    // first place, with the later value.
    static std::string Print(const CXmlNode* root);
    // Prints the tree and saves it with SaveGameFile; true when the file is in place.
    static bool Save(std::u16string_view path, const CXmlNode* root);

private:
    std::string mName;
    std::string mSource;
    CXmlNode* mParent = nullptr;
    std::vector<std::unique_ptr<CXmlAttribute>> mAttributes;
    std::vector<std::unique_ptr<CXmlNode>> mChildren;
};

} // namespace Ember
