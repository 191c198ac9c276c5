#pragma once
// The parts every minigame's whole-game run shares: a new player, the minigame entered from the
// menu as a saved game resumes there, its help of the first visit closed, and the way out through
// the main menu's quit button.
#include "tests/scenes/ScriptedGame.h"

#include "game/CreateUserDialog.h"
#include "game/HelpDialog.h"
#include "game/OptionsDialog.h"
#include "minigames/FishingBoard.h"
#include "minigames/FishingLine.h"
#include "scenes/CutSceneBoard.h"

#include <memory>
#include <string>
#include <vector>

namespace minigametest {

using Game = scenetest::ScriptedGame;

// The prompt the menu opens while there is no player, answered with that name.
inline scenetest::Step NewPlayerStep(std::string name) {
    return {"new-player",
            [](Game& g) {
                return g.IsScreenFaderIdle() &&
                       g.Shown<Ember::CCreateUserDialog>(Ember::CCreateUserDialog::kDialogId);
            },
            {},
            [name](Game& g) {
                g.Type(name.c_str());
                g.PressReturn();
            }};
}

// The help dialog with its button shown.
inline bool HelpShown(Game& g) {
    auto* help = g.Open<Ember::CHelpDialog>(Ember::CHelpDialog::kDialogId);
    return help != nullptr && help->GetOkButton()->IsVisible() && g.FramesInStep() >= 10;
}

inline void CloseHelp(Game& g) {
    Ember::CMyButton* ok = g.Open<Ember::CHelpDialog>(Ember::CHelpDialog::kDialogId)->GetOkButton();
    const int x = ok->X() + ok->Width() / 2, y = ok->Y() + ok->Height() / 2;
    g.MoveTo(x, y);
    g.PressAndRelease(x, y);
}

// A new player of that name, the board of the level entered from the menu and its help closed.
template <class Board> std::vector<scenetest::Step> EnterSteps(const char* player, const char* level) {
    return {
        NewPlayerStep(player),
        {"menu", [](Game& g) { return g.OnMenu(); }, {}, [level](Game& g) { g.ResumeAt(level); }},
        {"help", [](Game& g) { return g.Board<Board>() != nullptr && HelpShown(g); }, {}, CloseHelp},
    };
}

// The fishing: the button held where the mouse rests for that many frames. A frame carries more
// than one update step, so a hold of 60 frames stays well below the 167 steps that break the line.
inline void HoldButton(Game& g, int frames) {
    std::vector<scenetest::ScreenPoint> points(static_cast<size_t>(frames), scenetest::ScreenPoint{500, 400});
    g.Drag(points);
}

// The fishing played: one move of the player once the last has played out, a click at a bite, a
// hold and a rest while reeling. True once `caught` fish are landed and the board has gone back to
// waiting or is solved.
inline bool FishUntil(Game& g, int caught) {
    auto* board = g.Board<Ember::CFishingBoard>();
    if (board == nullptr || !g.NoDialog()) return false;
    const Ember::FishingLine& line = board->GetLine();
    if (line.GetFishCaught() >= caught &&
        (line.GetPhase() == Ember::FishingLine::kWaiting || line.IsSolved()))
        return true;
    if (line.GetPhase() == Ember::FishingLine::kBite && line.GetBiteTimer() < 1.0f) {
        g.PressAndRelease(500, 400);
    } else if (line.GetPhase() == Ember::FishingLine::kReeling) {
        HoldButton(g, 60);
        g.Hold(40);
    }
    return false;
}

// Back on the main menu after the next level's stand-in: the game is closed.
inline scenetest::Step QuitStep() {
    return {"menu-after",
            [](Game& g) { return g.OnMenu(); },
            {},
            [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kQuitButtonId)); }};
}

// Out of the minigame at `level` to the main menu: straight there through the next level's
// stand-in, or, where an episode makes the next level, from that level through the options
// dialog, past the cut scenes between. Then the game is closed.
inline std::vector<scenetest::Step> LeaveSteps(std::string level) {
    auto settled = std::make_shared<int>(0);
    return {
        {"next-level",
         [level, settled](Game& g) {
             if (g.OnMenu()) return true;
             // The first walk's tutorial covers the level and takes the next click: it is put away.
             if (scenetest::TutorialInTheWay(g)) {
                 *settled = 0;
                 return false;
             }
             // Cut scenes on the way are clicked through, a phrase at a time, as a player in a
             // hurry would: their captions stay up long enough to read.
             if (g.BoardType() == Ember::CCutSceneBoard::kBoardType && g.FramesInStep() % 25 == 24)
                 g.Click(512, 300);
             const bool there = g.GetCurrentBoard() != nullptr && !g.OnLevel(level.c_str()) &&
                                g.BoardType() != Ember::CCutSceneBoard::kBoardType && g.NoDialog() &&
                                g.IsScreenFaderIdle();
             *settled = there ? *settled + 1 : 0;
             return *settled >= 30;
         },
         {},
         [](Game& g) {
             if (!g.OnMenu()) g.ShowOptionsDialog(true);
         }},
        {"options",
         [](Game& g) { return g.OnMenu() || g.Shown<COptionsDialog>(COptionsDialog::kDialogId); },
         {},
         [](Game& g) {
             if (!g.OnMenu())
                 g.ClickWidget(g.Open<COptionsDialog>(COptionsDialog::kDialogId)->GetToMenuButton());
         }},
        QuitStep(),
    };
}

} // namespace minigametest
