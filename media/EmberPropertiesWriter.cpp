/*
 * Saves the whole store by walking its five maps in key order, integers first and string vectors
 * last in both forms. The XML form goes straight to the file through an XMLWriter, while the
 * binary form is built complete in memory and then written. Strings are escaped by the XMLWriter
 * in one form and by XmlEncode in the other. Errors with a text pass through Fail, which keeps the
 * first.
 */
#include "media/EmberPropertiesWriter.h"

#include "framework/Log.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "media/Buffer.h"
#include "media/XMLWriter.h"

#include <cstring>

namespace Ember {

bool EmberPropertiesWriter::Fail(std::u16string_view text) {
    if (!mHadError) {
        mHadError = true;
        mErrorText = text;
        LogLine(StrFormat("Error: %s", mErrorText));
    }
    return false;
}

bool EmberPropertiesWriter::WritePropertiesFile(std::u16string_view path) {
    if (!mProperties) return Fail(u"Error: Cannot write NULL Properties Pointer.");
    if (!IsXmlPropertiesPath(path)) return WriteBinaryProperties(path);

    XMLWriter writer;
    // Failing to open returns false without recording an error, so HadError may still be false
    // after a failed write.
    if (!writer.OpenFile(path) || writer.HasFailed()) return false;
    // The XML writer escapes attribute values and element text itself.
    auto value = [&](std::u16string_view element, const std::u16string& key, std::u16string_view text) {
        // No StopElement follows, here or for array items below, so the nesting relies on
        // WriteElementText closing the element it fills.
        writer.StartElement(element);
        writer.WriteAttribute(u"id", key);
        writer.WriteElementText(text);
    };
    writer.StartElement(u"Properties");
    for (const auto& [key, v] : mProperties->Integers())
        value(u"Integer", key, StrFormatW(u"%d", v));
    for (const auto& [key, v] : mProperties->Booleans())
        value(u"Boolean", key, v ? u"true" : u"false");
    // "%f" writes six decimals, so 0.1234567 is stored as 0.123457; the binary form keeps all 64
    // bits.
    for (const auto& [key, v] : mProperties->Doubles())
        value(u"Double", key, StrFormatW(u"%f", v));
    for (const auto& [key, v] : mProperties->Strings())
        value(u"String", key, v);
    for (const auto& [key, list] : mProperties->StringVectors()) {
        writer.StartElement(u"StringArray");
        writer.WriteAttribute(u"id", key);
        for (const auto& item : list) {
            writer.StartElement(u"String");
            writer.WriteElementText(item);
        }
        writer.StopElement();
    }
    writer.StopElement();
    if (writer.CloseFile()) return true;
    if (!writer.GetErrorText().empty()) Fail(writer.GetErrorText());
    return false;
}

// Pass an empty buffer, since the signature has to be its first four bytes. After a false return
// it may hold part of the data and must not be used.
bool EmberPropertiesWriter::BuildBinaryProperties(Buffer& out) {
    if (!mProperties) return Fail(u"Error: Cannot write NULL Properties Pointer.");
    auto tooLong = [&](const std::u16string& key) {
        return Fail(u"String too long for the binary Properties form under the key '" + key + u"'");
    };
    out.WriteBytes(reinterpret_cast<const uint8_t*>("skbp"), 4);
    // An empty map still gets its kind and a count of 0. The kinds passed below must match
    // BinaryKind in the parser.
    auto block = [&](int32_t kind, size_t count) {
        out.WriteInt32(kind);
        out.WriteInt32(static_cast<int32_t>(count));
    };
    block(2, mProperties->Integers().size());
    for (const auto& [key, v] : mProperties->Integers()) {
        if (!out.WriteString(key)) return tooLong(key);
        out.WriteInt32(v);
    }
    block(1, mProperties->Booleans().size());
    for (const auto& [key, v] : mProperties->Booleans()) {
        if (!out.WriteString(key)) return tooLong(key);
        out.WriteBoolean(v);
    }
    block(3, mProperties->Doubles().size());
    for (const auto& [key, v] : mProperties->Doubles()) {
        if (!out.WriteString(key)) return tooLong(key);
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        // Lowest byte first, the order in which ReadBinaryRecord puts the bits together.
        for (int i = 0; i < 8; ++i)
            out.WriteByte(static_cast<int>((bits >> (8 * i)) & 0xFF));
    }
    block(0, mProperties->Strings().size());
    // The value is encoded before it is written, so the length limit applies to the longer,
    // escaped text. The error names the key even when the value is what did not fit.
    for (const auto& [key, v] : mProperties->Strings())
        if (!out.WriteString(key) || !out.WriteString(XmlEncode(v))) return tooLong(key);
    block(4, mProperties->StringVectors().size());
    for (const auto& [key, list] : mProperties->StringVectors()) {
        if (!out.WriteString(key)) return tooLong(key);
        out.WriteInt32(static_cast<int32_t>(list.size()));
        for (const auto& item : list)
            if (!out.WriteString(XmlEncode(item))) return tooLong(key);
    }
    return true;
}

// The file is touched only after the whole form was built, so a string that is too long leaves an
// existing file as it was.
bool EmberPropertiesWriter::WriteBinaryProperties(std::u16string_view path) {
    Buffer out;
    return BuildBinaryProperties(out) && WriteBufferToFile(path, out);
}

} // namespace Ember
