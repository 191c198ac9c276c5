// The card piles played by hand through the whole game on the generated content, entered as a saved
// game resumes: the help of the first visit is closed, then the two top cards that match are
// clicked, pair after pair (never the pair that leaves a card without its partner), until the
// table is clear, and from the next level the player goes to the main menu. Screenshots go to the
// temporary folder "kaldoran-card-piles-<run mark>".
#include "tests/minigames/MinigameScript.h"

#include "minigames/CardsBoard.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace cards_board_scripted_test {

using scenetest::Script;
using Game = scenetest::ScriptedGame;
using minigametest::CloseHelp;
using minigametest::HelpShown;

const char kCards[] = "data/levels/ep_1/cards_minigame/cards_minigame.xml";

int CardsLeft(const Ember::CardPiles& piles) {
    int left = 0;
    for (const auto& pile : piles.GetPiles())
        left += static_cast<int>(pile.size());
    return left;
}

using Names = std::vector<std::vector<std::string>>; // each pile's card names, the top card first

Names NamesOf(const Ember::CardPiles& piles) {
    Names names;
    for (const auto& pile : piles.GetPiles()) {
        names.emplace_back();
        for (const Ember::CDrawableObject* card : pile)
            names.back().push_back(card->GetName());
    }
    return names;
}

// Whether the piles can still be cleared, trying every pair there is.
bool Clears(const Names& piles) {
    bool empty = true;
    for (size_t a = 0; a < piles.size(); ++a) {
        empty = empty && piles[a].empty();
        for (size_t b = a + 1; b < piles.size(); ++b) {
            if (piles[a].empty() || piles[b].empty() || piles[a].front() != piles[b].front()) continue;
            Names after = piles;
            after[a].erase(after[a].begin());
            after[b].erase(after[b].begin());
            if (Clears(after)) return true;
        }
    }
    return empty;
}

// Clicks the centres of two matching top cards after which the table can still be cleared, as a
// player who looks at the small pictures of the covered cards does; true once at most `left` cards
// are left.
bool PlayUntil(Game& g, int left) {
    auto* board = g.Board<Ember::CCardsBoard>();
    if (board == nullptr || !g.NoDialog()) return false;
    const Ember::CardPiles& piles = board->GetPiles();
    if (CardsLeft(piles) <= left) return true;
    const auto& p = piles.GetPiles();
    const Names names = NamesOf(piles);
    for (size_t a = 0; a < p.size(); ++a)
        for (size_t b = a + 1; b < p.size(); ++b) {
            if (p[a].empty() || p[b].empty() || p[a].front()->GetName() != p[b].front()->GetName()) continue;
            Names after = names;
            after[a].erase(after[a].begin());
            after[b].erase(after[b].begin());
            if (!Clears(after)) continue;
            for (const Ember::CDrawableObject* card : {p[a].front(), p[b].front()}) {
                const Ember::CVector2 c = card->GetPosition();
                g.Click(static_cast<int>(c.x), static_cast<int>(c.y));
            }
            return false;
        }
    return false;
}

// Clicks the centres of the first two matching top cards, whatever follows.
void TakeAnyPair(Game& g) {
    const auto& p = g.Board<Ember::CCardsBoard>()->GetPiles().GetPiles();
    for (size_t a = 0; a < p.size(); ++a)
        for (size_t b = a + 1; b < p.size(); ++b)
            if (!p[a].empty() && !p[b].empty() && p[a].front()->GetName() == p[b].front()->GetName()) {
                for (const Ember::CDrawableObject* card : {p[a].front(), p[b].front()}) {
                    const Ember::CVector2 c = card->GetPosition();
                    g.Click(static_cast<int>(c.x), static_cast<int>(c.y));
                }
                return;
            }
}

class CardPilesRun : public scenetest::ScriptedGameTest {
protected:
    CardPilesRun() : ScriptedGameTest("kaldoran-card-piles") {}

