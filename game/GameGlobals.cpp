#include "game/GameGlobals.h"

namespace Ember {

std::string gCurrentEpisode;
bool gCheatMode = false;
bool gShuttingDown = false;
bool gLevelChangeInProgress = false;
int gWrongClickCount = 0;
int gToolbarScrollOffset = 0;

} // namespace Ember
