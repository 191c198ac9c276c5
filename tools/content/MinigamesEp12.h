#pragma once
// The minigames of the first two episodes in the demo tree: their levels, the files their boards
// read besides, their pictures, sounds and texts.
#include "tools/content/ContentWriter.h"
#include "tools/content/MinigameContent.h"

#include <string>
#include <utility>
#include <vector>

namespace contentgen {

void WriteMinigamesEp12(ContentWriter& out);
// The boards' own texts besides the help texts (the last words, the dead-end notes).
const std::vector<MinigameText>& MinigameEp12Texts();
// Seeds of the minigame level fuzz target: a byte that picks the kind, the level in the shape the
// tree has it, and after the marker line the second file its board reads.
std::vector<std::pair<std::string, std::string>> MinigameEp12FuzzSeeds();

// The card piles: their level, their scene, the cards' pictures and sounds.
void WriteCardsMinigame(ContentWriter& out);

// The wooden horse: its level, its scene and its stages (the "contours" element).
void WriteBuildHorse(ContentWriter& out);
std::vector<Object> HorseObjects();
std::string HorseContours();

// The bridge: its level, its scene (the object list beside the level) and its three groups.
void WriteRepairBridge(ContentWriter& out);
std::vector<Object> BridgeObjects();
std::string BridgeGroups();

// The fishing: its level and its scene.
void WriteFishing(ContentWriter& out);
std::vector<Object> FishingObjects();

// The torn roll: where each piece belongs and where it lies at the start (top-left corners).
struct RollPiece {
    const char* name;
    int targetX, targetY;
    int startX, startY;
};
inline constexpr int kRollPieceW = 120, kRollPieceH = 160;
const std::vector<RollPiece>& RollPieces();

} // namespace contentgen
