/*
 * Registers a maker for each shell board, so that a board can be built from its kind and a level
 * path.
 */
#include "scene/ShellBoards.h"

#include "game/LevelTypes.h"
#include "scene/EpisodeLoadScreen.h"
#include "scene/LoadScreen.h"
#include "scene/MainMenu.h"
#include "scene/SplashSceensBoard.h"

namespace Ember {

namespace {

template <class Board> void Register() {
    RegisterBoardKind(Board::kBoardType, [](const std::string& levelPath) {
        auto* board = new Board(levelPath);
        // One new object fills both members, so they must not be deleted separately.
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
