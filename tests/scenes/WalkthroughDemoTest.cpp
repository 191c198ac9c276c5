// The walkthrough's verbs on the demo: new game, its cut scene, the courtyard's hint, key, shard,
// basket close-up and iron chest, the gatehouse's shard, sea chest and round table skipped by their
// buttons, the storeroom's list around a quit and continue, and episode 1's roll puzzle skipped
// into the level after it. Every step's screenshot is kept in the run's folder.
#include "scenes/ChestMinigame.h"
#include "tests/scenes/DemoContentCopy.h"
#include "tests/scenes/Walkthrough.h"

namespace walkthrough_demo_test {

using scenetest::Walkthrough;
using Game = scenetest::ScriptedGame;

const std::string kCourtyard = "data/levels/demo/courtyard/courtyard.xml";
const std::string kBasket = "data/levels/demo/courtyard/basket_increase_dialog/basket_increase_dialog.xml";
const std::string kGatehouse = "data/levels/demo/gatehouse/gatehouse.xml";
const std::string kSeaChest = "data/levels/demo/gatehouse/sea_chest_close_up/sea_chest_close_up.xml";
const std::string kRoundTable = "data/levels/demo/gatehouse/round_table_close_up/round_table_close_up.xml";
const std::string kStoreroom = "data/levels/demo/storeroom/storeroom.xml";
const std::string kRollPuzzle = "data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml";

class WalkthroughDemo : public scenetest::WalkthroughTest {
protected:
    WalkthroughDemo() : WalkthroughTest("kaldoran-walkthrough-demo") {}
    // New game opens the demo, as in the demo's other plays.
    void PrepareContent(scenetest::ContentCopy& copy) override { scenetest::PutDemoAtNewGame(copy); }
};

bool Erased(Game& g, const char* hint) {
    return g.GetCurrentUser()->HasErasedHint(hint);
}

TEST_F(WalkthroughDemo, EveryVerbOnTheDemo) {
    std::vector<std::string> items;
    std::string afterPuzzle;
    Walkthrough walk;
    walk.NewGame("Ada")
        .CutScene(kCourtyard)
        .Hint("key")
        .Take("key")
        .Take("amphora_shard_2", "amphora")
        .Hint("silver_coin")
        .OpenCloseUp("basket", kBasket)
        .ClickOn("straw",
                 [](Game& g) {
                     Ember::CCloseUpDialog* basket = scenetest::walk::CloseUpOf(g);
                     const Ember::CDrawableObject* straw = basket ? basket->FindObject("straw") : nullptr;
                     return basket != nullptr && (straw == nullptr || !straw->IsVisible());
                 })
        .Take("silver_coin")
        .CloseCloseUp()
        .Hint("iron_chest")
        .Use("key", "iron_chest", [](Game& g) { return Erased(g, "demo_open_chest"); })
        .GoBy("to_gatehouse", kGatehouse)
        .Take("amphora_shard_1")
        .Hint("sea_chest")
        .OpenCloseUp("sea_chest", kSeaChest)
        .Skip([](Game& g) {
            auto* chest = g.Open<Ember::CChestMinigame>(Ember::CChestMinigame::kDialogId);
            return chest != nullptr && chest->IsChestOpened() && g.FramesInStep() >= 60;
        })
        .CloseCloseUp()
        .Hint("round_table")
        .OpenCloseUp("round_table", kRoundTable)
        // A skipped table shows itself solved and closes by itself.
        .Skip([](Game& g) { return scenetest::walk::CloseUpOf(g) == nullptr; })
        .Hint("to_storeroom")
        .GoBy("to_storeroom", kStoreroom)
        .QuitAndContinue()
        // The bead lies in the jar, the rope's lamp wants the oil.
        .FindList({"open_saffron_jar", "oil_flask", "fill_dry_lamp"})
        .Expect("rope-taken", [](Game& g) { return scenetest::walk::Holds(g, "rope"); })
        .GoBy("to_gatehouse", kGatehouse)
        .ToMenu()
        .ResumeAt(kRollPuzzle)
        .Skip([](Game& g) { return g.Board<Ember::CMinigameBoard>() == nullptr; })
        .Finish([&](Game& g) {
            afterPuzzle = g.GetCurrentBoard()->GetLevelPath();
            for (const Ember::InventoryItem& item : g.GetCurrentUser()->GetItems())
                if (g.GetCurrentUser()->IsItemComplete(item.name)) items.push_back(item.name);
        });
    Play(walk);

    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string>{"amphora", "key", "rope", "silver_coin"}));
    EXPECT_NE(afterPuzzle, kRollPuzzle) << "the skipped puzzle leads on";
}

} // namespace walkthrough_demo_test
