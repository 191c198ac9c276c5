// The puzzle close-ups talk to the player, played on the generated levels by clicks: each says on
// the help line what it wants once it has opened (the round table of episode 4, the carpenter's
// three-wheel chest of episode 1), the round table says so when its pattern is whole, and a chip of
// the ship's sea chest clicked before the missing chip is in its place says what the chips wait for.
#include "framework/StringUtil.h"
#include "story/Episode1Levels.h"
#include "story/Episode4Levels.h"
#include "tests/scenes/Walkthrough.h"

#include <string>

namespace boards_say_what_they_want_test {

using scenetest::Walkthrough;
using Game = scenetest::ScriptedGame;
namespace ep1 = Ember::ep1;
namespace ep4 = Ember::ep4;

const std::string kRoundTable = "data/levels/ep_4/circ_table_minigame/circ_table_minigame.xml";
const std::string kTroyChest = "data/levels/ep_1/troy_day/increase_dialog/increase_dialog.xml";
// The round table's words: what it wants, and that it is done.
constexpr int kRoundTableWants = 8333;
constexpr int kRoundTableDone = 8334;
// The chest's closed lid while its wheels do not turn yet.
constexpr int kLockedLid = 373;

class BoardsSayWhatTheyWant : public scenetest::WalkthroughTest {
protected:
    BoardsSayWhatTheyWant() : WalkthroughTest("kaldoran-boards-say") {}
};

std::string ShownLine(Game& g) {
    Ember::CBaseBoard* board = scenetest::walk::BoardOf(g);
    return board != nullptr ? Ember::WideToNarrow(board->GetHelpLineText()) : std::string();
}

// The help line shows the game text of that id.
scenetest::walk::Check Says(int textId) {
    return [textId](Game& g) {
        const std::string wanted = Ember::WideToNarrow(g.GetText(textId));
        return !wanted.empty() && ShownLine(g) == wanted;
    };
}

// The help line shows the general help text of the close-up's zone.
scenetest::walk::Check SaysWhatZoneSays(std::string zone) {
    return [zone](Game& g) {
        const auto* scene = dynamic_cast<const Ember::CloseUpScene*>(scenetest::walk::CloseUpOf(g));
        Ember::CTransfertZone* found = scene != nullptr ? scene->FindZone(zone) : nullptr;
        if (found == nullptr) return false;
        const std::string wanted = Ember::WideToNarrow(found->GetHelpTextForItem("", nullptr, nullptr));
        return !wanted.empty() && ShownLine(g) == wanted;
    };
}

TEST_F(BoardsSayWhatTheyWant, TheRoundTableSaysWhatItWantsWhenItOpensAndWhenItIsDone) {
    Walkthrough walk;
    walk.NewPlayerAt("Ida", ep4::palace_inside);
    // As after Circe's identification: the table may be moved.
    walk.Then({"table-free",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [](Game& g) {
                   scenetest::walk::PlayerOf(g)->EnableZone(ep4::palace_inside, "to_move_table_ep4", 0.0f);
               }});
    walk.ClickOn("to_move_table_ep4", scenetest::walk::ZoneOn("to_circle_table_minigame"))
        .OpenCloseUp("to_circle_table_minigame", kRoundTable)
        // The line stays a few seconds only, fewer than the skip button takes to come.
        .Then({"says-what-it-wants", Says(kRoundTableWants), {}, {}})
        .Skip(Says(kRoundTableDone))
        .Finish({});
    Play(walk);
}

TEST_F(BoardsSayWhatTheyWant, TheThreeWheelChestSaysWhatItsLockWantsWhenItOpens) {
    Walkthrough walk;
    walk.NewPlayerAt("Ida", ep1::troy_day)
        .OpenCloseUp("to_chest_increase_dialog_ep1", kTroyChest)
        .Expect("says-what-it-wants", Says(kLockedLid))
        .Finish({});
    Play(walk);
}

TEST_F(BoardsSayWhatTheyWant, AChipOfTheSeaChestClickedBeforeTheMissingOneIsPlacedSaysWhatItWaitsFor) {
    Walkthrough walk;
    walk.NewPlayerAt("Ida", ep1::ship)
        .OpenCloseUp("to_ship_chest_ep1", ep1::chest_increase_dialog)
        .Then({"nothing-said-yet",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [](Game& g) {
                   if (!ShownLine(g).empty()) ADD_FAILURE() << "the help line already says: " << ShownLine(g);
               }})
        .ClickOn("chip_1", SaysWhatZoneSays("to_use_puzzle_part_ep1"))
        .Finish({});
    Play(walk);
}

} // namespace boards_say_what_they_want_test
