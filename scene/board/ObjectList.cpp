/*
 * Turns a level's object list from XML into plain records and keeps them by path. GetObjectList is
 * the usual way in: on a miss it has LoadObjectList read the file, which passes the root to
 * ReadObjectRecords and stores the result in the shared cache.
 */
#include "scene/board/ObjectList.h"

#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "game/DataValues.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/TextLines.h"
#include "game/XmlNode.h"

namespace Ember {

std::map<std::string, ObjectRecords>& ObjectListCache() {
    static std::map<std::string, ObjectRecords> cache;
    return cache;
}

bool ReadTwoNumbers(std::string_view text, float& first, float& second) {
    std::vector<std::string> words;
    SplitBySpaces(text, words);
    if (words.size() != 2) return false;
    first = static_cast<float>(TextToDouble(words[0]));
    second = static_cast<float>(TextToDouble(words[1]));
    return true;
}

// An optional attribute that is absent leaves the record's own default, because each read falls
// back to the value already in the fresh record.
ObjectRecords ReadObjectRecords(const CXmlNode& root) {
    ObjectRecords records;
    for (unsigned i = 0; i < root.GetChildCount(); ++i) {
        const CXmlNode* element = root.ChildAt(static_cast<int>(i));
        if (element == nullptr || element->GetName() != "Object") continue;
        BackgroundObjectRecord record;
        if (const CXmlAttribute* a = RequireDataAttribute(*element, "image")) {
            record.name = ToLowerNarrowCopy(GetFileName(a->value, true));
            // An image of "Images/Door.png" gives the name "door" and keeps its folder as written;
            // a path without either extension is kept whole in the image field.
            const bool hasExtension =
                a->value.find(".jpg") != std::string::npos || a->value.find(".png") != std::string::npos;
            record.image = hasExtension ? GetFileDir(a->value, true) + record.name : a->value;
        }
        record.animationLooped = ReadDataFlag(*element, "animation_looped").value_or(record.animationLooped);
        if (const CXmlAttribute* a = element->FindAttribute("animation")) record.animation = a->value;
        record.loopFrame = ReadDataInt(*element, "loop_frame").value_or(record.loopFrame);
        record.scrollSpeedX = ReadDataFloat(*element, "scroll_x_speed").value_or(record.scrollSpeedX);
        record.scrollSpeedY = ReadDataFloat(*element, "scroll_y_speed").value_or(record.scrollSpeedY);
        if (const CXmlAttribute* a = element->FindAttribute("blend_mode")) record.blendMode = a->value;
        record.colladable = ReadDataFlag(*element, "colladable").value_or(record.colladable);
        ReadDataPair(*element, "pos", record.x, record.y, kDataPixelRange);
        record.angle = ReadDataFloat(*element, "angle").value_or(record.angle);
        record.renderQueue = ReadDataInt(*element, "render_queue").value_or(record.renderQueue);
        ReadDataPair(*element, "scale", record.scaleX, record.scaleY);
        records.push_back(std::move(record));
    }
    return records;
}

void LoadObjectList(const std::string& path) {
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(path);
    if (!root) return;
    // Reached only after a successful load, so a failed reload leaves earlier records in place.
    ObjectListCache()[path] = ReadObjectRecords(*root);
}

// After a failed load the lookup below creates the empty entry, and the count then finds it on
// later calls. The reference stays valid when other paths are added, but loading the same path
// again replaces the records behind it.
const ObjectRecords& GetObjectList(const std::string& path) {
    if (ObjectListCache().count(path) == 0) LoadObjectList(path);
    return ObjectListCache()[path];
}

} // namespace Ember
