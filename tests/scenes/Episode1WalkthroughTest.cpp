// Episode 1 played from new game to its closing cut scene and the menu, as a player plays it: the
// code scroll near the tent and Troy's chest, the ship's lattice with the tent's key and the oiler,
// the luggage and the ship's chest, the basket's flint, the tent and the amphora, the firewood, the
// copper vat, the fire and the brew, Athena, the six roll parts and their puzzle, the carpenter, the
// cards, the ring, the four tools and the nails, the horse. Every close-up, hidden-object scene and
// minigame on the way is seen; the puzzles are passed by their skip buttons. The hint is pressed
// where a player would wonder what next, and must point at the step the route takes. The player
// quits once in the middle and goes on. Afterwards the profile is read.
#include "story/Episode1Levels.h"
#include "tests/scenes/EpisodeRoutes.h"

namespace {

using scenetest::Walkthrough;
using scenetest::walk::CloseUpOf;
using scenetest::walk::Holds;
using scenetest::walk::Flag;
using scenetest::walk::FlagIs;
using scenetest::walk::Gone;
using scenetest::walk::NoCloseUp;
using scenetest::walk::ZoneOn;
using Game = scenetest::ScriptedGame;
namespace ep1 = Ember::ep1;

const std::string kStartCutScene = "data/levels/ep_1/start_cut_scene/start_cut_scene.xml";
const std::string kKaldorasTent = "data/levels/ep_1/kaldoras_tent/kaldoras_tent.xml";
const std::string kKaldorasTentChisel = "data/levels/ep_1/kaldoras_tent/kaldoras_tent_chisel.xml";
const std::string kLuggageSpace = "data/levels/ep_1/luggage_space/luggage_space.xml";
const std::string kLuggageSpaceHammer = "data/levels/ep_1/luggage_space/luggage_space_hammer.xml";
const std::string kCanopyHidden = "data/levels/ep_1/canopy_hidden/canopy_hidden.xml";
const std::string kTroyChest = "data/levels/ep_1/troy_day/increase_dialog/increase_dialog.xml";
const std::string kBasket = "data/levels/ep_1/ship/basket_increase_dialog/basket_increase_dialog.xml";
const std::string kBoiler = "data/levels/ep_1/ship/boiler_increase_dialog/boiler_increase_dialog.xml";
const std::string kAgamemnonCanopy =
    "data/levels/ep_1/agamemnon_ship/canopy_increase_dialog/canopy_increase_dialog.xml";
const std::string kRollPuzzle = "data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml";
const std::string kSecondEpisode = "data/levels/ep_2/shipwreck/shipwreck.xml";

// The object of the open close-up is gone from sight.
scenetest::walk::Check HiddenInCloseUp(const char* object) {
    return [object](Game& g) {
        Ember::CCloseUpDialog* closeUp = CloseUpOf(g);
        const Ember::CDrawableObject* found = closeUp != nullptr ? closeUp->FindObject(object) : nullptr;
        return closeUp != nullptr && (found == nullptr || !found->IsVisible());
    };
}

class Episode1Walkthrough : public scenetest::EpisodeWalkthroughTest {
protected:
    Episode1Walkthrough() : EpisodeWalkthroughTest("kaldoran-walkthrough-ep1") {}
};

// The code scroll and Troy's chest, which holds the ax, the oiler and the incense. The scroll comes
// first: the chest completes the code task only while it is active, and an opened chest takes the
// scroll's zone away, so the other order never completes task 3705.
void TroysChest(Walkthrough& walk) {
    walk.OpenCloseUp("near_tent_increase_dialog", ep1::near_tent_increase_dialog)
        .ClickOn("to_code_helper", [](Game& g) { return FlagIs(g, "chest_code_task_was_added", "yes"); })
        .CloseCloseUp()
        // The new task is drawn with the code's signs beside it.
        .LookAtTasks()
        .GoBy("to_troy_day", ep1::troy_day)
        // The chest is noticed, and is locked until the carpenter allows it.
        .OpenCloseUp("to_chest_increase_dialog_ep1", kTroyChest)
        .Expect("chest-found", [](Game& g) { return FlagIs(g, "chest_ep_1_was_found", "yes"); })
        .CloseCloseUp()
        .GoBy("to_greeks_camp", ep1::greeks_camp)
        .Hint("to_building_yard")
        .GoBy("to_building_yard", ep1::building_yard)
        .ClickOn("to_woodworker", [](Game& g) { return FlagIs(g, "chest_ep_1_can_be_opened", "yes"); })
        .GoBy("to_greeks_camp", ep1::greeks_camp)
        .GoBy("to_troy_day", ep1::troy_day)
        .OpenCloseUp("to_chest_increase_dialog_ep1", kTroyChest)
        .Skip([](Game& g) { return FlagIs(g, "chest_ep_1_was_opened", "yes") && g.FramesInStep() >= 120; })
        // The opened lid is lifted off what lies inside.
        .ClickOn("chest_lid_half_closed", HiddenInCloseUp("chest_lid_half_closed"))
        .Take("ax")
        .Take("oiler_ep1")
        // The last of the three closes the chest for good.
        .Take("incense")
        .Expect("chest-emptied", NoCloseUp);
}

// The canopy's woods cut with the ax: the firewood, the plane and the bottle.
void Canopy(Walkthrough& walk) {
    walk.GoBy("to_greeks_camp", ep1::greeks_camp)
        .OpenCloseUp("canopy_increase_dialog", ep1::canopy_increase_dialog)
        .Hint("to_use_ax_on_woods")
        .Use("ax", "to_use_ax_on_woods",
             [](Game& g) {
                 return g.GetCurrentUser()->HasErasedHint("use_ax_on_woods_ep1") && g.FramesInStep() >= 400;
             })
        .Take("firewood")
        .Take("plane")
        .Take("vine_bottle_ep1")
        .Expect("canopy-emptied", NoCloseUp)
        .Hint("use_fireplace")
        .Use("firewood", "use_fireplace",
             [](Game& g) { return FlagIs(g, "firewood_ep1_on_right_place", "yes"); });
}

// The ship: the lattice (whose first look opens the tent's key), the basket's flint, the tent's saw,
// the amphora's water, the luggage with the key and the oiler, the puzzle part and the ship's chest
// with the herbs.
void Ship(Walkthrough& walk) {
    walk.GoBy("to_ship", ep1::ship)
        .OpenCloseUp("to_lattice", ep1::to_luggage_increase_dialog)
        .CloseCloseUp()
        .Expect("tent-key-zone-opened",
                [](Game& g) { return FlagIs(g, "enabled_kaldora_tent_key", "enabled"); })
        .ClickOn("to_basket_lid", ZoneOn("to_basket_increase"))
        .OpenCloseUp("to_basket_increase", kBasket)
        .Take("flint")
        .Expect("basket-emptied", NoCloseUp)
        .ClickOn("use_tent_close",
                 [](Game& g) { return g.GetCurrentUser()->HasErasedHint("click_on_closed_tent"); })
        .Take("saw")
        .OpenCloseUp("to_amfoea_with_water_increase", ep1::amfora_increase_dialog)
        .Use("vine_bottle_ep1", "to_water_in_amfora",
             [](Game& g) { return Holds(g, "vine_bottle_with_water_ep1"); })
        .Expect("amphora-done", NoCloseUp)
        // The tent's key lies in Kaldoras' tent.
        .GoBy("to_greeks_camp", ep1::greeks_camp)
        .Hint("to_kaldoras_tent_key")
        .GoBy("to_kaldoras_tent_key", kKaldorasTent)
        .FindList()
        .Expect("key-found",
                [](Game& g) { return Holds(g, "key_ep1") && g.OnLevel(ep1::greeks_camp.c_str()); })
        .GoBy("to_ship", ep1::ship)
        .OpenCloseUp("to_lattice", ep1::to_luggage_increase_dialog)
        .Use("key_ep1", "to_use_key_ep1", [](Game& g) { return Gone(g, "key_ep1"); })
        .ClickOn("to_use_oiler_ep1", [](Game& g) { return g.FramesInStep() >= 60; })
        .Use("oiler_ep1", "to_use_oiler_ep1",
             [](Game& g) { return Gone(g, "oiler_ep1") && g.FramesInStep() >= 200; })
        .ClickOn("to_use_key_after_oiler_ep1", NoCloseUp)
        .Hint("to_luggage_space_puzzle_part")
        .GoBy("to_luggage_space_puzzle_part", kLuggageSpace)
        .FindList()
        .Expect("puzzle-part-found",
                [](Game& g) { return Holds(g, "puzzle_part_ep1") && g.OnLevel(ep1::ship.c_str()); })
        .OpenCloseUp("to_ship_chest_ep1", ep1::chest_increase_dialog)
        .Use("puzzle_part_ep1", "to_use_puzzle_part_ep1",
             [](Game& g) { return FlagIs(g, "ship_chest_minigame_enabled", "yes"); })
        .Skip([](Game& g) {
            return g.GetCurrentUser()->HasErasedHint("pass_ship_chest_puzzle_ep_1") &&
                   g.FramesInStep() >= 120;
        })
        .Take("herbs")
        .Expect("ship-chest-emptied", NoCloseUp);
}

// Agamemnon's ship: the canopy's hidden copper vat and the second box of nails.
void AgamemnonsShip(Walkthrough& walk) {
    walk.GoBy("to_greeks_camp", ep1::greeks_camp)
        .GoBy("to_troy_day", ep1::troy_day)
        .GoBy("to_agamemnon_ship", ep1::agamemnon_ship)
        .Hint("to_open_canopy")
        .ClickOn("to_open_canopy",
                 [](Game& g) { return g.GetCurrentUser()->HasErasedHint("open_canopy_ho_ep1"); })
        .GoBy("to_canopy_ho", kCanopyHidden)
        .FindList()
        .Expect("vat-found",
                [](Game& g) { return Holds(g, "copper_vat") && g.OnLevel(ep1::agamemnon_ship.c_str()); })
        .OpenCloseUp("to_canopy_increase", kAgamemnonCanopy)
        .Take("box_nail_2_ep1")
        .Expect("canopy-close-up-emptied", NoCloseUp);
}

// The fire lit under the vat and the brew that calls Athena.
void FireAndBrew(Walkthrough& walk) {
    walk.GoBy("to_troy_day", ep1::troy_day)
        .GoBy("to_greeks_camp", ep1::greeks_camp)
        .Hint("use_fireplace")
        .Use("flint", "use_fireplace", [](Game& g) { return FlagIs(g, "flint_ep1_on_right_place", "yes"); })
        .Use("copper_vat", "use_fireplace",
             [](Game& g) { return FlagIs(g, "copper_vat_ep1_on_right_place", "yes"); })
        .Hint("use_copper_vat_on_fire")
        .Use("herbs", "use_copper_vat_on_fire", [](Game& g) { return FlagIs(g, "herbs_in_vat_ep1", "yes"); })
        .Use("incense", "use_copper_vat_on_fire", scenetest::walk::InCutScene)
        .CutScene(ep1::greeks_camp);
}

// The six parts of Athena's roll; the sixth starts their puzzle, skipped, which leads to the yard.
void RollParts(Walkthrough& walk) {
    walk.Hint("use_vine_bottle_with_water_ep1")
        .Use("vine_bottle_with_water_ep1", "use_vine_bottle_with_water_ep1",
             [](Game& g) { return Gone(g, "vine_bottle_with_water_ep1") && g.FramesInStep() >= 300; })
        .Take("athena_roll_part_5")
        .OpenCloseUp("near_tent_increase_dialog", ep1::near_tent_increase_dialog)
        .Take("athena_roll_part_2")
        .Expect("near-tent-closed", NoCloseUp)
        .GoBy("to_ship", ep1::ship)
        .OpenCloseUp("to_boiler", kBoiler)
        .Take("athena_roll_part_3")
        .Expect("boiler-closed", NoCloseUp)
        .GoBy("to_greeks_camp", ep1::greeks_camp)
        // The part that falls into the carpenter's soup is fished out with the spoon, which the
        // content lays on the yard (no row places it).
        .GoBy("to_building_yard", ep1::building_yard)
        .Take("spoon_ep1")
        .Use("spoon_ep1", "use_spoon_ep1", [](Game& g) { return Holds(g, "athena_roll_part_4"); })
        .GoBy("to_greeks_camp", ep1::greeks_camp)
        .GoBy("to_troy_day", ep1::troy_day)
        .ClickOn("to_take_roll_part_on_troy_day", [](Game& g) { return Holds(g, "athena_roll_part_1"); })
        .GoBy("to_agamemnon_ship", ep1::agamemnon_ship)
        .Take("athena_roll_part_6")
        .Skip([](Game& g) { return g.OnLevel(ep1::building_yard.c_str()); });
}

// The roll shown to the carpenter and to Agamemnon, the cards, and the ring.
void CardsAndRing(Walkthrough& walk) {
    walk.Use("athena_roll", "to_woodworker_show_roll",
             [](Game& g) { return g.GetCurrentUser()->IsTaskActive(3704) && g.FramesInStep() >= 60; })
        // Agamemnon's cabin lies beyond the camp.
        .Hint("to_greeks_camp")
        .GoBy("to_greeks_camp", ep1::greeks_camp)
        .GoBy("to_troy_day", ep1::troy_day)
        .GoBy("to_agamemnon_ship", ep1::agamemnon_ship)
        .GoBy("to_agamemnon_ship_inside", ep1::agamemnon_ship_inside)
        .Hint("to_agamemnon_show_roll")
        .Use("athena_roll", "to_agamemnon_show_roll",
             [](Game& g) { return g.OnLevel(ep1::cards_minigame.c_str()); })
        .Skip([](Game& g) { return g.OnLevel(ep1::agamemnon_ship_inside.c_str()); })
        .Expect("ring-given", [](Game& g) { return Holds(g, "agamemnon_ring_ep1"); })
        .GoBy("to_agamemnon_ship", ep1::agamemnon_ship)
        .GoBy("to_troy_day", ep1::troy_day)
        .GoBy("to_greeks_camp", ep1::greeks_camp)
        .GoBy("to_building_yard", ep1::building_yard)
        .Hint("to_woodworker_show_roll")
        .Use("agamemnon_ring_ep1", "to_woodworker_show_roll",
             [](Game& g) { return g.GetCurrentUser()->HasErasedHint("use_agamemnon_ring_ep1"); });
}

// Three tools in hand, the hammer from the luggage, the chisel from the tent, the nails from the
// third box; the fifth thing given starts the horse.
void ToolsAndNails(Walkthrough& walk) {
    auto placed = [](const char* count) {
        return [count](Game& g) { return FlagIs(g, "tools_ep1_on_right_place", count); };
    };
    walk.Hint("use_ax_place")
        .Use("ax", "use_ax_place", placed("1"))
        .Use("saw", "use_saw_place", placed("2"))
        .Use("plane", "use_plane_place", placed("3"))
        .GoBy("to_greeks_camp", ep1::greeks_camp)
        .GoBy("to_kaldoras_tent_chisel", kKaldorasTentChisel)
        .FindList()
        .Expect("chisel-found",
                [](Game& g) { return Holds(g, "chisel_ep1") && g.OnLevel(ep1::greeks_camp.c_str()); })
        .GoBy("to_ship", ep1::ship)
        .GoBy("to_luggage_space_hammer", kLuggageSpaceHammer)
        .FindList()
        .Expect("hammer-found", [](Game& g) { return Holds(g, "hammer") && g.OnLevel(ep1::ship.c_str()); })
        .GoBy("to_greeks_camp", ep1::greeks_camp)
        .GoBy("to_troy_day", ep1::troy_day)
        .GoBy("to_agamemnon_ship", ep1::agamemnon_ship)
        .Hint("to_open_boxes")
        .ClickOn(
            "to_open_boxes",
            [](Game& g) { return g.GetCurrentUser()->HasErasedHint("enable_wooden_box_inc_dialog_ep1"); })
        .OpenCloseUp("to_boxes_increase", ep1::boxes_increase_dialog)
        .Use("chisel_ep1", "to_boxes_lid_1_ep1",
             [](Game& g) { return FlagIs(g, "boxes_ep1_opened_count", "1"); })
        .Use("chisel_ep1", "to_boxes_lid_2_ep1",
             [](Game& g) { return FlagIs(g, "boxes_ep1_opened_count", "2"); })
        .Use("chisel_ep1", "to_boxes_lid_3_ep1",
             [](Game& g) { return Gone(g, "chisel_ep1") && g.FramesInStep() >= 200; })
        .Take("box_nail_1_ep1")
        .Expect("boxes-closed",
                [](Game& g) { return NoCloseUp(g) && g.GetCurrentUser()->IsItemComplete("box_nail_ep1"); })
        .GoBy("to_troy_day", ep1::troy_day)
        .GoBy("to_greeks_camp", ep1::greeks_camp)
        .GoBy("to_building_yard", ep1::building_yard)
        .Use("hammer", "use_hammer_place", placed("4"))
        .Hint("to_woodworker_wait_nails")
        .Use("box_nail_ep1", "to_woodworker_wait_nails",
             [](Game& g) { return g.OnLevel(ep1::build_horse.c_str()); })
        .Skip(scenetest::walk::InCutScene)
        // The closing scenes lead on to the second episode's shore.
        .CutScene(kSecondEpisode);
}

} // namespace

