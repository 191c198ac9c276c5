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
// The inventory toolbar's scroll position that boards carry from one to the next.
extern int gToolbarScrollOffset;

} // namespace Ember
