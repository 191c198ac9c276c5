/*
 * Builds a board from a level's background alone and gives it one key, Escape, as the way out.
 */
#include "scenes/shell/PlainBoard.h"

#include "game/BoardShell.h"
#include "game/DataPath.h"
#include "game/LevelTypes.h"
#include "kit/KInputEvent.h"

namespace Ember {

namespace {
const char* const kMainMenuLevel = "data/levels/main_menu/mainmenu.xml";
} // namespace

CPlainBoard::CPlainBoard(const std::string& levelPath, int boardType)
    : CBaseBoard(levelPath), mBoardType(boardType) {
    LoadLevelBackground();
}

void CPlainBoard::KeyDown(int keyCode) {
    CBaseBoard::KeyDown(keyCode);
    if (keyCode == K_VK_ESCAPE) GetBoardShell().ChangeLevel(kMainMenuLevel);
}

void RegisterPlainBoardStandIn() {
    SetStandInBoardFactory([](const std::string& levelPath, int boardType) {
        // The board keeps the type it was asked for, so GetBoardType answers for the level's kind.
        // One pointer fills both fields of the result.
        auto* board = new CPlainBoard(levelPath, boardType);
        return MadeBoard{board, board};
    });
}

} // namespace Ember