    // Both runs end alike: the rest of the table cleared, the puzzle told solved once, the board left.
    void ClearAndLeave(Script& script) {
        script.steps.push_back({"solved",
                                [](Game& g) {
                                    return PlayUntil(g, 0) &&
                                           g.Board<Ember::CCardsBoard>()->GetFrame().mSolved &&
                                           g.FramesInStep() >= 60;
                                },
                                {},
                                {}});
        for (scenetest::Step& step : minigametest::LeaveSteps(kCards))
            script.steps.push_back(step);
        for (scenetest::Step& step : script.steps)
            step.timeoutFrames = 6000;
        Play(script);
        EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(kCards));
    }
};

TEST_F(CardPilesRun, PairAfterPairClearsTheTable) {
    Script script;
    script.steps = minigametest::EnterSteps<Ember::CCardsBoard>("Cardia", kCards);
    script.steps.insert(
        script.steps.end(),
        {
            {"start",
             [](Game& g) {
                 return g.Board<Ember::CCardsBoard>() != nullptr && g.NoDialog() && g.FramesInStep() >= 30;
             },
             {},
             // The restart button's label reads; then one card chosen, to see its glow.
             [](Game& g) {
                 g.ExpectReadable("restart",
                                  {Game::AreaOf(g.Board<Ember::CCardsBoard>()->GetRestartButton())});
                 const Ember::CVector2 c =
                     g.Board<Ember::CCardsBoard>()->GetPiles().GetPiles()[0].front()->GetPosition();
                 g.Click(static_cast<int>(c.x), static_cast<int>(c.y));
                 g.Hold(20);
             }},
            {"chosen", [](Game& g) { return true; }, {}, {}},
            {"half-clear", [](Game& g) { return PlayUntil(g, 8); }, {}, [](Game& g) { g.Hold(40); }},
            {"half-clear-faded", [](Game& g) { return true; }, {}, {}},
        });
    ClearAndLeave(script);
}

// The two owls on the left taken first: the other pairs follow until the third owl is left alone
// over the lyre that its partner waits under; the dead-end text opens, and once it is closed the
// same deal lies on the table again, to be cleared the right way.
TEST_F(CardPilesRun, AWrongFirstPairDeadEndsAndTheSameDealComesBack) {
    auto deadEnd = std::make_shared<const Ember::CCardsBoard*>(nullptr);
    Script script;
    script.steps = minigametest::EnterSteps<Ember::CCardsBoard>("Cardia", kCards);
    script.steps.insert(
        script.steps.end(),
        {
            {"wrong-pair",
             [](Game& g) {
                 return g.Board<Ember::CCardsBoard>() != nullptr && g.NoDialog() && g.FramesInStep() >= 30;
             },
             {},
             [](Game& g) {
                 for (int pile : {0, 1}) {
                     const Ember::CVector2 c =
                         g.Board<Ember::CCardsBoard>()->GetPiles().GetPiles()[pile].front()->GetPosition();
                     g.Click(static_cast<int>(c.x), static_cast<int>(c.y));
                 }
             }},
            {"dead-end",
             [](Game& g) {
                 auto* board = g.Board<Ember::CCardsBoard>();
                 if (board == nullptr) return false;
                 if (g.NoDialog()) {
                     TakeAnyPair(g);
                     return false;
                 }
                 return minigametest::HelpShown(g) && !board->GetPiles().HasMatch() &&
                        CardsLeft(board->GetPiles()) == 4;
             },
             {},
             [deadEnd](Game& g) {
                 *deadEnd = g.Board<Ember::CCardsBoard>();
                 minigametest::CloseHelp(g);
             }},
            {"dealt-again",
             [deadEnd](Game& g) {
                 auto* board = g.Board<Ember::CCardsBoard>();
                 return board != nullptr && board != *deadEnd && g.NoDialog() &&
                        CardsLeft(board->GetPiles()) == 18 && g.FramesInStep() >= 30;
             },
             {},
             {}},
        });
    ClearAndLeave(script);
}

} // namespace cards_board_scripted_test
