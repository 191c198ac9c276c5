/*
 * Defines the shell's shared values and their reset; each starting value stands in both places, so
 * a new or changed one needs both edits.
 */
#include "game/GameGlobals.h"

namespace Ember {

std::string gCurrentEpisode;
bool gCheatMode = false;
bool gShuttingDown = false;
bool gLevelChangeInProgress = false;
int gWrongClickCount = 0;
int gToolbarScroll = 0;
int gLastMouseX = 0;
int gLastMouseY = 0;
std::string gStartupFolder;
float gFadeSpeedMultiplier = 1.0f;

void ResetGameGlobals() {
    gCurrentEpisode.clear();
    gCheatMode = false;
    gShuttingDown = false;
    gLevelChangeInProgress = false;
    gWrongClickCount = 0;
    gToolbarScroll = 0;
    gLastMouseX = 0;
    gLastMouseY = 0;
    gStartupFolder.clear();
    // A multiplier's neutral value is 1, so this one is not zeroed.
    gFadeSpeedMultiplier = 1.0f;
}

} // namespace Ember
