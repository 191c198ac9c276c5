/*
 * Loads property files into the store, choosing XML or binary by the path. The XML route pulls
 * elements one at a time from an XMLParser that exists only while a file is read: ReadDocument
 * finds "Properties", ReadSections handles its children, and two helpers read value text and
 * string lists. The binary route checks a signature, then walks blocks made of a kind, a count and
 * that many records. XML content errors go through Error, which keeps the first one; binary
 * failures are only logged or returned, so they leave HadError unchanged. Values are stored as
 * they are read, so a failure does not undo earlier ones.
 */
#include "media/EmberPropertiesParser.h"

#include "framework/Log.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "media/Buffer.h"
#include "media/XMLParser.h"

#include <cstring>

namespace Ember {

namespace {

// These numbers are the block tags in the file, and EmberPropertiesWriter writes the same ones as
// plain literals, so both sides must change together. The range test in ParseBinaryProperties also
// needs them to stay contiguous, from strings to vectors.
enum BinaryKind : int32_t {
    KIND_STRINGS = 0,
    KIND_BOOLEANS = 1,
    KIND_INTEGERS = 2,
    KIND_DOUBLES = 3,
    KIND_VECTORS = 4
};

// An element without an "id" gets the empty key, so its value is stored under that key and a later
// one of the same kind replaces it.
std::u16string IdOf(const XMLElement& element) {
    auto it = element.attributes.find(u"id");
    return it == element.attributes.end() ? std::u16string() : it->second;
}

} // namespace

EmberPropertiesParser::EmberPropertiesParser(EmberProperties* properties) : mProperties(properties) {}

EmberPropertiesParser::~EmberPropertiesParser() = default;

// Returns false in every case, so a reader can record a problem and leave in one statement. Later
// errors are dropped without a log line, which lets outer levels report a general failure without
// hiding the precise one. The position is added only while mXmlParser is alive, so call this
// before the reset.
bool EmberPropertiesParser::Error(std::u16string_view message) {
    if (mHadError) return false;
    mHadError = true;
    mErrorText = message;
    if (mXmlParser) {
        if (mXmlParser->GetCurrentLineNum() > 0)
            mErrorText += StrFormatW(u" on Line %d", mXmlParser->GetCurrentLineNum());
        if (!mXmlParser->GetFileName().empty())
            mErrorText += u" in File '" + NarrowToWide(mXmlParser->GetFileName()) + u"'";
    }
    LogLine(StrFormat("Error: %s", mErrorText));
    return false;
}

bool EmberPropertiesParser::ParsePropertiesFile(std::u16string_view path) {
    if (!IsXmlPropertiesPath(path)) return ParsePropertiesFileBinary(path);
    mXmlParser = std::make_unique<XMLParser>();
    // A file that cannot be opened is logged as a warning and does not pass through Error, so
    // HadError and the error text stay as they were.
    if (!mXmlParser->OpenFile(path)) {
        mXmlParser.reset();
        LogLine(StrFormat("ParsePropertiesFile :Warning: Properties File not found: \"%s\".", path));
        return false;
    }
    if (!mProperties)
        LogLine(
            StrFormat("ParsePropertiesFile :Warning: Attempting to Parse Properties File \"%s\" with NULL "
                      "Properties Pointer.",
                      path));
    return ReadDocument();
}

// End tags and other kinds at the top level are skipped, and the loop goes on after "Properties"
// closes, so a second "Properties" element would be read as well. The result comes from mHadError,
// which nothing in this class clears.
bool EmberPropertiesParser::ReadDocument() {
    XMLElement element;
    while (!mXmlParser->HasFailed() && mXmlParser->NextElement(&element)) {
        if (element.kind == XMLElement::KIND_START) {
            if (element.value != u"Properties") {
                Error(u"Invalid Section '" + element.value + u"'");
                break;
            }
            // False means either an error already recorded further down or elements that ran out.
            // The message below takes effect only in the second case, since Error keeps the first
            // text.
            if (!ReadSections()) {
                // Running out of elements inside "Properties" means the file was cut short.
                if (!mXmlParser->HasFailed()) Error(u"Unexpected End of File");
                break;
            }
        } else if (element.kind == XMLElement::KIND_TEXT) {
            Error(u"Element Not Expected '" + element.value + u"'");
            break;
        }
    }
    // A failure of the reader itself is picked up here, before the reset, because both its message
    // and the line and file that Error appends come from mXmlParser.
    if (mXmlParser->HasFailed()) Error(mXmlParser->GetErrorText());
    mXmlParser.reset();
    return !mHadError;
}

// The end tag returned is taken as that of the enclosing element. This holds only because callers
// consume each child up to its own end tag before asking for the next one.
EmberPropertiesParser::Child EmberPropertiesParser::NextChild(XMLElement& element) {
    while (mXmlParser->NextElement(&element)) {
        if (element.kind == XMLElement::KIND_START) return Child::Start;
        if (element.kind == XMLElement::KIND_END) return Child::End;
        if (element.kind == XMLElement::KIND_TEXT) {
            Error(u"Element Not Expected '" + element.value + u"'");
            return Child::Stop;
        }
    }
    return Child::Stop;
}

bool EmberPropertiesParser::ReadSections() {
    XMLElement element;
    for (Child child; (child = NextChild(element)) != Child::End;) {
        if (child == Child::Stop) return false;
        const std::u16string name = element.value;
        const std::u16string key = IdOf(element);
        if (name == u"StringArray") {
            EmberProperties::StringVector list;
            // The list is stored only once it has been read to its end tag, so a broken array
            // leaves no partial vector in the store.
            if (!ReadStringList(list)) return false;
            if (mProperties) mProperties->SetStringVector(key, list);
            continue;
        }
        // Unknown names are refused before their text is read, which is why the last branch below
        // can take "Double" for granted.
        if (name != u"String" && name != u"Boolean" && name != u"Integer" && name != u"Double")
            return Error(u"Invalid Section '" + name + u"'");

        std::u16string text;
        if (!ReadValueText(text)) return false;
        if (name == u"String") {
            if (mProperties) mProperties->SetString(key, text);
        } else if (name == u"Boolean") {
            // Letter case does not matter: "Yes" becomes "YES" and gives true. Text outside the
            // eight words, including empty text, is an error that quotes the uppercase form.
            std::u16string upper = ToUpperWide(text);
            bool value;
            if (upper == u"1" || upper == u"YES" || upper == u"ON" || upper == u"TRUE")
                value = true;
            else if (upper == u"0" || upper == u"NO" || upper == u"OFF" || upper == u"FALSE")
                value = false;
            else
                return Error(u"Invalid Boolean Value: '" + upper + u"'");
            if (mProperties) mProperties->SetBoolean(key, value);
        } else if (name == u"Integer") {
            int value;
            if (!StringToInt(text, value)) return Error(u"Invalid Integer Value: '" + text + u"'");
            if (mProperties) mProperties->SetInteger(key, value);
        } else {
            double value;
            if (!StringToDouble(text, value)) return Error(u"Invalid Double Value: '" + text + u"'");
            if (mProperties) mProperties->SetDouble(key, value);
        }
    }
    return true;
}

// Consumes everything up to the element's end tag. An element without text yields an empty string,
// and if several text pieces arrive the last one wins.
bool EmberPropertiesParser::ReadValueText(std::u16string& text) {
    text.clear();
    XMLElement element;
    while (mXmlParser->NextElement(&element)) {
        if (element.kind == XMLElement::KIND_START)
            return Error(u"Unexpected Section: '" + element.value + u"'");
        // The XML reader has decoded the entities already; decoding again would turn an
        // escaped "&amp;lt;" into "<".
        if (element.kind == XMLElement::KIND_TEXT) text = element.value;
        if (element.kind == XMLElement::KIND_END) return true;
    }
    // The elements ran out before the end tag. No error is recorded here; ReadDocument adds the
    // end-of-file message or the reader's own.
    return false;
}

// Keeps file order and duplicates. An "id" on an inner "String" is not looked at.
bool EmberPropertiesParser::ReadStringList(EmberProperties::StringVector& list) {
    list.clear();
    XMLElement element;
    for (Child child; (child = NextChild(element)) != Child::End;) {
        if (child == Child::Stop) return false;
        if (element.value != u"String") return Error(u"Invalid Section '" + element.value + u"'");
        std::u16string text;
        if (!ReadValueText(text)) return false;
        list.push_back(std::move(text));
    }
    return true;
}

bool EmberPropertiesParser::ParsePropertiesFileBinary(std::u16string_view path) {
    if (!mProperties)
        LogLine(
            StrFormat("ParsePropertiesFileBinary :Warning: Attempting to Parse Properties File \"%s\" with "
                      "NULL Properties Pointer.",
                      path));
    Buffer data;
    if (!ReadBufferFromFile(path, data)) return false;
    return ParseBinaryProperties(data, path);
}

// Starts at the buffer's current read position, which must be at the signature. Blocks may come in
// any order and a kind may appear more than once; a repeated key takes the later value.
bool EmberPropertiesParser::ParseBinaryProperties(Buffer& data, std::u16string_view path) {
    uint8_t signature[4];
    data.ReadBytes(signature, 4);
    if (std::memcmp(signature, "skbp", 4) != 0) {
        LogLine(
            StrFormat("ParsePropertiesFileBinary :Error: Failed to Parse Binary Properties File \"%s\" with "
                      "Bad Header.",
                      path));
        return false;
    }
    auto damaged = [&] {
        LogLine(
            StrFormat("ParsePropertiesFileBinary :Error: Binary Properties File \"%s\" ends inside a record "
                      "or holds a damaged one.",
                      path));
        return false;
    };
    while (data.GetBytesLeft() > 0) {
        if (data.GetBytesLeft() < 4) return damaged();
        int32_t kind = data.ReadInt32();
        // Any other value is a bare four-byte field.
        if (kind < KIND_STRINGS || kind > KIND_VECTORS) continue;
        if (data.GetBytesLeft() < 4) return damaged();
        // The count is not trusted: reading stops, with success, when the data end between records.
        int32_t count = data.ReadInt32();
        // With a count of 3, data that end after the second record load two values and return
        // true, while a cut inside the third is reported as damage. A zero or negative count reads
        // no records.
        for (int32_t i = 0; i < count && data.GetBytesLeft() > 0; ++i)
            if (!ReadBinaryRecord(data, kind)) return damaged();
    }
    return true;
}

// Reads the key, then a value laid out by kind. The value must be read even when there is no
// store, or the next record would start at the wrong byte.
bool EmberPropertiesParser::ReadBinaryRecord(Buffer& data, int32_t kind) {
    std::u16string key;
    if (!data.ReadString(key)) return false;
    switch (kind) {
    case KIND_STRINGS: {
        std::u16string value;
        if (!data.ReadString(value)) return false;
        // The binary writer XML-encodes string values and vector items but not keys, so only those
        // are decoded here.
        if (mProperties) mProperties->SetString(key, XmlDecode(value));
        return true;
    }
    case KIND_BOOLEANS:
        if (data.GetBytesLeft() < 1) return false;
        if (mProperties)
            mProperties->SetBoolean(key, data.ReadBoolean());
        else
            data.ReadBoolean();
        return true;
    case KIND_INTEGERS: {
        if (data.GetBytesLeft() < 4) return false;
        int32_t value = data.ReadInt32();
        if (mProperties) mProperties->SetInteger(key, value);
        return true;
    }
    case KIND_DOUBLES: {
        if (data.GetBytesLeft() < 8) return false;
        uint64_t bits = 0;
        // Bytes come lowest first, and shifting them into place makes the result independent of
        // the machine's byte order. For 1.0, whose bits are 0x3FF0000000000000, byte 6 adds 0xF0
        // << 48 and byte 7 adds 0x3F << 56.
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<uint64_t>(data.ReadByte()) << (8 * i);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (mProperties) mProperties->SetDouble(key, value);
        return true;
    }
    // Only KIND_VECTORS gets here, as the caller has already skipped values outside the enum.
    default: {
        if (data.GetBytesLeft() < 4) return false;
        // The count is checked against the bytes left before the loop, so a damaged, huge number
        // is refused at once: 1000 with 10 bytes left fails. A negative count passes and stores an
        // empty vector.
        int32_t count = data.ReadInt32();
        // Every string takes at least its two length bytes.
        if (count > 0 && static_cast<size_t>(count) > data.GetBytesLeft()) return false;
        EmberProperties::StringVector list;
        for (int32_t i = 0; i < count; ++i) {
            std::u16string item;
            if (!data.ReadString(item)) return false;
            list.push_back(XmlDecode(item));
        }
        if (mProperties) mProperties->SetStringVector(key, list);
        return true;
    }
    }
}

} // namespace Ember
