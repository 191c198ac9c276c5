#pragma once
// The demo's two puzzle close-ups in the gatehouse: a sea chest with a lock of three symbol wheels
// and a round table of nine digit tiles, with their scene files, pictures, sounds and texts.
#include "tools/content/LevelXml.h"

#include <string>
#include <vector>

namespace contentgen {

// The chest's and the round table's scene files.
const std::string& DemoChestLevelPath();
const std::string& DemoRoundTableLevelPath();

// The chest and the table as they stand in the gatehouse, and the gatehouse zones that open them.
Object PuzzleChestObject();
Object PuzzleTableObject();
std::string PuzzleGatehouseZones();

// Game texts of the two close-ups, written after the others.
struct PuzzleText {
    int id;
    const char* text;
};
const std::vector<PuzzleText>& PuzzleCloseUpTexts();

// Scene files, pictures and sounds of the two close-ups.
void WritePuzzleCloseUps(ContentWriter& out);

} // namespace contentgen
