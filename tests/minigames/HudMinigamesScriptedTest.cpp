// The two minigames with the hidden-object HUD in the whole game on the demo content, each entered
// as a saved game resumes there and solved by clicks through the real program loop, with the
// hint used once on the way: the story hears of the solve once and the game goes on from the
// next level back to the main menu. Screenshots of the start, the hint's trail, the play and the
// solve go to the temporary folder "kaldoran-minigames-hud-<run mark>".
#include "tests/scenes/ScriptedGame.h"

#include "game/HelpDialog.h"
#include "game/UserProfile.h"
#include "minigames/IdentificationBoard.h"
#include "minigames/TiresiusRoomBoard.h"
#include "tests/minigames/MinigameScript.h"
#include "tools/content/MinigamesHud.h"

#include <gmock/gmock.h>

namespace hud_minigames_scripted_test {

using scenetest::Script;
using scenetest::Step;
using Game = scenetest::ScriptedGame;

class HudMinigamesRun : public scenetest::ScriptedGameTest {
protected:
    HudMinigamesRun() : ScriptedGameTest("kaldoran-minigames-hud") {}

    // A new player (with task `task` added first when above 0), the level resumed from the menu;
    // then the board's own steps, and from the next level back to the menu.
    static Script Around(const char* level, int task, std::vector<Step> play) {
        Script script;
        script.steps = {
            minigametest::NewPlayerStep("Ida"),
            {"menu",
             [](Game& g) { return g.OnMenu(); },
             {},
             [level, task](Game& g) {
                 if (task > 0) g.GetCurrentUser()->AddTask(task);
                 g.ResumeAt(level);
             }},
        };
        script.steps.insert(script.steps.end(), play.begin(), play.end());
        for (Step& step : minigametest::LeaveSteps(level))
            script.steps.push_back(step);
        return script;
    }
    template <class Board> static bool Idle(Game& g, int frames) {
        auto* board = g.Board<Board>();
        return board != nullptr && g.NoDialog() && g.FramesInStep() >= frames &&
               board->GetHintHud().GetHud().GetFlights().empty();
    }
    // The hint button pressed, and the trails on their way a little later.
    template <class Board> static std::vector<Step> HintSteps() {
        return {{"hint",
                 [](Game& g) { return Idle<Board>(g, 30); },
                 {},
                 [](Game& g) { g.ClickWidget(g.Board<Board>()->GetHintHud().GetHintButton()); }},
                {"hint-trail",
                 [](Game& g) {
                     return !g.Board<Board>()->GetHintHud().GetHud().GetFlights().empty() &&
                            g.FramesInStep() >= 20;
                 },
                 {},
                 {}}};
    }
    template <class Board> static Step SolvedStep() {
        return {"solved",
                [](Game& g) {
                    auto* board = g.Board<Board>();
                    return board != nullptr && board->GetFrame().mSolved && g.FramesInStep() >= 60;
                },
                {},
                {}};
    }
};

TEST_F(HudMinigamesRun, TiresiusThingsAreCarriedToTheirPlacesAfterAHint) {
    const char* level = contentgen::kTiresiusRoomLevel;
    std::vector<Step> play = {
        {"start-help",
         [](Game& g) {
             return g.Board<Ember::CTiresiusRoomBoard>() != nullptr && minigametest::HelpShown(g);
         },
         {},
         minigametest::CloseHelp},
    };
    for (const Step& step : HintSteps<Ember::CTiresiusRoomBoard>())
        play.push_back(step);
    // The pointer rests on the knife: its caption shows over it.
    play.back().act = [](Game& g) {
        const Ember::CVector2 knife = g.Board<Ember::CTiresiusRoomBoard>()->GetIconObject(0)->GetPosition();
        g.MoveTo(static_cast<int>(knife.x), static_cast<int>(knife.y));
    };
    play.push_back({"caption",
                    [](Game& g) { return g.Board<Ember::CTiresiusRoomBoard>()->GetCaptionAlpha(0) == 1.0f; },
                    {},
                    {}});
    const std::vector<contentgen::TiresiusPlace>& places = contentgen::TiresiusPlaces();
    for (int i = 0; i < 12; ++i) {
        play.push_back({std::string("carry-") + Ember::TiresiusIcons::Rows()[i].name,
                        [i](Game& g) {
                            auto* board = g.Board<Ember::CTiresiusRoomBoard>();
                            return Idle<Ember::CTiresiusRoomBoard>(g, 40) && board->GetIcons().InPlay(i) &&
                                   !board->GetIconObject(i)->IsMoving();
                        },
                        {},
                        [i, &places](Game& g) {
                            const Ember::CVector2 slot =
                                g.Board<Ember::CTiresiusRoomBoard>()->GetIconObject(i)->GetPosition();
                            const std::string name = Ember::TiresiusIcons::Rows()[i].name;
                            for (const contentgen::TiresiusPlace& place : places)
                                if (name == place.icon) {
                                    g.Click(static_cast<int>(slot.x), static_cast<int>(slot.y));
                                    g.Click(place.x + contentgen::kTiresiusPlaceW / 2,
                                            place.y + contentgen::kTiresiusPlaceH / 2);
                                }
                        }});
    }
    play.push_back(SolvedStep<Ember::CTiresiusRoomBoard>());
    Script script = Around(level, 3756, play);
    bool taskCompleted = false;
    script.steps.back().act = [&taskCompleted](Game& g) {
        const std::vector<int>& done = g.GetCurrentUser()->GetTasksCompleted();
        taskCompleted = std::find(done.begin(), done.end(), 3756) != done.end();
        g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kQuitButtonId));
    };
    Play(script, "tiresius-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(level));
    EXPECT_TRUE(taskCompleted);
}

TEST_F(HudMinigamesRun, TheWantedAnimalsAreFoundOneAfterTheOtherAfterAHint) {
    const char* level = contentgen::kIdentificationLevel;
    std::vector<Step> play = {
        {"start",
         [](Game& g) {
             return g.Board<Ember::CIdentificationBoard>() != nullptr && g.NoDialog() &&
                    g.FramesInStep() >= 60;
         },
         {},
         {}},
    };
    for (const Step& step : HintSteps<Ember::CIdentificationBoard>())
        play.push_back(step);
    for (int i = 0; i < 8; ++i)
        play.push_back({"find-" + Ember::AnimalQueue::AnimalName(i),
                        [i](Game& g) {
                            return Idle<Ember::CIdentificationBoard>(g, 40) &&
                                   g.Board<Ember::CIdentificationBoard>()->GetQueue().GetCurrentIndex() == i;
                        },
                        {},
                        [i](Game& g) { g.ClickObject(Ember::AnimalQueue::AnimalName(i)); }});
    play.push_back(SolvedStep<Ember::CIdentificationBoard>());
    Script script = Around(level, 0, play);
    Play(script, "identification-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(level));
}

} // namespace hud_minigames_scripted_test
