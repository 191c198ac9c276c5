// The bridge repaired by hand through the whole game on the demo content, entered as a saved game
// resumes: the help of the first visit is closed, then each plank of the current section is
// carried to the first places on the bridge that it fits, section after section while the gorge
// pans on, and the suspension bridge it leads to shows and its options lead back to the main menu.
// Screenshots go to the temporary folder "kaldoran-repair-bridge-<run mark>".
#include "tests/minigames/MinigameScript.h"

#include "minigames/RepairBridgeBoard.h"
#include "tests/scenes/SolidPoint.h"

#include <gmock/gmock.h>

namespace repair_bridge_scripted_test {

using Ember::BridgePiece;
using Ember::BridgeSections;
using scenetest::Script;
using Game = scenetest::ScriptedGame;

const char kBridge[] = "data/levels/ep_2/repair_bridge/repair_bridge.xml";

// The first place from the left where the piece fits, counting the places that the other pieces
// on the bridge take as the board counts them; -1 when there is none.
int FreePlace(const BridgeSections& sections, const BridgePiece& piece) {
    const BridgeSections::Section& section = BridgeSections::Sections()[sections.GetGroupIndex()];
    std::vector<int> taken(section.places, 0);
    for (int broken : section.broken)
        taken[broken] = 1;
    for (const auto& other : *sections.GetCurrentGroup()) {
        if (other.get() == &piece || !BridgeSections::OnBridge(*other)) continue;
        const int index = sections.SnapPosition(*other, true).index;
        for (size_t j = 0; j < other->mPattern.size(); ++j)
            if (index + static_cast<int>(j) < section.places && other->mPattern[j] == 1) taken[index + j] = 1;
    }
    for (int i = 0; i < section.places; ++i) {
        bool fits = true;
        for (size_t j = 0; j < piece.mPattern.size() && fits; ++j) {
            const int place = i + static_cast<int>(j);
            fits = place < section.places && !(taken[place] == 1 && piece.mPattern[j] == 1);
        }
        if (fits) return i;
    }
    return -1;
}

// One plank carried once the last has played out; true once the board has reached `group`.
bool PlayUntil(Game& g, int group) {
    auto* board = g.Board<Ember::CRepairBridgeBoard>();
    if (board == nullptr || !g.NoDialog()) return false;
    const BridgeSections& sections = board->GetSections();
    if (sections.GetGroupIndex() >= group) return true;
    if (sections.GetHeld() != nullptr || sections.GetCurrentGroup() == nullptr) return false;
    for (const auto& piece : *sections.GetCurrentGroup()) {
        if (BridgeSections::OnBridge(*piece)) continue;
        if (piece->mObject->IsFadingIn()) return false;
        const int place = FreePlace(sections, *piece);
        if (place < 0) return false;
        const int shift = sections.GetGroupIndex() == 0 && place >= BridgeSections::kFirstShiftedPlace
                              ? BridgeSections::kFirstSectionShift
                              : 0;
        const Ember::CVector2 topLeft = piece->mObject->GetTopLeft();
        const auto [x, y] = scenetest::SolidPoint(*piece->mObject);
        const float dx =
            static_cast<float>(sections.GetOrigin() + BridgeSections::kPlaceWidth * place - shift) -
            topLeft.x;
        const float dy = BridgeSections::kBridgeTop - topLeft.y;
        g.Click(x, y);
        g.Click(x + static_cast<int>(dx), y + static_cast<int>(dy));
        return false;
    }
    return false;
}

class RepairBridgeRun : public scenetest::ScriptedGameTest {
protected:
    RepairBridgeRun() : ScriptedGameTest("kaldoran-repair-bridge") {}
};

TEST_F(RepairBridgeRun, EveryPlankLaidSectionAfterSectionRepairsTheBridge) {
    Script script;
    script.steps = minigametest::EnterSteps<Ember::CRepairBridgeBoard>("Gephyra", kBridge);
    script.steps.insert(
        script.steps.end(),
        {
            {"start",
             [](Game& g) {
                 return g.Board<Ember::CRepairBridgeBoard>() != nullptr && g.NoDialog() &&
                        g.FramesInStep() >= 100;
             },
             {},
             {}},
            {"first-section-laid", [](Game& g) { return PlayUntil(g, 1); }, {}, [](Game& g) { g.Hold(80); }},
            {"panning", [](Game& g) { return true; }, {}, [](Game& g) { g.Hold(300); }},
            {"second-section", [](Game& g) { return true; }, {}, {}},
            {"third-section", [](Game& g) { return PlayUntil(g, 2); }, {}, [](Game& g) { g.Hold(400); }},
            {"third-section-shown", [](Game& g) { return true; }, {}, {}},
            {"repaired",
             [](Game& g) {
                 auto* board = g.Board<Ember::CRepairBridgeBoard>();
                 return PlayUntil(g, 3) && board->GetFrame().mSolved && g.FramesInStep() >= 60;
             },
             {},
             {}},
        });
    for (scenetest::Step& step : minigametest::LeaveSteps(kBridge))
        script.steps.push_back(std::move(step));
    for (scenetest::Step& step : script.steps)
        step.timeoutFrames = 6000;
    Play(script);
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(kBridge));
}

} // namespace repair_bridge_scripted_test
