#pragma once
// The records of the player's world state and of the start-up tables. All text is narrow; a
// level is a level file path such as "data/levels/ep_1/greeks_camp/greeks_camp.xml".
#include <string>
#include <vector>

namespace Ember {

class EmberImage;

// An object, item or zone of one level.
struct ObjectRef {
    std::string level;
    std::string name;
};

// An object hidden by the story (or by the game's default list).
struct DisabledObject {
    std::string level;
    std::string image; // the object's name
    bool skipFromDraw = false;
};

struct MovedObject {
    std::string level;
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
};

// An object that the story placed into a level; its name is the image file's name without
// folders and extension.
struct AddedObject {
    std::string level;
    std::string imageFile;
    float x = 0.0f;
    float y = 0.0f;
    int renderQueue = 0;
};

// The saved progress of an unfinished hidden-object scene.
struct HOBoardState {
    std::string level;
    std::vector<std::string> collectedObjects;
    std::vector<std::string> openedObjects;
};

// An item of the catalogue or of a player's inventory.
struct InventoryItem {
    std::string name;
    std::string iconFile;
    std::u16string caption;     // shown when the mouse is over the item
    float captionFade = 0.0f;   // moved by the inventory toolbar
    EmberImage* icon = nullptr; // from the game's image cache, not owned
    float iconAlpha = 0.0f;     // moved by the inventory toolbar
    std::vector<std::string> needParts;
    std::vector<std::string> haveParts;
};

} // namespace Ember
