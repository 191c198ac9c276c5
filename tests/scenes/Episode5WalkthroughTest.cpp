// Episode 5 played from the boat at the dark shore to Tiresias' closing talk and what follows it, as
// a player plays it: the boat's box with the chisel and the scissors, the temple's first entry
// with the ram and Circe's potion, the guard dog, the chimera's broken eye chipped out and the ruby
// from the old offerings set in its place, the chest's needle and two door details, the pitcher
// filled at the boat and the hot detail cooled, the three details and the doors' puzzle, the sail
// and both cuts, needle and thread sewing the shroud, the coin from the urns, the Styx, the web
// and the potion with the untangling, the twelve letters and the altar's puzzle, the ram, the talk,
// Tiresias' room and his puzzle, and the closing talk. Every close-up, hidden-object scene and
// minigame on the way is seen; the puzzles are passed by their skip buttons. The hint is pressed
// where a player would wonder what next, and must point at the step the route takes. The player
// quits once in the middle and goes on. Afterwards the profile is read.
#include "minigames/TiresiusRoomBoard.h"
#include "story/Episode5Levels.h"
#include "story/Episode6Levels.h"
#include "tests/scenes/EpisodeRoutes.h"
#include "tools/content/MinigamesHud.h"

namespace {

using scenetest::Walkthrough;
using scenetest::walk::FlagIs;
using scenetest::walk::FoundAndBack;
using scenetest::walk::Gone;
using scenetest::walk::Holds;
using scenetest::walk::InCutScene;
using scenetest::walk::NoCloseUp;
using scenetest::walk::ZoneOn;
using Game = scenetest::ScriptedGame;
namespace ep5 = Ember::ep5;

const std::string kBoatCloseUp = "data/levels/ep_5/boat/boat_increase_dialog/boat_increase_dialog.xml";
const std::string kChestCloseUp =
    "data/levels/ep_5/aids_temple/chest_increase_dialog/chest_increase_dialog.xml";
const std::string kRubyScene = "data/levels/ep_5/aid_temple_hidden/aids_temple_hidden_ruby.xml";
const std::string kCoinScene = "data/levels/ep_5/aid_temple_hidden/aids_temple_hidden_coin.xml";
const std::string kStyx = "data/levels/ep_5/stiks_cutscene/stiks_cutscene.xml";
const std::string kTiresiusRoom = "data/levels/ep_5/tiresius_room/tiresius_room.xml";
// The seer's puzzle lies in the fourth episode's folder.
const std::string kTiresiusPuzzle = contentgen::kTiresiusRoomLevel;
// Where the closing talk leads: through the sixth episode's opening to its first scene.
const std::string kAfterTheClosingTalk = Ember::ep6::eucalyptus_grove;

class Episode5Walkthrough : public scenetest::EpisodeWalkthroughTest {
protected:
    Episode5Walkthrough() : EpisodeWalkthroughTest("kaldoran-walkthrough-ep5") {}
};

// The boat's box with the chisel and the scissors; the temple's first entry hands over the ram and
// the potion; the guard dog bars the way.
void TheBoatAndTheDog(Walkthrough& walk) {
    walk.Hint("chisel")
        .OpenCloseUp("to_boat_increase_dialog", kBoatCloseUp)
        .Take("chisel")
        .Take("scissors")
        .Expect("box-emptied", NoCloseUp)
        .GoBy("to_aids_temple", ep5::aids_temple)
        .Expect("ram-and-potion",
                [](Game& g) {
                    return Holds(g, "ram") && Holds(g, "circe_potion") &&
                           g.GetCurrentUser()->IsTaskActive(3750);
                })
        .ClickOn("to_cerberus", [](Game& g) { return g.GetCurrentUser()->IsTaskActive(3751); });
}

// The chimera's broken eye chipped out, the ruby found among the old offerings and set in its
// place: the dog goes, and the doors and the chest open.
void TheChimera(Walkthrough& walk) {
    walk.Hint("to_use_chisel")
        .OpenCloseUp("to_himera", ep5::himera_increase_dialog)
        .Use("chisel", "to_use_chisel",
             [](Game& g) {
                 return Gone(g, "chisel") && ZoneOn("to_aids_temple_hidden_ruby")(g) &&
                        g.FramesInStep() >= 120;
             })
        .CloseCloseUp()
        .Hint("to_aids_temple_hidden_ruby")
        .GoBy("to_aids_temple_hidden_ruby", kRubyScene)
        .FindList()
        .Expect("ruby-found", FoundAndBack("ruby", ep5::aids_temple))
        .Hint("to_use_ruby")
        .OpenCloseUp("to_himera", ep5::himera_increase_dialog)
        .Use("ruby", "to_use_ruby",
             [](Game& g) { return NoCloseUp(g) && Gone(g, "ruby") && ZoneOn("to_chest_ep5")(g); });
}

// The chest's needle and two details; the pitcher from the doors filled at the boat cools the hot
// detail in the fire bowl; the three details set in the doors start their puzzle.
void TheDoorDetails(Walkthrough& walk) {
    walk.Hint("needle")
        .OpenCloseUp("to_chest_ep5", kChestCloseUp)
        .Take("needle")
        .Take("aid_door_detail1")
        .Take("aid_door_detail2")
        .Expect("chest-emptied", NoCloseUp)
        .Hint("pitcher_ep5")
        .GoBy("to_aids_temple_doors", ep5::aids_temple_doors)
        .Take("pitcher_ep5")
        .GoBy("to_aids_temple", ep5::aids_temple)
        .GoBy("to_boat", ep5::boat)
        .Hint("to_use_pitcher_ep5")
        .Use("pitcher_ep5", "to_use_pitcher_ep5", [](Game& g) { return Holds(g, "pitcher_with_water_ep5"); })
        .GoBy("to_aids_temple", ep5::aids_temple)
        .Hint("to_use_pitcher_with_water_ep5")
        .OpenCloseUp("to_fire_bowl", ep5::fire_bowl_increase_dialog)
        .Use("pitcher_with_water_ep5", "to_use_pitcher_with_water_ep5",
             [](Game& g) { return Gone(g, "pitcher_with_water_ep5") && g.FramesInStep() >= 240; })
        .Take("aid_door_detail3")
        .Expect("fire-bowl-closed", NoCloseUp)
        .GoBy("to_aids_temple_doors", ep5::aids_temple_doors)
        .Hint("to_use_door_details")
        .Use("aid_door_detail1", "to_use_door_details", FlagIs("details_count_aids_temple_doors", "1"))
        .Use("aid_door_detail2", "to_use_door_details", FlagIs("details_count_aids_temple_doors", "2"))
        .Use("aid_door_detail3", "to_use_door_details",
             [](Game& g) { return g.OnLevel(ep5::aids_temple_doors_minigame.c_str()); })
        .Skip([](Game& g) { return g.OnLevel(ep5::aids_temple_doors.c_str()); });
}

// The sail laid on the deck and cut to size, the rope cut for a thread, both sewn into a shroud.
void TheShroud(Walkthrough& walk) {
    walk.GoBy("to_aids_temple", ep5::aids_temple)
        .GoBy("to_boat", ep5::boat)
        .Hint("to_sail")
        .ClickOn("to_sail", ZoneOn("to_use_scissors"))
        .Hint("to_use_scissors")
        .Use("scissors", "to_use_scissors", FlagIs("scissors_ep5_on_sail_used", "yes"))
        .Use("scissors", "to_use_scissors_on_rope",
             [](Game& g) { return Holds(g, "thread") && Gone(g, "scissors"); })
        .Hint("to_use_needle")
        .Use("needle", "to_use_needle", FlagIs("needle_on_sail_used", "yes"))
        .Use("thread", "to_use_needle", FlagIs("thread_on_sail_used", "yes"))
        .Take("shroud");
}

// The coin from the funeral urns pays the ferryman across the Styx.
void TheStyx(Walkthrough& walk) {
    walk.GoBy("to_aids_temple", ep5::aids_temple)
        .Hint("to_aids_temple_hidden_coin")
        .GoBy("to_aids_temple_hidden_coin", kCoinScene)
        .FindList()
        .Expect("coin-found", FoundAndBack("coin", ep5::aids_temple))
        .Hint("to_stiks_cutscene")
        .ClickOn("to_stiks_cutscene", InCutScene)
        .CutScene(ep5::path_to_altar);
}

// The spirits' web shown at the portal and driven off with the potion; the untangling skipped.
void TheWeb(Walkthrough& walk) {
    walk.Hint("to_aids_altar_dummy")
        .ClickOn("to_aids_altar_dummy",
                 [](Game& g) {
                     return ZoneOn("to_use_circe_potion")(g) && g.GetCurrentUser()->IsTaskActive(3754);
                 })
        .Hint("to_use_circe_potion")
        .Use("circe_potion", "to_use_circe_potion",
             [](Game& g) { return g.OnLevel(ep5::untangle_minigame.c_str()); })
        .Skip([](Game& g) { return g.OnLevel(ep5::path_to_altar.c_str()); })
        .Hint("to_aids_altar")
        .GoBy("to_aids_altar", ep5::aids_altar);
}

// The twelve letters set in the tomb move it aside for the altar's puzzle, skipped; the ram
// offered on the lit altar calls Tiresias.
void TheAltar(Walkthrough& walk) {
    walk.Hint("to_take_letter_01");
    for (int n = 1; n <= 12; ++n) {
        const std::string letter = (n < 10 ? "0" : "") + std::to_string(n);
        const std::string count = std::to_string(n);
        if (n < 12)
            walk.ClickOn("to_take_letter_" + letter, [count](Game& g) {
                return FlagIs(g, "aids_altar_taked_letters_count", count.c_str()) && g.FramesInStep() >= 60;
            });
        else
            walk.ClickOn("to_take_letter_" + letter,
                         [](Game& g) { return g.OnLevel(ep5::aids_altar_minigame.c_str()); });
    }
    walk.Skip([](Game& g) { return g.OnLevel(ep5::aids_altar_after_minigame.c_str()); })
        .Hint("to_use_ram_on_altar")
        .Use("ram", "to_use_ram_on_altar", InCutScene);
}

// The seer's puzzle, played like a hidden-object scene, has no skip button: its hint is pressed
// once, and the twelve things are carried from the HUD to their places.
void TheSeersThings(Walkthrough& walk) {
    using Board = Ember::CTiresiusRoomBoard;
    auto idle = [](Game& g) {
        auto* board = g.Board<Board>();
        return board != nullptr && scenetest::walk::PutAwayNotices(g) && g.NoDialog() &&
               g.FramesInStep() >= 40 && board->GetHintHud().GetHud().GetFlights().empty();
    };
    walk.Then({"seer-hint",
               idle,
               {},
               [](Game& g) { g.ClickWidget(g.Board<Board>()->GetHintHud().GetHintButton()); }})
        .Then({"seer-hint-trail",
               [](Game& g) {
                   return !g.Board<Board>()->GetHintHud().GetHud().GetFlights().empty() &&
                          g.FramesInStep() >= 20;
               },
               {},
               {}});
    for (int i = 0; i < 12; ++i)
        walk.Then({std::string("carry-") + Ember::TiresiusIcons::Rows()[i].name,
                   [i, idle](Game& g) {
                       auto* board = g.Board<Board>();
                       return idle(g) && board->GetIcons().InPlay(i) && !board->GetIconObject(i)->IsMoving();
                   },
                   {},
                   [i](Game& g) {
                       const Ember::CVector2 slot = g.Board<Board>()->GetIconObject(i)->GetPosition();
                       const std::string name = Ember::TiresiusIcons::Rows()[i].name;
                       for (const contentgen::TiresiusPlace& place : contentgen::TiresiusPlaces())
                           if (name == place.icon) {
                               g.Click(static_cast<int>(slot.x), static_cast<int>(slot.y));
                               g.Click(place.x + contentgen::kTiresiusPlaceW / 2,
                                       place.y + contentgen::kTiresiusPlaceH / 2);
                           }
                   }});
}

// The talk, the seer's room set in order, his puzzle, and the closing talk.
void Tiresias(Walkthrough& walk) {
    walk.CutScene(kTiresiusRoom).FindList().Expect("seer-puzzle", [](Game& g) {
        return g.OnLevel(kTiresiusPuzzle.c_str());
    });
    TheSeersThings(walk);
    walk.CutScene(kAfterTheClosingTalk);
}

} // namespace

