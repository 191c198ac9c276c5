#pragma once
// The two minigames of episode 4 played like hidden-object scenes, in the demo tree: Tiresius'
// room with its twelve places and icons, and the crowded picture of the animal identification.
#include "tools/content/ContentWriter.h"
#include "tools/content/MinigameContent.h"

#include <string>
#include <utility>
#include <vector>

namespace contentgen {

void WriteMinigamesHud(ContentWriter& out);

// Seeds of the minigame level fuzz target for the two boards: the Tiresius room's level holds its
// objects and names its zones file, which follows the marker line.
std::vector<std::pair<std::string, std::string>> MinigamesHudFuzzSeeds();

extern const char kTiresiusRoomLevel[];
extern const char kIdentificationLevel[];

// The captions of Tiresius' icons.
const std::vector<MinigameText>& MinigamesHudTexts();

// A place of Tiresius' room: its icon and the top-left corner of its frame (160 x 120).
struct TiresiusPlace {
    const char* icon;
    int x, y;
    // What the place shows that wants the thing: the player works out which thing goes there.
    const char* clue;
};
const std::vector<TiresiusPlace>& TiresiusPlaces();
constexpr int kTiresiusPlaceW = 160, kTiresiusPlaceH = 120;

// An animal of the identification's picture: its object name, the library picture of its kind (and
// of one riding on it, else 0), and its box in the scene.
struct IdentificationAnimal {
    const char* name;
    char32_t body;
    char32_t rider;
    int x, y, w, h;
};
// The eight wanted animals in the board's order, then the others of the crowd.
const std::vector<IdentificationAnimal>& IdentificationAnimals();
// The HUD's icon of the wanted animal: its picture on a plate.
constexpr int kIdentificationIconW = 120, kIdentificationIconH = 96;

// The identification's level, its scene and its icons alone.
void WriteIdentification(ContentWriter& out);

} // namespace contentgen
