// Episode 4 played from its opening to its closing cut scene and episode 5's first level, as a
// player plays it: the boiler and the five crabs of the palm grove, the oar and the coconut opened
// with the sword, the meal, the palms felled with the axe and sawn into boards, the ship mended, the
// landslide, the bamboo cut and tied into a ladder, the palace's first visit (the monkey steals the
// bone, the locked doors), the fountain mended and the bone thrown down, the lion, the wine, Circe's
// identification, the table and its round top, the hiding place, the three parts of the wall and
// the doors, the sail. Every close-up, hidden-object scene and minigame on the way is seen; the
// puzzles are passed by their skip buttons. The hint is pressed where a player would wonder what
// next, and must point at the step the route takes. The player quits once in the middle and goes
// on. Afterwards the profile is read.
#include "minigames/AnimalQueue.h"
#include "minigames/IdentificationBoard.h"
#include "story/Episode4Levels.h"
#include "tests/scenes/EpisodeRoutes.h"

#include <memory>

namespace {

using scenetest::Walkthrough;
using scenetest::walk::FlagIs;
using scenetest::walk::Gone;
using scenetest::walk::Holds;
using scenetest::walk::NoCloseUp;
using scenetest::walk::ZoneOn;
using Game = scenetest::ScriptedGame;
namespace ep4 = Ember::ep4;

std::string Level(const std::string& folder) {
    return "data/levels/ep_4/" + folder + "/" + folder + ".xml";
}

const std::string kStartCutScene = Level("start_cut_scene");
const std::string kAfterShip = Level("dialog_after_repair_ship");
const std::string kAfterIdentification = Level("dialog_with_circ_after_identification");
const std::string kAfterPuzzle = Level("dialog_with_circ_after_puzzle");
const std::string kIdentification = Level("identification_minigame");
const std::string kRoundTable = Level("circ_table_minigame");
const std::string kTableScene = Level("circ_table");
const std::string kWreckage = "data/levels/ep_4/coast/increase_dialog/increase_dialog.xml";
const std::string kFifthEpisode = "data/levels/ep_5/boat/boat.xml";

class Episode4Walkthrough : public scenetest::EpisodeWalkthroughTest {
protected:
    Episode4Walkthrough() : EpisodeWalkthroughTest("kaldoran-walkthrough-ep4") {}
};

// The object is in sight at full strength: one still fading in lets clicks through.
scenetest::walk::Check Shown(const char* object) {
    return [object](Game& g) {
        const Ember::CDrawableObject* found = g.Board<Ember::CBaseBoard>()->FindObject(object);
        return found != nullptr && found->IsVisible() && found->GetAlpha() >= 255.0f;
    };
}

// The item shown in use has played and gone: the board takes clicks again.
bool UseOver(Game& g, const char* object) {
    const Ember::CDrawableObject* found = g.Board<Ember::CBaseBoard>()->FindObject(object);
    return found == nullptr || !found->IsVisible();
}

// The thing clicked until the item is in the inventory: the part under the hiding place that the
// round table moved aside lets the first click through now and then.
scenetest::Step TakeAgain(const std::string& object) {
    auto lastClick = std::make_shared<int>(-1000);
    return {"take-" + object,
            [object, lastClick](Game& g) {
                if (!scenetest::walk::Settled(g)) return false;
                if (Holds(g, object)) return true;
                if (g.FramesInStep() - *lastClick < 60) return false;
                *lastClick = g.FramesInStep();
                const Ember::CDrawableObject* found = g.Board<Ember::CBaseBoard>()->FindObject(object);
                if (found == nullptr || !found->IsVisible()) return false;
                const auto [x, y] = scenetest::SolidPoint(*found);
                g.MoveTo(x, y);
                g.Click(x, y);
                return false;
            },
            {},
            {},
            3000};
}

// A crab is caught while it walks: at rest it wears its stay picture, under that picture's name,
// and a click on it takes nothing. A cursor near it keeps it darting to a nearby stop and resting
// there, so the hand waits aside until the crab sets off, then clicks it; a click that comes as the
// crab stops is tried again.
scenetest::Step CatchCrab(int n) {
    const std::string crab = "crab_" + std::to_string(n);
    auto lastClick = std::make_shared<int>(-1000);
    return {"catch-" + crab,
            [crab, lastClick](Game& g) {
                if (!scenetest::walk::Settled(g)) return false;
                if (Holds(g, crab)) return true;
                auto* board = g.Board<Ember::CBaseBoard>();
                const Ember::CDrawableObject* walking = board->FindObject(crab);
                if (g.FramesInStep() - *lastClick < 40) return false;
                // Aside: over the palms, far from the sand the crabs walk.
                constexpr int kAsideX = 600, kAsideY = 200;
                if (Ember::gLastMouseX != kAsideX || Ember::gLastMouseY != kAsideY) {
                    g.MoveTo(kAsideX, kAsideY);
                    return false;
                }
                if (walking == nullptr || !walking->IsVisible()) return false;
                *lastClick = g.FramesInStep();
                const auto [x, y] = scenetest::SolidPoint(*walking);
                g.Click(x, y);
                return false;
            },
            {},
            {},
            6000};
}

// The opening, from a new player's menu.
void StartAtTheOpening(Walkthrough& walk) {
    walk.NewPlayerAt("Ida", kStartCutScene).CutScene(ep4::coast);
}

// The boiler on the fire, the five crabs of the palm grove caught and boiled.
void TheCrabs(Walkthrough& walk) {
    walk.Hint("take_boiler_ep4")
        .Take("boiler")
        .Use("boiler", "to_use_boiler", ZoneOn("to_use_crabs"))
        .Hint("take_crab_1_ep4")
        .GoBy("to_palm_glove", ep4::palm_glove);
    for (int n = 1; n <= 5; ++n)
        walk.Then(CatchCrab(n));
    walk.Expect("crabs-caught", [](Game& g) { return g.GetCurrentUser()->IsItemComplete("crabs"); })
        .GoBy("to_coast", ep4::coast)
        .Use("crabs", "to_use_crabs", ZoneOn("to_take_boiled_crabs"))
        .ClickOn("to_take_boiled_crabs", FlagIs("crabs_was_eated_ep4", "yes"));
}

// The coconut knocked down with the oar and cut open with the sword from the wreckage, which also
// holds the axe and the saw; the meal done.
void TheCoconut(Walkthrough& walk) {
    walk.Take("oar_ep4")
        .Use("oar_ep4", "to_use_oar_ep4",
             [](Game& g) {
                 return ZoneOn("to_use_sword_ep4")(g) && Shown("coconut_on_ground")(g) &&
                        UseOver(g, "use_oar");
             })
        .OpenCloseUp("to_coast_increase_dialog", kWreckage)
        .Take("sword_ep4")
        .Take("ax_ep4")
        .Take("saw_ep4")
        .Expect("wreckage-emptied",
                [](Game& g) { return NoCloseUp(g) && !ZoneOn("to_coast_increase_dialog")(g); })
        .Use("sword_ep4", "to_use_sword_ep4",
             [](Game& g) {
                 // The open coconut in sight, as a player waits to see it before taking it.
                 return ZoneOn("to_take_coconut")(g) && Shown("coconut_after_knife")(g) &&
                        UseOver(g, "sword_open_coconut");
             })
        .ClickOn("to_take_coconut", FlagIs("coconut_was_drink", "yes"))
        .Expect("meal-done", ZoneOn("to_repair_ship"));
}

// The palms felled and sawn into boards; the hull mended by the ship minigame, skipped.
void TheShip(Walkthrough& walk) {
    walk.GoBy("to_palm_glove", ep4::palm_glove)
        .Use("ax_ep4", "to_use_ax_ep4",
             [](Game& g) {
                 // The felled palms gone and their logs lying in sight before the saw is put to them.
                 return ZoneOn("to_use_saw_ep4")(g) && Gone(g, "ax_ep4") && UseOver(g, "use_axe") &&
                        UseOver(g, "palms") && Shown("logs")(g);
             })
        .Use("saw_ep4", "to_use_saw_ep4",
             [](Game& g) { return Gone(g, "saw_ep4") && Shown("boards_ep4")(g) && UseOver(g, "use_saw"); })
        .Take("boards_ep4")
        .GoBy("to_coast", ep4::coast)
        .Use("boards_ep4", "to_repair_ship",
             [](Game& g) { return g.OnLevel(ep4::repair_ship_minigame.c_str()); })
        .Skip(scenetest::walk::InCutScene)
        .CutScene(ep4::coast);
}

// The landslide shakes the canyon, beyond the palm grove now that the ship is mended; the bamboo
// cut with the sword and tied with the mended ship's spare rope into a ladder up the cliff.
void TheLadder(Walkthrough& walk) {
    walk.Hint("move_to_start_landslide_ep4")
        .GoBy("to_palm_glove", ep4::palm_glove)
        .GoBy("to_canyon", ep4::canyon)
        .ClickOn("to_start_landslide", ZoneOn("to_use_sword_bamboo"))
        .Use("sword_ep4", "to_use_sword_bamboo",
             [](Game& g) {
                 return ZoneOn("to_use_rope_ep_4")(g) && Gone(g, "sword_ep4") &&
                        UseOver(g, "use_sword_bamboo");
             })
        .Hint("take_rope_ep4")
        .GoBy("to_palm_glove", ep4::palm_glove)
        .GoBy("to_coast", ep4::coast)
        .Take("ropes_fixed")
        .GoBy("to_palm_glove", ep4::palm_glove)
        .GoBy("to_canyon", ep4::canyon)
        .Use("rope_ep4", "to_use_rope_ep_4", Shown("ladder_ep4"))
        .Take("ladder_ep4")
        .Use("ladder_ep4", "to_use_ladder_ep4", ZoneOn("to_forest"))
        .GoBy("to_forest", ep4::forest);
}

// The palace's first visit: the monkey steals the bone, the lion keeps the doors. The fountain's
// part from the courtyard mends the fountain (its minigame skipped), and the monkey throws the bone
// down; the bone sends the lion away.
void TheLion(Walkthrough& walk) {
    walk.Hint("move_to_circ_palace_ep4")
        .GoBy("to_circ_palace", ep4::circ_palace)
        .Expect("bone-stolen", FlagIs("monkey_stole_bone", "yes"))
        .ClickOn("to_locked_doors", [](Game& g) { return g.GetCurrentUser()->IsTaskActive(3744); })
        .Hint("take_fontain_part_ep4")
        .Take("fontain_part_ep4")
        .GoBy("to_forest", ep4::forest)
        .OpenCloseUp("to_fountain_increase", ep4::forest_close_up)
        .Use("fontain_part_ep4", "to_repair_fountain",
             [](Game& g) { return g.OnLevel(ep4::repair_fountain_minigame.c_str()); })
        .Skip([](Game& g) { return g.OnLevel(ep4::forest.c_str()) && Shown("bone_ep4")(g); })
        .Take("bone_ep4")
        .GoBy("to_circ_palace", ep4::circ_palace)
        .Use("bone_ep4", "to_use_bone_ep4", ZoneOn("to_dialog_before_circ_doors"))
        .ClickOn("to_dialog_before_circ_doors", ZoneOn("to_palace_inside"));
}

// The wine poured for Circe; her identification, played; the talk after it.
void TheWine(Walkthrough& walk) {
    walk.Hint("take_jug_wine_ep4")
        .Take("jug_wine_ep4")
        .GoBy("to_palace_inside", ep4::palace_inside)
        .Use("jug_wine_ep4", "to_use_jug_wine_ep4",
             [](Game& g) { return Shown("glass_wine_ep4")(g) && UseOver(g, "use_jug_wine_ep4"); })
        .Take("glass_wine_ep4")
        .Use("glass_wine_ep4", "to_use_glass_wine_ep4", ZoneOn("to_circ_table"))
        .GoBy("to_circ_table", kIdentification);
    // The identification has no skip button: each wanted animal is clicked in turn.
    for (int i = 0; i < 8; ++i)
        walk.Then({"find-" + Ember::AnimalQueue::AnimalName(i),
                   [i](Game& g) {
                       auto* board = g.Board<Ember::CIdentificationBoard>();
                       return scenetest::walk::PutAwayNotices(g) && board != nullptr && g.NoDialog() &&
                              g.FramesInStep() >= 40 && board->GetQueue().GetCurrentIndex() == i;
                   },
                   {},
                   [i](Game& g) { g.ClickObject(Ember::AnimalQueue::AnimalName(i)); }});
    walk.CutScene(ep4::palace_inside);
}

// The table moved aside and its round top turned (skipped); the second part of the wall from the
// hiding place it opens, the third from the hiding place's scene; the first and the sail at the
// wall. The three parts set in the wall, the doors minigame skipped, Circe's farewell.
void TheWall(Walkthrough& walk) {
    walk.Hint("move_table_ep4")
        .ClickOn("to_move_table_ep4", ZoneOn("to_circle_table_minigame"))
        .OpenCloseUp("to_circle_table_minigame", kRoundTable)
        .Skip([](Game& g) {
            // The hiding place slides aside first.
            return NoCloseUp(g) && ZoneOn("to_circ_table_puzzle_part")(g) && g.FramesInStep() >= 180;
        })
        .Then(TakeAgain("puzzle_part_2_ep4"))
        .GoBy("to_circ_table_puzzle_part", kTableScene)
        .FindList()
        .Expect(
            "third-part-found",
            [](Game& g) { return Holds(g, "puzzle_part_3_ep4") && g.OnLevel(ep4::palace_inside.c_str()); })
        .GoBy("to_circ_wall", ep4::circ_wall)
        .Hint("take_puzzle_part_1_ep4")
        .Take("puzzle_part_1_ep4")
        .Take("sail_ep4")
        .Use("puzzle_part_1_ep4", "to_use_puzzle_parts_ep4", FlagIs("puzzle_part_ep4_count", "1"))
        .Use("puzzle_part_2_ep4", "to_use_puzzle_parts_ep4", FlagIs("puzzle_part_ep4_count", "2"))
        .Use("puzzle_part_3_ep4", "to_use_puzzle_parts_ep4",
             [](Game& g) { return g.OnLevel(ep4::circe_doors_minigame.c_str()); })
        .Skip(scenetest::walk::InCutScene)
        .CutScene(ep4::coast);
}

// The sail on the mended ship, and the closing scene.
void TheSail(Walkthrough& walk) {
    walk.Hint("use_sail_ep4")
        .Use("sail_ep4", "to_use_sail_ep4", scenetest::walk::InCutScene)
        .CutScene(kFifthEpisode);
}

} // namespace

