// The flute played by hand through the whole game on the demo content, entered as a saved game
// resumes: the help of the first visit is closed, each melody is listened to and played back on
// the note buttons (the first one once with a wrong note, which shows it again), and the cave it
// leads to shows and its options lead back to the main menu. Screenshots go to the temporary folder
// "kaldoran-flute-<run mark>". A second run watches the first melody shown on the generated level: at
// each of its notes exactly that note's hole is lit in its colour, and between two notes none is.
#include "tests/minigames/MinigameScript.h"

#include "framework/ButtonWidget.h"
#include "kit/KWindow.h"
#include "minigames/FluteMiniGameBoard.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace flute_board_scripted_test {

using scenetest::Script;
using Game = scenetest::ScriptedGame;
using minigametest::CloseHelp;
using minigametest::HelpShown;

const char kFlute[] = "data/levels/ep_2/flute_mini_game/flute_mini_game.xml";

void Press(Game& g, const Ember::ButtonWidget* button) {
    g.Click(button->X() + button->Width() / 2, button->Y() + button->Height() / 2);
}

int ButtonOf(const std::string& colour) {
    for (int id = Ember::FluteSequencer::kFirstNoteButton; id <= Ember::FluteSequencer::kLastNoteButton; ++id)
        if (Ember::FluteSequencer::ColourOfButton(id) == colour)
            return id - Ember::FluteSequencer::kFirstNoteButton;
    return 0;
}

// During the player's turn: the notes of the current melody on their buttons. True once `left`
// melodies are left (or the flute is played out).
bool PlayUntil(Game& g, size_t left) {
    auto* board = g.Board<Ember::CFluteMiniGameBoard>();
    if (board == nullptr || !g.NoDialog()) return false;
    const Ember::FluteSequencer& flute = board->GetSequencer();
    if (flute.GetMelodies().size() <= left || flute.GetPhase() == 3) return true;
    if (flute.GetPhase() != 2) return false;
    for (const std::string& note : flute.GetNoteQueue())
        Press(g, board->GetNoteButton(ButtonOf(note)));
    return false;
}

bool PlayersTurn(Game& g) {
    auto* board = g.Board<Ember::CFluteMiniGameBoard>();
    return board != nullptr && g.NoDialog() && board->GetSequencer().GetPhase() == 2;
}

// The holes' middles and the colours of their lit pictures, blue, red, yellow and green; a plain
// hole is dark wood.
const scenetest::ScreenPoint kHoles[4] = {{409, 480}, {560, 480}, {720, 480}, {870, 480}};
const scenetest::Rgb kLitColours[4] = {{60, 110, 230}, {220, 50, 40}, {240, 200, 30}, {60, 180, 70}};
const scenetest::Rgb kPlainHole = {40, 24, 10};

// The four holes as they must look with that note's hole lit (-1: none).
std::vector<std::pair<scenetest::ScreenPoint, scenetest::Rgb>> HolesWithLit(int lit) {
    std::vector<std::pair<scenetest::ScreenPoint, scenetest::Rgb>> pixels;
    for (int i = 0; i < 4; ++i)
        pixels.push_back({kHoles[i], i == lit ? kLitColours[i] : kPlainHole});
    return pixels;
}

// The melody being shown, with `left` notes still to show and the hole of `lit` lit (empty: none).
auto Showing(size_t left, std::string lit) {
    return [left, lit](Game& g) {
        auto* board = g.Board<Ember::CFluteMiniGameBoard>();
        return board != nullptr && g.NoDialog() && board->GetSequencer().GetPhase() == 1 &&
               board->GetSequencer().GetNoteQueue().size() == left &&
               board->GetSequencer().GetLitNote() == lit;
    };
}

class FluteRun : public scenetest::ScriptedGameTest {
protected:
    FluteRun() : ScriptedGameTest("kaldoran-flute") {}
};

TEST_F(FluteRun, EveryMelodyPlayedBackSolvesTheFlute) {
    Script script;
    script.steps = minigametest::EnterSteps<Ember::CFluteMiniGameBoard>("Pan", kFlute);
    script.steps.insert(script.steps.end(),
                        {
                            {"melody-shown",
                             [](Game& g) {
                                 auto* board = g.Board<Ember::CFluteMiniGameBoard>();
                                 return board != nullptr && g.NoDialog() &&
                                        board->GetSequencer().GetNoteQueue().size() == 1 &&
                                        board->GetSequencer().GetPhase() == 1;
                             },
                             {},
                             {}},
                            // A wrong note first: the melody is shown again.
                            {"players-turn",
                             PlayersTurn,
                             {},
                             [](Game& g) {
                                 const auto* board = g.Board<Ember::CFluteMiniGameBoard>();
                                 const int first = ButtonOf(board->GetSequencer().GetNoteQueue().front());
                                 Press(g, board->GetNoteButton((first + 1) % 4));
                             }},
                            {"shown-again",
                             [](Game& g) {
                                 auto* board = g.Board<Ember::CFluteMiniGameBoard>();
                                 return board != nullptr && board->GetSequencer().GetPhase() == 1 &&
                                        g.FramesInStep() >= 30;
                             },
                             {},
                             {}},
                            {"second-melody", [](Game& g) { return PlayUntil(g, 2); }, {}, {}},
                            {"solved",
                             [](Game& g) {
                                 return PlayUntil(g, 0) &&
                                        g.Board<Ember::CFluteMiniGameBoard>()->GetFrame().mSolved &&
                                        g.FramesInStep() >= 20;
                             },
                             {},
                             {}},
                        });
    for (scenetest::Step& step : minigametest::LeaveSteps(kFlute))
        script.steps.push_back(std::move(step));
    for (scenetest::Step& step : script.steps)
        step.timeoutFrames = 8000;
    Play(script);
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(kFlute));
}

TEST_F(FluteRun, TheMelodyIsShownNoteByNoteEachNotesHoleLitAlone) {
    Script script;
    script.steps = minigametest::EnterSteps<Ember::CFluteMiniGameBoard>("Pan", kFlute);
    // The first melody: blue, red, yellow.
    script.steps.insert(script.steps.end(), {
                                                {"note-1-blue", Showing(2, "blue"), HolesWithLit(0), {}},
                                                {"between-notes", Showing(2, ""), HolesWithLit(-1), {}},
                                                {"note-2-red", Showing(1, "red"), HolesWithLit(1), {}},
                                                {"note-3-yellow", Showing(0, "yellow"), HolesWithLit(2), {}},
                                                {"players-turn", PlayersTurn, HolesWithLit(-1),
                                                 [](Game&) { KWindow::postQuitRequest(); }},
                                            });
    for (scenetest::Step& step : script.steps)
        step.timeoutFrames = 3000;
    Play(script);
}

} // namespace flute_board_scripted_test
