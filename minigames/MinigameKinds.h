#pragma once
// The twenty-one minigame kinds: for each, the board type and "level_type" word of the level-type
// table, the help text, the profile flag that remembers the help was shown (spelled as the saved
// profiles spell it), where the skip button stands, the wait after solving, who reads the level
// file, and the factory of its board once the board is built. RegisterMinigameBoards hands the
// built kinds to the level-type table; the others open the stand-in board.
#include "game/LevelTypes.h"
#include "minigames/MinigameFrame.h"

#include <vector>

namespace Ember {

struct MinigameKind {
    int type;
    const char* word;
    int helpText;
    // Empty when the help opens on every entry.
    const char* helpShownFlag;
    // False: the help opens only from the how-to-play button (or never, on a board without one).
    bool helpOpensByItself;
    // False for the two boards that carry the hidden-object HUD instead of skip and how-to-play.
    bool hasSkipButton;
    int skipX;
    int skipY;
    float waitAfterSolving;
    // The board reads its level file with LoadMinigameLevel; otherwise with a reader of its own.
    bool sharedReader;
    MinigameFrame::SkipRule skipRule;
    // Null while the kind's board is not built.
    BoardFactory factory;
};

// Every kind, in board type order.
const std::vector<MinigameKind>& GetMinigameKinds();
// The kind of a board type; null for a type that is no minigame.
const MinigameKind* FindMinigameKind(int type);
// Replaces the factory of a kind (for tests and for the boards being built); returns the old one.
BoardFactory SetMinigameFactory(int type, BoardFactory factory);

// Registers every built minigame board with the level-type table.
void RegisterMinigameBoards();

} // namespace Ember
