#pragma once
// The object list of a level: an XML file whose root holds one "Object" element per scene object.
// Lists are read into records once and kept for the whole run in a process-wide cache keyed by
// the path as the caller spells it; boards build fresh scene objects from the records, so changes
// made during play never reach the cache. Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

class CXmlNode;

// One "Object" element as read.
struct BackgroundObjectRecord {
    // The image path; with a ".jpg" or ".png" extension, its folder and the lower-case file title.
    std::string image;
    // Lower-case file title of the image.
    std::string name;
    bool animationLooped = true;
    std::string animation;
    int loopFrame = 0;
    float scrollSpeedX = 0.0f;
    float scrollSpeedY = 0.0f;
    std::string blendMode;
    bool colladable = true;
    // Top-left corner of one cell of the image.
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    int renderQueue = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

using ObjectRecords = std::vector<BackgroundObjectRecord>;

// Path of a list file, exactly as spelled, to its records in document order.
std::map<std::string, ObjectRecords>& ObjectListCache();

// Reads the list file (a data path) and stores its records under the path, replacing an entry
// already there; a file that cannot be read stores nothing.
void LoadObjectList(const std::string& path);

// The board's way to a list: read on first use, then the cached records; a list that cannot be
// read becomes an empty entry that later visits do not retry.
const ObjectRecords& GetObjectList(const std::string& path);

// The records of every "Object" child of the root, in order.
ObjectRecords ReadObjectRecords(const CXmlNode& root);

// Two numbers from a text of exactly two words; false (and the outputs untouched) otherwise.
bool ReadTwoNumbers(std::string_view text, float& first, float& second);

} // namespace Ember
