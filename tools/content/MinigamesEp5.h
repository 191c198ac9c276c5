#pragma once
// The minigames of episode 5 in the demo tree: the temple doors with their 24 carved symbols and
// the altar's fire, the altar's ring of numbered stones, and the untangling of ropes; each with
// its level, labelled pictures, sounds and texts.
#include "tools/content/ContentWriter.h"
#include "tools/content/MinigameContent.h"

#include <string>
#include <utility>
#include <vector>

namespace contentgen {

extern const char kAidsTempleDoorsLevel[];
extern const char kAidsAltarLevel[];
extern const char kUntangleLevel[];

// The centre of door symbol n (1 to 24) on the doors.
struct DoorSpot {
    int x, y;
};
DoorSpot TempleDoorSymbolCentre(int n);

// The untangling: ten knots "point_1" to "point_10" start on a circle; each stage joins some of
// them in a ring (in the order of `cycle`) with `chords` lines from the ring's first knot to its
// third, fourth and so on, which no longer cross once the knots stand round a circle in that order.
struct UntangleStage {
    std::vector<int> cycle;
    int chords;
};
constexpr int kUntanglePoints = 10;
const std::vector<UntangleStage>& UntangleStages();
std::vector<std::pair<int, int>> UntangleLines(const UntangleStage& stage);
// Where knot n starts, and where a stage's solution puts it.
DoorSpot UntanglePointStart(int n);
DoorSpot UntangleTarget(const UntangleStage& stage, int point);

void WriteMinigamesEp5(ContentWriter& out);
// The texts of these boards besides their help texts.
const std::vector<MinigameText>& MinigameEp5Texts();
// Seeds of the minigame level fuzz target for these boards.
std::vector<std::pair<std::string, std::string>> MinigameEp5FuzzSeeds();

} // namespace contentgen
