// Episode 7 played from its opening to the game's closing cut scene and the menu, as a player plays
// it: the poker breaks the boats' lock and the awl lies under the lid, the bone and the door bar
// from the basket, the dog quieted and the house doors opened, the tray from the kitchen things slid
// under the locked door and the key pushed out onto it with the awl, the kitchen doors barred, the
// medallion given to Penelope, the bowstring and the cupboard handle, the bow strung, the vinegar
// and the cord from the cupboard, the chest's cover, its rusty lock and both keys minigames, the
// pliers from the store, the key in the lid and the armour, the feathers from the hearth and the
// arrows mended, the bow shown to the hive, the sack from the fishing gear, the bow minigame and the
// bagged hive brought into the house. Every close-up, hidden-object scene and minigame on the way is
// seen; the puzzles are passed by their skip buttons. The hint is pressed where a player would
// wonder what next, and must point at the step the route takes. The player quits once in the
// middle and goes on. Afterwards the profile is read.
#include "story/Episode7Levels.h"
#include "tests/scenes/EpisodeRoutes.h"

namespace {

using scenetest::Walkthrough;
using scenetest::walk::FlagIs;
using scenetest::walk::FoundAndBack;
using scenetest::walk::Gone;
using scenetest::walk::Holds;
using scenetest::walk::NoCloseUp;
using scenetest::walk::ZoneOn;
using Game = scenetest::ScriptedGame;
namespace ep7 = Ember::ep7;

const std::string kStartCutScene = "data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml";
const std::string kMainMenu = "data/levels/main_menu/mainmenu.xml";
const std::string kBasketCloseUp =
    "data/levels/ep_7/kaldoras_house/basket_increase_dialog/basket_increase_dialog.xml";
const std::string kShelfCloseUp = "data/levels/ep_7/penelopes_room/increase_dialog/increase_dialog.xml";
const std::string kTrayScene = "data/levels/ep_7/kitchen_hidden/kitchen_hidden_tray.xml";
const std::string kFeathersScene = "data/levels/ep_7/kitchen_hidden/kitchen_hidden_feathers.xml";
const std::string kPliersScene = "data/levels/ep_7/itaka_coast_hidden/itaka_coast_hidden_pliers.xml";
const std::string kSackScene = "data/levels/ep_7/itaka_coast_hidden/itaka_coast_hidden_sack.xml";

// The zone of the open close-up is enabled.
scenetest::walk::Check CloseUpZoneOn(std::string zone) {
    return [zone](Game& g) {
        const auto* scene = dynamic_cast<const Ember::CloseUpScene*>(scenetest::walk::CloseUpOf(g));
        const Ember::CTransfertZone* found = scene != nullptr ? scene->FindZone(zone) : nullptr;
        return found != nullptr && found->IsEnabled();
    };
}

// A moment for what the story plays after the step.
scenetest::walk::Check After(int frames, scenetest::walk::Check check = {}) {
    return [frames, check](Game& g) { return g.FramesInStep() >= frames && (!check || check(g)); };
}

class Episode7Walkthrough : public scenetest::EpisodeWalkthroughTest {
protected:
    Episode7Walkthrough() : EpisodeWalkthroughTest("kaldoran-walkthrough-ep7") {}
};

// A new player made on the menu, then the saved game resumed at the episode's opening.
void StartAtTheOpening(Walkthrough& walk) {
    walk.NewPlayerAt("Eurycleia", kStartCutScene).CutScene(ep7::itaka_coast);
}

// The poker on the coast breaks the boats' lock; the awl lies under the box's lid.
void TheBoats(Walkthrough& walk) {
    walk.Hint("take_poker_ep7")
        .Take("poker_ep7")
        .OpenCloseUp("to_boats_increase", ep7::boats_close_up)
        .Use("poker_ep7", "to_use_poker_ep7", After(120, CloseUpZoneOn("to_use_boat_lid_ep7")))
        .ClickOn("to_use_boat_lid_ep7", After(60))
        .Take("awl_ep7")
        .Expect("boats-closed", NoCloseUp);
}

// The bone and the door bar from the basket; the dog takes the bone and the house doors open.
void TheDog(Walkthrough& walk) {
    walk.GoBy("to_kaldoras_house", ep7::kaldoras_house)
        .ClickOn("to_house_doors_fake_ep7", After(60))
        .OpenCloseUp("to_basket_increase", kBasketCloseUp)
        .Take("bone_ep7")
        .Take("board_lock_ep7")
        .Expect("basket-closed", [](Game& g) { return NoCloseUp(g) && ZoneOn("trash_text_ep7")(g); })
        .Hint("use_bone_ep7")
        .Use("bone_ep7", "to_use_bone_ep7", After(300, ZoneOn("to_house_doors_ep7")))
        .ClickOn("to_house_doors_ep7", After(120, ZoneOn("to_use_bag_with_hive_ep7")));
}

// The kitchen door: the tray from the kitchen things slid under it, the key pushed out onto the
// tray with the awl, the tray drawn back and the key turned on this side; the kitchen doors barred.
void TheKitchenDoor(Walkthrough& walk) {
    walk.GoBy("to_kitchen", ep7::kitchen)
        .Take("medalion_ep7")
        .Hint("to_door_increase")
        .OpenCloseUp("to_door_increase", ep7::door_close_up)
        .CloseCloseUp()
        .Expect("tray-scene-open", ZoneOn("to_hidden_tray"))
        .GoBy("to_hidden_tray", kTrayScene)
        .FindList()
        .Expect("tray-found", FoundAndBack("tray_ep7", ep7::kitchen))
        .OpenCloseUp("to_door_increase", ep7::door_close_up)
        .Use("tray_ep7", "to_use_tray_ep7", CloseUpZoneOn("to_use_awl_ep7"))
        .Use("awl_ep7", "to_use_awl_ep7", After(300, CloseUpZoneOn("to_move_tray_ep7")))
        .ClickOn("to_move_tray_ep7", After(150))
        .Take("kitchen_key_ep7")
        .Use("kitchen_key_ep7", "to_use_kitchen_key_ep7", CloseUpZoneOn("to_click_on_kitchen_key_ep7"))
        .ClickOn("to_click_on_kitchen_key_ep7", [](Game& g) { return NoCloseUp(g) && ZoneOn("to_penelopes_room")(g); })
        .Hint("to_use_board_lock_ep7")
        .Use("board_lock_ep7", "to_use_board_lock_ep7", FlagIs("doors_was_locked_ep7", "yes"));
}

// Penelope takes her medallion and gives her keys; the bowstring and the cupboard handle from the
// shelf; the bow strung; the cupboard opened for the vinegar and the cord.
void Penelope(Walkthrough& walk) {
    walk.GoBy("to_penelopes_room", ep7::penelopes_room)
        .Expect("penelope-turns", After(400))
        .Hint("to_penelope_ep7")
        .Use("medalion_ep7", "to_penelope_ep7",
             After(200, [](Game& g) { return ZoneOn("to_increase_dialog")(g) && ZoneOn("to_chest_cover_ep7")(g); }))
        .Take("bunch_of_keys_ep7")
        .OpenCloseUp("to_increase_dialog", kShelfCloseUp)
        .Take("bowstring_ep7")
        .Take("cupboard_handle_ep7")
        .Expect("shelf-closed", NoCloseUp)
        .Use("bowstring_ep7", "to_use_bowstring_ep7", After(60))
        .Take("bow_ep7")
        .GoBy("to_kitchen", ep7::kitchen)
        .Use("cupboard_handle_ep7", "to_closed_ambry_ep7", ZoneOn("to_ambry_ep7"))
        .ClickOn("to_ambry_ep7", After(120))
        .Take("vinegar_ep7")
        .Take("rope_for_arrows_ep7");
}

// The chest's cover and its rusty lock; the chest's keys minigame; the gates' keys minigame and
// their key; the pliers from the store.
void TheKeys(Walkthrough& walk) {
    walk.GoBy("to_penelopes_room", ep7::penelopes_room)
        .Hint("to_chest_cover_ep7")
        .ClickOn("to_chest_cover_ep7", After(60, ZoneOn("to_rusty_lock_ep7")))
        .Use("vinegar_ep7", "to_rusty_lock_ep7", After(240, ZoneOn("to_chest_lock_ep7")))
        .Use("bunch_of_keys_ep7", "to_chest_lock_ep7",
             [](Game& g) { return g.OnLevel(ep7::penelopes_room_keys_minigame.c_str()); })
        .Skip([](Game& g) { return g.OnLevel(ep7::penelopes_room.c_str()) && g.FramesInStep() >= 300; })
        .GoBy("to_kitchen", ep7::kitchen)
        .GoBy("to_kaldoras_house", ep7::kaldoras_house)
        .GoBy("to_itaka_coast", ep7::itaka_coast)
        .OpenCloseUp("to_gates_increase", ep7::gates_close_up)
        .Use("bunch_of_keys_ep7", "to_gates_lock_ep7",
             [](Game& g) { return g.OnLevel(ep7::gates_keys_minigame.c_str()); })
        .Skip([](Game& g) { return scenetest::walk::CloseUpShows(g, ep7::gates_close_up); })
        .Hint("to_click_on_gates_key_ep7")
        .ClickOn("to_click_on_gates_key_ep7", [](Game& g) { return NoCloseUp(g) && ZoneOn("to_pliers_ho")(g); })
        .GoBy("to_pliers_ho", kPliersScene)
        .FindList()
        .Expect("pliers-found", FoundAndBack("pliers_ep7", ep7::itaka_coast));
}

// The key in the chest's lid breaks, the pliers pull the lid open, and the armour is taken; the
// feathers from the hearth; the arrows feathered and bound.
void TheArrows(Walkthrough& walk) {
    walk.GoBy("to_kaldoras_house", ep7::kaldoras_house)
        .GoBy("to_kitchen", ep7::kitchen)
        .GoBy("to_penelopes_room", ep7::penelopes_room)
        .Hint("to_click_on_key_ep7")
        .ClickOn("to_click_on_key_ep7", After(120, ZoneOn("to_use_pliers_ep7")))
        .Use("pliers_ep7", "to_use_pliers_ep7", After(400))
        .Take("armour_ep7")
        .GoBy("to_kitchen", ep7::kitchen)
        .Hint("to_hidden_feathers")
        .GoBy("to_hidden_feathers", kFeathersScene)
        .FindList()
        .Expect("feathers-found", FoundAndBack("feathers_ep7", ep7::kitchen))
        .GoBy("to_kaldoras_house", ep7::kaldoras_house)
        .OpenCloseUp("to_target_increase", ep7::target_close_up)
        .Use("feathers_ep7", "to_use_feathers_ep7", CloseUpZoneOn("to_use_rope_for_arrows_ep7"))
        .Use("rope_for_arrows_ep7", "to_use_rope_for_arrows_ep7", After(60))
        .Take("arrows_ep7", "bow_with_arrows_ep7")
        .Expect("target-closed", NoCloseUp);
}

// The bow shown to the hive opens the way to the fishing gear and its sack; the sack spread under
// the tree, the hive shot down in the bow minigame and taken in the sack into the house.
void TheHive(Walkthrough& walk) {
    walk.GoBy("to_itaka_coast", ep7::itaka_coast)
        .Hint("to_use_sack_ep7")
        .Use("bow_with_arrows_ep7", "to_use_sack_ep7", ZoneOn("to_sack_ho"))
        .GoBy("to_sack_ho", kSackScene)
        .FindList()
        .Expect("sack-found", FoundAndBack("sack_ep7", ep7::itaka_coast))
        .Use("sack_ep7", "to_use_sack_ep7", ZoneOn("to_use_bow_with_arrows_ep7"))
        .Use("bow_with_arrows_ep7", "to_use_bow_with_arrows_ep7",
             [](Game& g) { return g.OnLevel(ep7::bow_minigame.c_str()); })
        .Skip([](Game& g) { return g.OnLevel(ep7::itaka_coast.c_str()) && g.FramesInStep() >= 300; })
        .Take("bag_with_hive_ep7")
        .GoBy("to_kaldoras_house", ep7::kaldoras_house)
        .Hint("to_use_bag_with_hive_ep7")
        .Use("bag_with_hive_ep7", "to_use_bag_with_hive_ep7", scenetest::walk::InCutScene)
        .CutScene(kMainMenu);
}

} // namespace

