// The words on the minigame frame's buttons read in every look the player sees: the how-to-play and
// the restart button at rest, lit under the pointer and pressed; the skip label over the countdown
// bar while the bar is empty, while its end runs under the word and when it is nearly full; and the
// skip button at rest, lit and pressed once the countdown is out. The frame is the card board's,
// entered again and again with the countdown set in the player's profile. Screenshots go to the
// temporary folder "kaldoran-frame-labels-<run mark>".
#include "tests/minigames/MinigameScript.h"

#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "minigames/CardsBoard.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace frame_labels_scripted_test {

using scenetest::Script;
using scenetest::Step;
using Game = scenetest::ScriptedGame;

const char kCards[] = "data/levels/ep_1/cards_minigame/cards_minigame.xml";
// A point on the table clear of every card and button, where a held button is let go.
constexpr int kAwayX = 300, kAwayY = 250;

Ember::CCardsBoard* Cards(Game& g) {
    return g.Board<Ember::CCardsBoard>();
}

// The countdown the next deal starts from, as a share of the bar already filled.
void SetFill(Game& g, double fill) {
    const int countdown = static_cast<int>(std::lround(Ember::gCurrentSkipTime * (1.0 - fill)));
    g.GetCurrentUser()->SetFlag(Ember::CCardsBoard::kSkipTimeFlag, std::to_string(countdown));
}

// Where the pointer rests on a button: near its left end, so that the arrow hides none of the label.
scenetest::ScreenPoint PointOn(const Ember::CMyButton* button) {
    return {button->X() + button->Width() / 8, button->Y() + button->Height() / 2};
}

// The board on screen, settled, with no dialog over it.
bool Settled(Game& g, int frames) {
    return Cards(g) != nullptr && g.NoDialog() && g.IsScreenFaderIdle() && g.FramesInStep() >= frames;
}

// A button's label at rest, then lit under the pointer, then pressed, let go away from it; `then`
// runs once it is let go.
std::vector<Step> ButtonLooks(const std::string& name, Ember::CMyButton* (*button)(Game&),
                              std::function<void(Game&)> then) {
    return {
        // Long enough for the dimmer of a help just closed to have lifted.
        {name + "-at-rest",
         [](Game& g) { return Settled(g, 60); },
         {},
         [name, button](Game& g) {
             g.ExpectReadable(name + " at rest", {Game::AreaOf(button(g))});
             const scenetest::ScreenPoint c = PointOn(button(g));
             g.MoveTo(c.x, c.y);
         }},
        {name + "-lit",
         [button](Game& g) { return Settled(g, 10) && button(g)->IsOver(); },
         {},
         [name, button](Game& g) {
             g.ExpectReadable(name + " lit", {Game::AreaOf(button(g))});
             const scenetest::ScreenPoint c = PointOn(button(g));
             g.ButtonDown(c.x, c.y);
         }},
        {name + "-pressed",
         [button](Game& g) { return Settled(g, 5) && button(g)->IsButtonDown(); },
         {},
         [name, button](Game& g) {
             g.ExpectReadable(name + " pressed", {Game::AreaOf(button(g))});
             g.ButtonUp(kAwayX, kAwayY);
         }},
        {name + "-let-go", [](Game& g) { return Settled(g, 5); }, {}, std::move(then)},
    };
}

// The skip label over the countdown bar filled that far; then the next deal, filled `next`.
Step SkipBarLook(double fill, double next) {
    return {"skip-bar-" + std::to_string(static_cast<int>(fill * 100)),
            [fill](Game& g) {
                return Settled(g, 30) && !Cards(g)->GetSkipButton()->IsVisible() &&
                       std::abs(Cards(g)->GetFrame().SkipBarWidth() / Ember::MinigameFrame::kSkipBarWidth -
                                fill) < 0.02;
            },
            {},
            [fill, next](Game& g) {
                g.ExpectReadable("skip label over a bar " + std::to_string(static_cast<int>(fill * 100)) +
                                     "% full",
                                 {Game::AreaOf(Cards(g)->GetSkipButton())});
                SetFill(g, next);
                Cards(g)->ChangeLevel(kCards, 0.0f);
            }};
}

class FrameLabelsRun : public scenetest::ScriptedGameTest {
protected:
    FrameLabelsRun() : ScriptedGameTest("kaldoran-frame-labels") {}
};

TEST_F(FrameLabelsRun, EveryButtonLabelReadsInEveryLook) {
    Script script;
    script.steps = {
        minigametest::NewPlayerStep("Labels"),
        {"menu",
         [](Game& g) { return g.OnMenu(); },
         {},
         [](Game& g) {
             g.ResumeAt(kCards);
             SetFill(g, 0.0);
         }},
        {"help",
         [](Game& g) { return Cards(g) != nullptr && minigametest::HelpShown(g); },
         {},
         minigametest::CloseHelp},
    };
    auto add = [&script](std::vector<Step> steps) {
        script.steps.insert(script.steps.end(), steps.begin(), steps.end());
    };
    add(ButtonLooks("how-to-play",
                    [](Game& g) -> Ember::CMyButton* { return Cards(g)->GetHowToPlayButton(); }, {}));
    add(ButtonLooks(
        "restart", [](Game& g) -> Ember::CMyButton* { return Cards(g)->GetRestartButton(); },
        [](Game& g) {
            SetFill(g, 0.0);
            Cards(g)->ChangeLevel(kCards, 0.0f);
        }));
    // The label spans about the middle fifth of the bar: its end runs under the word from about
    // two fifths to three fifths full.
    const std::vector<double> fills = {0.0, 0.4, 0.47, 0.54, 0.61, 0.97, 1.0};
    for (size_t i = 0; i + 1 < fills.size(); ++i)
        script.steps.push_back(SkipBarLook(fills[i], fills[i + 1]));
    add(ButtonLooks(
        "skip", [](Game& g) -> Ember::CMyButton* { return Cards(g)->GetSkipButton(); },
        [](Game& g) { g.ShowOptionsDialog(true); }));
    std::vector<Step> leave = minigametest::LeaveSteps(kCards);
    script.steps.insert(script.steps.end(), leave.begin() + 1, leave.end());
    for (Step& step : script.steps)
        step.timeoutFrames = 2000;
    Play(script);
}

} // namespace frame_labels_scripted_test
