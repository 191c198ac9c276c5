/*
 * Ties four board classes to their level types through one template, which needs a kBoardType and
 * a constructor taking the level path from each class.
 */
#include "scenes/shell/ShellBoards.h"

#include "game/LevelTypes.h"
#include "scenes/shell/EpisodeLoadScreen.h"
#include "scenes/shell/LoadScreen.h"
#include "scenes/shell/MainMenu.h"
#include "scenes/shell/SplashSceensBoard.h"

namespace Ember {

namespace {

template <class Board> void Register() {
    RegisterBoardKind(Board::kBoardType, [](const std::string& levelPath) {
        // One new board fills both fields of the result.
        auto* board = new Board(levelPath);
        return MadeBoard{board, board};
    });
}

} // namespace

void RegisterShellBoards() {
    Register<CLoadScreen>();
    Register<CEpisodeLoadScreen>();
    Register<CMainMenu>();
    Register<CSplashSceensBoard>();
}

} // namespace Ember