namespace scenetest::episodes {

void Episode7(Walkthrough& walk) {
    TheBoats(walk);
    TheDog(walk);
    TheKitchenDoor(walk);
    Penelope(walk);
    TheKeys(walk);
    walk.QuitAndContinue();
    TheArrows(walk);
    TheHive(walk);
}

void ExpectAfterEpisode7(const walk::ProfileSeen& seen) {
    // The bow and the armour are laid down at the closing scene: the bag is empty.
    EXPECT_EQ(seen.items, std::vector<std::string>{});
    for (const char* flag : {"doors_was_locked_ep7", "peneloper_disabled_ep7", "to_sack_ho_was_enabled_ep7",
                             "tray_ho_was_enabled_ep7"})
        EXPECT_EQ(seen.Flag(flag), "yes") << flag;
    EXPECT_EQ(seen.Flag("need_bee_sound_coast_ep7"), "no");
    EXPECT_EQ(seen.Flag("need_drop_hive_ep7"), "");
    EXPECT_EQ(seen.Flag("need_open_gates_inc_dialog_ep7"), "");
    for (int task : {3766, 3767, 3768, 3769, 3770})
        EXPECT_TRUE(seen.Completed(task)) << task;
    EXPECT_TRUE(Ember::PathsEqual(seen.activeLevel, ep7::end_cut_scene)) << seen.activeLevel;
}

} // namespace scenetest::episodes

namespace {

TEST_F(Episode7Walkthrough, FromTheOpeningToTheGamesClosingCutScene) {
    Walkthrough walk;
    StartAtTheOpening(walk);
    PlayEpisode(walk, scenetest::episodes::Episode7, scenetest::episodes::ExpectAfterEpisode7, false);
}

// Judged on the run of the walkthrough above when it played in this program; else played here.
TEST_F(Episode7Walkthrough, StateFollowsAction) {
    if (!scenetest::state::Played(7)) {
        Walkthrough walk;
        StartAtTheOpening(walk);
        PlayEpisode(walk, scenetest::episodes::Episode7, scenetest::episodes::ExpectAfterEpisode7, false);
    }
    scenetest::state::ExpectFollows(7);
}

} // namespace
