/*
 * Turns attribute text into checked numbers and logs damaged values. The ReadData functions find
 * the attribute and pass its text through ElementNumber or ElementInt to the CheckData functions,
 * which hold a number within its range or give none. Damage found there goes to ReportDataValue,
 * which words the fault, and on to ReportDataFault, which logs it once per file. The callers get
 * an empty optional, a null pointer or false for what they cannot use, and so keep their own
 * defaults.
 */
#include "game/DataValues.h"

#include "framework/LogOnce.h"
#include "game/TextLines.h"
#include "game/XmlNode.h"
#include "kit/KTextEncoding.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <vector>

namespace Ember {

namespace {

// A value quoted in the log: short, and one line of valid UTF-8 whatever the file holds.
std::string Quoted(std::string_view value) {
    constexpr size_t kMostShown = 40;
    return "\"" + kit::EscapeForLog(value, kMostShown) + "\"";
}

// Whether the text has a number at its front, as atof reads it (one that is not, reads as 0).
bool HasNumberAtFront(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    // std::from_chars takes neither leading blanks nor a "+", both of which atof allows, so they
    // are stepped over by hand.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    double ignored = 0.0;
    // Only invalid_argument means that no number is there. A number too large for a double, such
    // as "1e999", gives another error and still counts as one.
    return std::from_chars(text.data() + i, text.data() + text.size(), ignored).ec !=
           std::errc::invalid_argument;
}

std::string Shown(double number) {
    // The cast drops the fraction, so an end of 1.0 shows as "1" and not as "1.000000".
    return std::to_string(static_cast<long long>(number));
}

// A number read from the element's attribute, reported when damaged.
std::optional<double> ElementNumber(const CXmlNode& element, std::string_view name, std::string_view text,
                                    DataRange range) {
    bool damaged = false;
    const std::optional<double> number = CheckDataNumber(text, range, &damaged);
    // The element and attribute names serve only the report; the number comes from the text alone.
    if (damaged) ReportDataValue(element.GetSourceName(), element.GetName(), name, text, number);
    return number;
}

std::optional<int> ElementInt(const CXmlNode& element, std::string_view name, std::string_view text,
                              DataRange range) {
    bool damaged = false;
    const std::optional<int> number = CheckDataInt(text, range, &damaged);
    if (damaged)
        ReportDataValue(element.GetSourceName(), element.GetName(), name, text,
                        number ? std::optional<double>(*number) : std::nullopt);
    return number;
}

std::optional<float> ToFloat(std::optional<double> number) {
    return number ? std::optional<float>(static_cast<float>(*number)) : std::nullopt;
}

} // namespace

void ReportDataFault(std::string_view file, std::string_view element, std::string_view attribute,
                     std::string_view fault) {
    const std::string shown = file.empty() ? std::string("XML data") : std::string(file);
    // The key holds only the file, not the element or attribute, so a second fault in the same
    // file stays silent. All data without a file name shares the one key of "XML data".
    LogLineOncePer("data fault " + shown,
                   "WARNING : " + shown + ": element \"" + std::string(element) + "\", attribute \"" +
                       std::string(attribute) + "\": " + std::string(fault),
                   LogLevel::Warning);
}

void ReportDataValue(std::string_view file, std::string_view element, std::string_view attribute,
                     std::string_view value, std::optional<double> heldAt) {
    const std::string quoted = "the value " + Quoted(value);
    if (!heldAt)
        ReportDataFault(file, element, attribute, quoted + " is no finite number; taken as missing");
    else if (!HasNumberAtFront(value))
        ReportDataFault(file, element, attribute, quoted + " is no number; held at " + Shown(*heldAt));
    else
        ReportDataFault(file, element, attribute, quoted + " is out of range; held at " + Shown(*heldAt));
}

void ReportDataNoNumber(std::string_view file, std::string_view element, std::string_view attribute,
                        std::string_view value) {
    // The value is not tested here; the caller must already know that it holds no number.
    ReportDataFault(file, element, attribute, "the value " + Quoted(value) + " is no number; read as 0");
}

std::optional<double> CheckDataNumber(std::string_view text, DataRange range, bool* damaged) {
    const double value = TextToDouble(text);
    // The FLT_MAX test keeps the later cast to float finite: "1e39" is a fine double but too large
    // for a float, so it reads as missing, while "1e38" is held at the end of the range.
    const bool finite = std::isfinite(value) && std::fabs(value) <= FLT_MAX;
    const bool within = finite && value >= range.least && value <= range.most;
    // Both kinds of damage set the flag; the caller tells them apart by whether a number comes
    // back.
    if (damaged != nullptr) *damaged = !within;
    if (!finite) return std::nullopt;
    return std::clamp(value, range.least, range.most);
}

std::optional<int> CheckDataInt(std::string_view text, DataRange range, bool* damaged) {
    // The range is cut to int's own limits first, so that the cast of a held value below cannot
    // overflow, however wide the caller's range is.
    const DataRange within{std::max(range.least, kDataNumberRange.least),
                           std::min(range.most, kDataNumberRange.most)};
    bool outside = false;
    const std::optional<double> number = CheckDataNumber(text, within, &outside);
    if (damaged != nullptr) *damaged = outside;
    if (!number) return std::nullopt;
    // Within the range the text reads as atoi reads it ("12.9" is 12, as it always was).
    return outside ? static_cast<int>(*number) : TextToInt(text);
}

std::optional<float> ReadDataFloat(const CXmlNode& element, std::string_view name, DataRange range) {
    const CXmlAttribute* attribute = element.FindAttribute(name);
    // An absent attribute is not reported here; RequireDataAttribute is for those that must be
    // present.
    if (attribute == nullptr) return std::nullopt;
    return ToFloat(ElementNumber(element, name, attribute->value, range));
}

std::optional<int> ReadDataInt(const CXmlNode& element, std::string_view name, DataRange range) {
    const CXmlAttribute* attribute = element.FindAttribute(name);
    if (attribute == nullptr) return std::nullopt;
    return ElementInt(element, name, attribute->value, range);
}

std::optional<float> ReadDataDelay(const CXmlNode& element, std::string_view name) {
    const CXmlAttribute* attribute = element.FindAttribute(name);
    if (attribute == nullptr) return std::nullopt;
    const std::optional<float> delay =
        ToFloat(ElementNumber(element, name, attribute->value, kDataNumberRange));
    // A missing number has already been reported by ElementNumber, so it is passed on as it is.
    if (!delay || *delay > 0.0f) return delay;
    const std::string quoted = "the value " + Quoted(attribute->value);
    // Zero and small negative delays lie within kDataNumberRange, so the range check lets them
    // pass and they need a report of their own.
    ReportDataFault(element.GetSourceName(), element.GetName(), name,
                    HasNumberAtFront(attribute->value) ? quoted + " is not above 0; taken as missing"
                                                       : quoted + " is no number; taken as missing");
    return std::nullopt;
}

std::optional<bool> ReadDataFlag(const CXmlNode& element, std::string_view name) {
    const std::optional<int> value = ReadDataInt(element, name);
    // The value goes through the integer reader, so "0.5" reads as 0 and gives false, while "-1"
    // gives true.
    return value ? std::optional<bool>(*value != 0) : std::nullopt;
}

std::optional<float> ReadDataWord(const CXmlNode& element, std::string_view name, std::string_view word,
                                  DataRange range) {
    // The attribute is not looked up again: the caller has already cut the word out of its value,
    // and the name only labels a report.
    return ToFloat(ElementNumber(element, name, word, range));
}

std::optional<int> ReadDataIntWord(const CXmlNode& element, std::string_view name, std::string_view word,
                                   DataRange range) {
    return ElementInt(element, name, word, range);
}

bool ReadDataPair(const CXmlNode& element, std::string_view name, float& first, float& second,
                  DataRange range) {
    const CXmlAttribute* attribute = element.FindAttribute(name);
    if (attribute == nullptr) return false;
    std::vector<std::string> words;
    SplitBySpaces(attribute->value, words);
    // A wrong number of words is not logged; the caller sees only false.
    if (words.size() != 2) return false;
    const std::optional<float> a = ReadDataWord(element, name, words[0], range);
    const std::optional<float> b = ReadDataWord(element, name, words[1], range);
    // Both words must be good before either output is written, so a caller's defaults are never
    // half replaced.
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

const CXmlAttribute* RequireNextLevel(const CXmlNode& level) {
    const CXmlAttribute* next = RequireDataAttribute(level, "next_level");
    // The source name is the path of the file that the level came from, so a match means that the
    // level leads back to itself. The attribute is returned all the same.
    if (next != nullptr && PathsEqual(next->value, level.GetSourceName()))
        ReportDataFault(level.GetSourceName(), level.GetName(), "next_level",
                        "names this level itself, so it never ends");
    return next;
}

} // namespace Ember
