#pragma once
// Process-wide values of the game shell that boards, dialogs, the story and the data layer share.
#include <string>

namespace Ember {

// "ep_1" to "ep_7", or empty outside the episodes; written only by the level change.
extern std::string gCurrentEpisode;
// The developer cheat mode, set when the reserved player is selected and cheats are allowed.
extern bool gCheatMode;
// Set when the game starts releasing its resources: profile writes then go ahead at once.
extern bool gShuttingDown;
// True while a level change runs: profile writes then go ahead at once.
extern bool gLevelChangeInProgress;
// Clicks in a row that did nothing.
extern int gWrongClickCount;
// The inventory toolbar's scroll of the last updated board, so that the next board starts with it.
extern int gToolbarScroll;
// The widget manager's last mouse position, copied by the current board at every update.
extern int gLastMouseX;
extern int gLastMouseY;
// The full path of the folder the game's data lies in, as the application found it at start-up;
// the level picker's files are taken relative to it.
extern std::string gStartupFolder;
// Speed factor of the screen fader; every board sets it from its level file.
extern float gFadeSpeedMultiplier;

// Puts every value above back where a new process has it. A game that ended leaves
// gShuttingDown set (and a level change cut short leaves its flag): the next game made in the
// same process starts from the values a first game has.
void ResetGameGlobals();

} // namespace Ember
