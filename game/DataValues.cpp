#include "game/DataValues.h"

#include "framework/LogOnce.h"
#include "game/TextLines.h"
#include "game/XmlNode.h"

#include <cmath>
#include <vector>

namespace Ember {

namespace {

// A value quoted in the log: short, and one line whatever the file holds.
std::string Quoted(std::string_view value) {
    constexpr size_t kMostShown = 40;
    std::string shown;
    for (char c : value.substr(0, kMostShown))
        shown.push_back(static_cast<unsigned char>(c) < 0x20 ? ' ' : c);
    if (value.size() > kMostShown) shown += "...";
    return "\"" + shown + "\"";
}

void ReportElementValue(const CXmlNode& element, std::string_view name, std::string_view value) {
    ReportDataValue(element.GetSourceName(), element.GetName(), name, value);
}

} // namespace

void ReportDataFault(std::string_view file, std::string_view element, std::string_view attribute,
                     std::string_view fault) {
    const std::string shown = file.empty() ? std::string("XML data") : std::string(file);
    LogLineOncePer("data fault " + shown,
                   "WARNING : " + shown + ": element \"" + std::string(element) + "\", attribute \"" +
                       std::string(attribute) + "\": " + std::string(fault),
                   LogLevel::Warning);
}

void ReportDataValue(std::string_view file, std::string_view element, std::string_view attribute,
                     std::string_view value) {
    ReportDataFault(file, element, attribute,
                    "the value " + Quoted(value) + " is no number within range; taken as missing");
}

std::optional<double> CheckDataNumber(std::string_view text, DataRange range) {
    const double value = TextToDouble(text);
    if (!std::isfinite(value) || value < range.least || value > range.most) return std::nullopt;
    return value;
}

std::optional<int> CheckDataInt(std::string_view text) {
    if (!CheckDataNumber(text)) return std::nullopt;
    // "1e39" is within no int, though its digits before the "e" are.
    return TextToInt(text);
}

std::optional<float> ReadDataFloat(const CXmlNode& element, std::string_view name, DataRange range) {
    const CXmlAttribute* attribute = element.FindAttribute(name);
    if (attribute == nullptr) return std::nullopt;
    const std::optional<double> value = CheckDataNumber(attribute->value, range);
    if (!value) ReportElementValue(element, name, attribute->value);
    return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
}

std::optional<int> ReadDataInt(const CXmlNode& element, std::string_view name) {
    const CXmlAttribute* attribute = element.FindAttribute(name);
    if (attribute == nullptr) return std::nullopt;
    const std::optional<int> value = CheckDataInt(attribute->value);
    if (!value) ReportElementValue(element, name, attribute->value);
    return value;
}

std::optional<bool> ReadDataFlag(const CXmlNode& element, std::string_view name) {
    const std::optional<int> value = ReadDataInt(element, name);
    return value ? std::optional<bool>(*value != 0) : std::nullopt;
}

std::optional<float> ReadDataWord(const CXmlNode& element, std::string_view name, std::string_view word,
                                  DataRange range) {
    const std::optional<double> value = CheckDataNumber(word, range);
    if (!value) ReportElementValue(element, name, word);
    return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
}

std::optional<int> ReadDataIntWord(const CXmlNode& element, std::string_view name, std::string_view word) {
    const std::optional<int> value = CheckDataInt(word);
    if (!value) ReportElementValue(element, name, word);
    return value;
}

bool ReadDataPair(const CXmlNode& element, std::string_view name, float& first, float& second,
                  DataRange range) {
    const CXmlAttribute* attribute = element.FindAttribute(name);
    if (attribute == nullptr) return false;
    std::vector<std::string> words;
    SplitBySpaces(attribute->value, words);
    if (words.size() != 2) return false;
    const std::optional<float> a = ReadDataWord(element, name, words[0], range);
    const std::optional<float> b = ReadDataWord(element, name, words[1], range);
    if (!a || !b) return false;
    first = *a;
    second = *b;
    return true;
}

const CXmlAttribute* RequireDataAttribute(const CXmlNode& element, std::string_view name) {
    const CXmlAttribute* attribute = element.FindAttribute(name);
    if (attribute == nullptr) ReportDataFault(element.GetSourceName(), element.GetName(), name, "missing");
    return attribute;
}

} // namespace Ember