namespace scenetest::episodes {

void Episode1(Walkthrough& walk) {
    walk.Hint("near_tent_increase_dialog");
    TroysChest(walk);
    Canopy(walk);
    Ship(walk);
    AgamemnonsShip(walk);
    FireAndBrew(walk);
    walk.QuitAndContinue();
    RollParts(walk);
    CardsAndRing(walk);
    ToolsAndNails(walk);
}

void ExpectAfterEpisode1(const walk::ProfileSeen& seen) {
    // Everything found was given away on the way.
    EXPECT_EQ(seen.items, std::vector<std::string>{});
    for (const char* flag :
         {"firewood_ep1_on_right_place", "copper_vat_ep1_on_right_place", "flint_ep1_on_right_place",
          "herbs_in_vat_ep1", "incense_in_vat_ep1", "ship_chest_minigame_enabled", "woodwarker_have_nails",
          "chest_ep_1_was_found", "chest_ep_1_can_be_opened", "chest_ep_1_was_opened", "chest_ep1_was_opened",
          "chest_code_task_was_added", "athena_roll_parts_was_enabled"})
        EXPECT_EQ(seen.Flag(flag), "yes") << flag;
    EXPECT_EQ(seen.Flag("enabled_kaldora_tent_key"), "enabled");
    EXPECT_EQ(seen.Flag("tools_ep1_on_right_place"), "5");
    EXPECT_EQ(seen.Flag("need_foll_rool_rart_on_building_yard"), "no");
    EXPECT_EQ(seen.Flag("agamemnon_must_give_ring"), "");
    EXPECT_EQ(seen.Flag("boxes_ep1_opened_count"), "");
    EXPECT_EQ(seen.Flag("need_fire_sound_ep_1"), "");
    for (int task = 3701; task <= 3711; ++task)
        EXPECT_TRUE(seen.Completed(task)) << task;
    EXPECT_TRUE(Ember::PathsEqual(seen.activeLevel, kSecondEpisode)) << seen.activeLevel;
}

} // namespace scenetest::episodes

namespace {

TEST_F(Episode1Walkthrough, FromNewGameToTheClosingCutScene) {
    Walkthrough walk;
    walk.NewGame("Ada").CutScene(ep1::greeks_camp);
    PlayEpisode(walk, scenetest::episodes::Episode1, scenetest::episodes::ExpectAfterEpisode1, true);
}

// Judged on the run of the walkthrough above when it played in this program; else played here.
TEST_F(Episode1Walkthrough, StateFollowsAction) {
    if (!scenetest::state::Played(1)) {
        Walkthrough walk;
        walk.NewGame("Ada").CutScene(ep1::greeks_camp);
        PlayEpisode(walk, scenetest::episodes::Episode1, scenetest::episodes::ExpectAfterEpisode1, true);
    }
    scenetest::state::ExpectFollows(1);
}

} // namespace
