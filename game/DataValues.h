#pragma once
// Numbers and attributes that the game's data files give (level files, object lists, zone files,
// sounds lists, item lists, animations). A number that is NaN or infinite (or beyond float's range)
// reads as missing: the reader keeps its default. A finite number outside the range its reader
// allows is held at the nearer end of the range, as the readers have always held positions and
// integers. An attribute that a reader needs and does not find is missing. Each of these plays
// on, and the file is named in the log once per run, with the element and the attribute of the
// first fault found in it, so that a damaged file is found without a line each time a level reads
// it again. Text with no number at its front still reads as 0, as the C library's atoi and atof
// read it.
#include <optional>
#include <string>
#include <string_view>

#include "game/GameUtil.h"

namespace Ember {

class CXmlAttribute;
class CXmlNode;

struct DataRange {
    double least;
    double most;
};

// No number of the game's data lies outside int's range.
inline constexpr DataRange kDataNumberRange{-2147483648.0, 2147483647.0};
// Counts of things there must be one of at least (the cells of a picture).
inline constexpr DataRange kDataCountRange{1.0, 2147483647.0};
// Positions on the screen: see kMaxPixelCoordinate.
inline constexpr DataRange kDataPixelRange{-static_cast<double>(kMaxPixelCoordinate),
                                           static_cast<double>(kMaxPixelCoordinate)};

// Names a fault of a data file in the log, unless a fault of that file was named before in this
// run. `file` empty: the data was built in memory.
void ReportDataFault(std::string_view file, std::string_view element, std::string_view attribute,
                     std::string_view fault);
// The same for a value read as missing (`heldAt` none) or held at an end of its range: the fault
// line quotes it.
void ReportDataValue(std::string_view file, std::string_view element, std::string_view attribute,
                     std::string_view value, std::optional<double> heldAt = std::nullopt);

// The same for a value that holds no number at all (read as 0, as atoi reads it), for the
// readers of files in which every word is a number.
void ReportDataNoNumber(std::string_view file, std::string_view element, std::string_view attribute,
                        std::string_view value);

// The number at the front of the text, as TextToDouble reads it: none when it is NaN or beyond
// float's range, held within the range otherwise. `damaged`, when given, tells whether it was
// either. Nothing is logged.
std::optional<double> CheckDataNumber(std::string_view text, DataRange range = kDataNumberRange,
                                      bool* damaged = nullptr);
// As TextToInt reads it when the number lies within the range (and int's), with the same
// treatment of damage as above.
std::optional<int> CheckDataInt(std::string_view text, DataRange range = kDataNumberRange,
                                bool* damaged = nullptr);

// An attribute's value read as a number: none when the attribute is absent or its value reads as
// missing; a damaged value is reported under the element's file.
std::optional<float> ReadDataFloat(const CXmlNode& element, std::string_view name,
                                   DataRange range = kDataNumberRange);
std::optional<int> ReadDataInt(const CXmlNode& element, std::string_view name,
                               DataRange range = kDataNumberRange);
// A time in seconds that something waits for again and again (a frame delay): a value of 0 or
// less, or no number, would never let it move on, and reads as missing like a damaged one.
std::optional<float> ReadDataDelay(const CXmlNode& element, std::string_view name);
// An integer flag: true when not 0.
std::optional<bool> ReadDataFlag(const CXmlNode& element, std::string_view name);
// A number that is one word of a value that holds several (a corner of a rectangle, the delay
// after a text id); reported as the element's attribute when damaged.
std::optional<float> ReadDataWord(const CXmlNode& element, std::string_view name, std::string_view word,
                                  DataRange range = kDataNumberRange);
std::optional<int> ReadDataIntWord(const CXmlNode& element, std::string_view name, std::string_view word,
                                   DataRange range = kDataNumberRange);
// Two numbers written as exactly two words; false, with the outputs untouched, when the
// attribute is absent, holds another number of words, or holds a number that reads as missing.
bool ReadDataPair(const CXmlNode& element, std::string_view name, float& first, float& second,
                  DataRange range = kDataNumberRange);
// An attribute its reader needs: null, and reported, when the element lacks it.
const CXmlAttribute* RequireDataAttribute(const CXmlNode& element, std::string_view name);
// A level file's "next_level", which its reader needs. A level that names itself there would
// only ever open again: it is reported as well, and its value still given.
const CXmlAttribute* RequireNextLevel(const CXmlNode& level);

} // namespace Ember
