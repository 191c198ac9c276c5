#pragma once
// Reads property files into an EmberProperties store: the XML form (elements "Boolean",
// "Integer", "Double", "String" and "StringArray" inside "Properties") or the binary form that
// starts with "skbp". Files come through the kit's resource loader, so they may lie in an
// archive. The parser keeps the first error it meets; values read before an error stay.
#include "media/EmberProperties.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ember {

class Buffer;
class XMLParser;
struct XMLElement;

class EmberPropertiesParser {
public:
    // The store is not owned and may be null: the file is then read and checked only.
    explicit EmberPropertiesParser(EmberProperties* properties);
    virtual ~EmberPropertiesParser();

    virtual EmberProperties* GetProperties() const { return mProperties; }
    virtual void SetProperties(EmberProperties* properties) { mProperties = properties; }

    // Chooses the form by the path's extension.
    bool ParsePropertiesFile(std::u16string_view path);
    bool ParsePropertiesFileBinary(std::u16string_view path);
    // The binary form already in memory; path names it in messages.
    bool ParseBinaryProperties(Buffer& data, std::u16string_view path);

    std::u16string GetErrorText() const { return mErrorText; }
    bool HadError() const { return mHadError; }

private:
    enum class Child { Start, End, Stop };
    // The next start or end tag inside an open element; Stop when the elements run out or
    // on stray text (recorded as an error).
    Child NextChild(XMLElement& element);
    bool ReadDocument();
    bool ReadSections();
    bool ReadValueText(std::u16string& text);
    bool ReadStringList(EmberProperties::StringVector& list);
    // Records the first error (with the line and file of the XML reader) and logs it; false.
    bool Error(std::u16string_view message);
    bool ReadBinaryRecord(Buffer& data, int32_t kind);

    std::unique_ptr<XMLParser> mXmlParser;
    std::u16string mErrorText;
    bool mHadError = false;
    EmberProperties* mProperties;
};

} // namespace Ember