namespace scenetest::episodes {

void Episode5(Walkthrough& walk) {
    TheBoatAndTheDog(walk);
    TheChimera(walk);
    TheDoorDetails(walk);
    TheShroud(walk);
    walk.QuitAndContinue();
    TheStyx(walk);
    TheWeb(walk);
    TheAltar(walk);
    Tiresias(walk);
}

void ExpectAfterEpisode5(const walk::ProfileSeen& seen) {
    // Everything found was given away on the way.
    EXPECT_EQ(seen.items, std::vector<std::string>{});
    for (const char* flag : {"items_was_added_ep5", "scissors_ep5_on_sail_used", "scissors_ep5_on_rope_used",
                             "needle_on_sail_used", "thread_on_sail_used", "disable_ghosts_zone_enabled"})
        EXPECT_EQ(seen.Flag(flag), "yes") << flag;
    EXPECT_EQ(seen.Flag("details_count_aids_temple_doors"), "3");
    EXPECT_EQ(seen.Flag("aids_altar_taked_letters_count"), "12");
    EXPECT_EQ(seen.Flag("need_enable_tiresiy"), "no");
    for (int task = 3750; task <= 3756; ++task)
        EXPECT_TRUE(seen.Completed(task)) << task;
    EXPECT_TRUE(Ember::PathsEqual(seen.activeLevel, kAfterTheClosingTalk)) << seen.activeLevel;
}

} // namespace scenetest::episodes

namespace {

TEST_F(Episode5Walkthrough, FromTheBoatToTheClosingTalk) {
    Walkthrough walk;
    walk.NewPlayerAt("Ada", ep5::boat);
    PlayEpisode(walk, scenetest::episodes::Episode5, scenetest::episodes::ExpectAfterEpisode5, true);
}

// Judged on the run of the walkthrough above when it played in this program; else played here.
TEST_F(Episode5Walkthrough, StateFollowsAction) {
    if (!scenetest::state::Played(5)) {
        Walkthrough walk;
        walk.NewPlayerAt("Ada", ep5::boat);
        PlayEpisode(walk, scenetest::episodes::Episode5, scenetest::episodes::ExpectAfterEpisode5, true);
    }
    scenetest::state::ExpectFollows(5);
}

} // namespace