namespace scenetest::episodes {

void Episode4(Walkthrough& walk) {
    TheCrabs(walk);
    TheCoconut(walk);
    TheShip(walk);
    walk.QuitAndContinue();
    TheLadder(walk);
    TheLion(walk);
    TheWine(walk);
    TheWall(walk);
    TheSail(walk);
}

void ExpectAfterEpisode4(const walk::ProfileSeen& seen) {
    // Circe's potion goes on to the land of the dead, where the boat hands over the ram; everything
    // else was given away on the way.
    EXPECT_EQ(seen.items, (std::vector<std::string>{"circe_potion", "ram"}));
    for (const char* flag : {"crabs_was_eated_ep4", "coconut_was_drink", "monkey_stole_bone",
                             "need_work_fountain_sound_ep4", "to_palm_glove_disabled_ep4"})
        EXPECT_EQ(seen.Flag(flag), "yes") << flag;
    EXPECT_EQ(seen.Flag("monkey_must_throw_bone"), "no");
    EXPECT_EQ(seen.Flag("puzzle_part_ep4_count"), "3");
    EXPECT_EQ(seen.Flag("palace_inside_table_pos"), "365 490");
    for (int task = 3740; task <= 3746; ++task)
        EXPECT_TRUE(seen.Completed(task)) << task;
    // The temple's first entry, in the next episode, completes it.
    EXPECT_FALSE(seen.Completed(3747));
    EXPECT_TRUE(seen.Active(3747));
    EXPECT_TRUE(Ember::PathsEqual(seen.activeLevel, kFifthEpisode)) << seen.activeLevel;
}

} // namespace scenetest::episodes

namespace {

TEST_F(Episode4Walkthrough, FromTheOpeningToTheClosingCutScene) {
    Walkthrough walk;
    StartAtTheOpening(walk);
    PlayEpisode(walk, scenetest::episodes::Episode4, scenetest::episodes::ExpectAfterEpisode4, false);
}

// Judged on the run of the walkthrough above when it played in this program; else played here.
TEST_F(Episode4Walkthrough, StateFollowsAction) {
    if (!scenetest::state::Played(4)) {
        Walkthrough walk;
        StartAtTheOpening(walk);
        PlayEpisode(walk, scenetest::episodes::Episode4, scenetest::episodes::ExpectAfterEpisode4, false);
    }
    scenetest::state::ExpectFollows(4);
}

} // namespace
