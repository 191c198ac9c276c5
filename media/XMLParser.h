#pragma once
// The framework's small pull reader of XML files. A file is read whole through the kit's
// resource loader (archives first, then the folders), decoded to 16-bit characters by its
// byte-order mark, and handed out one element per NextElement call: a start tag with its
// attributes, an end tag, a run of text or a processing instruction. The reader keeps the path
// of the open elements, the current line and one error text for its callers' reports.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

class Buffer;

// One element handed out by XMLParser::NextElement; the caller owns it and may reuse it.
struct XMLElement {
    enum Kind : int32_t {
        KIND_NONE = 0,
        KIND_START = 1,
        KIND_END = 2,
        KIND_TEXT = 3,
        KIND_INSTRUCTION = 4,
        KIND_COMMENT = 5,
    };

    int32_t kind = KIND_NONE;
    // The open elements when this one began: for a start tag its parent's path, for an end tag
    // the path including the element.
    std::u16string section;
    // The element name, the text, or the target name of a processing instruction.
    std::u16string value;
    // What follows a processing instruction's target name, without the closing "?>".
    std::u16string instruction;
    std::map<std::u16string, std::u16string> attributes;
    // Attribute names in the order they were met; a repeated name shows up again.
    std::vector<std::u16string> attributeOrder;

    static bool HasAttribute(const XMLElement* element, std::u16string_view name);
    bool HasAttribute(std::u16string_view name) const { return HasAttribute(this, name); }
};

class XMLParser {
public:
    XMLParser() = default;
    virtual ~XMLParser() = default;

    bool OpenFile(std::u16string_view path);
    // Opens bytes already in memory; path names them in errors and as the file name.
    bool OpenBuffer(const Buffer& data, std::u16string_view path);

    // False at the end of the text or on an error (HasFailed tells which).
    bool NextElement(XMLElement* element);

    bool HasFailed() const { return mFailed; }
    std::u16string GetErrorText() const { return mErrorText; }
    int32_t GetCurrentLineNum() const { return mLine; }
    const std::string& GetFileName() const { return mFileName; }

    // True when the name was new. A repeated name takes the new value.
    bool AddAttribute(XMLElement* element, const std::u16string& name, const std::u16string& value);

private:
    bool Fail(std::u16string_view text);
    static bool AppendToMarkup(XMLElement& e, char16_t c);
    bool CloseSection(const std::u16string& name);
    bool PopChar(char16_t& c);
    void PushBack(std::u16string_view text);

    std::string mFileName;
    std::u16string mErrorText;
    int32_t mLine = 0;
    bool mFailed = false;
    bool mReturnComments = false;
    // The rest of the text, last character first, so that reading pops from the end.
    std::vector<char16_t> mChars;
    std::u16string mSection;
};

// Replaces the entities lt, amp, gt, quot, apos, nbsp (a blank) and cr (a line feed). An "&"
// starts an entity only when 1 to 8 letters, digits or "#" and a ";" follow it; an entity of
// another name becomes a single "&", and any other "&" stays as it is.
std::u16string XmlDecode(std::u16string_view text);

} // namespace Ember
