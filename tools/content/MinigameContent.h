#pragma once
// What every minigame shares in the demo tree: the frame's pictures (skip button, its back and
// countdown bar, how-to-play button, the minigame menu button), the help texts of the twenty-one
// minigames, and the writer of a minigame level that the boards' content uses.
#include "tools/content/LevelXml.h"

#include <string>
#include <vector>

namespace contentgen {

// One minigame level: its file, word, scene, next level and what its board reads besides.
struct MinigameLevel {
    // "data/levels/ep_1/cards_minigame/cards_minigame.xml".
    std::string path;
    // The "level_type" word.
    std::string word;
    std::vector<Object> objects;
    std::string nextLevel;
    // Further root attributes, and child elements the board reads.
    std::vector<Attr> extra = {};
    std::string children = {};
};

// The object list of a minigame level, named as the episode load screen preloads it where it
// lists one in the level's folder; that may be the level file itself, whose root then holds the
// objects. Else "<folder>/<title>_background.xml".
std::string MinigameBackgroundPath(const std::string& levelPath);
// The object lists of minigame folders that the episode load screen names.
const std::vector<std::string>& PreloadedMinigameLists();

// Writes the level and its object list. While no file stands at its next level, a stand-in goes
// there: an episode starter leading to the main menu (no board, so no story entry runs), until the
// episode's own level is written.
void WriteMinigameLevel(ContentWriter& out, const MinigameLevel& level);
// The level path of a stand-in written for a next level that has no file.
std::string MinigameNextLevelStandIn();

// The minigame level fuzz seeds: a line of kFuzzMarker splits off the board's second file, read
// as kFuzzSecond.
inline constexpr char kFuzzSecond[] = "data/levels/fuzz/second.xml";
inline constexpr char kFuzzMarker[] = "\n--8<--\n";

// The frame pictures in images/interface/hud/.
void WriteMinigameFrameImages(ContentWriter& out);
const std::vector<std::string>& MinigameFrameImagePaths();

// The help texts of the minigames (the frame's help dialog and how-to-play button show them).
struct MinigameText {
    int id;
    const char* text;
};
const std::vector<MinigameText>& MinigameHelpTexts();

} // namespace contentgen
