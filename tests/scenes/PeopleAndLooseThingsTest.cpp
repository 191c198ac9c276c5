// What a new player clicks answers as it looks, played on the generated levels with the mouse as a
// player moves it. A person drawn with several zones answers a click anywhere on them alike: an
// empty hand talks to them, an item in hand is shown to them; a person with nothing more to say
// still answers an empty hand with a line. A thing drawn loose that cannot be taken says why at a
// click. Every step's screenshot is kept in the run's folder.
#include "framework/StringUtil.h"
#include "tests/scenes/HelpLine.h"
#include "tests/scenes/Walkthrough.h"

namespace people_and_loose_things_test {

using scenetest::Walkthrough;
using Game = scenetest::ScriptedGame;
using scenetest::HelpLineOf;
using scenetest::WordsGiven;

const std::string kYard = "data/levels/ep_1/building_yard/building_yard.xml";
const std::string kCabin = "data/levels/ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml";
const std::string kDeck = "data/levels/ep_1/agamemnon_ship/agamemnon_ship.xml";
const std::string kAwning =
    "data/levels/ep_1/agamemnon_ship/canopy_increase_dialog/canopy_increase_dialog.xml";
const std::string kShip = "data/levels/ep_1/ship/ship.xml";
const std::string kBasket = "data/levels/ep_1/ship/basket_increase_dialog/basket_increase_dialog.xml";

class PeopleAndLooseThings : public scenetest::WalkthroughTest {
protected:
    PeopleAndLooseThings() : WalkthroughTest("kaldoran-people-and-loose-things") {}

    // Once the scene has settled, a click on the named thing (a solid point of it, or of the zone)
    // with whatever is in hand; a moment later the help line must have been given `words` by that
    // click.
    void Hear(Walkthrough& walk, const std::string& thing, const std::string& words) {
        auto before = std::make_shared<int>(0);
        walk.Then({"click-" + thing,
                   [](Game& g) { return scenetest::walk::Settled(g) && g.FramesInStep() >= 40; },
                   {},
                   [this, thing, before](Game& g) {
                       *before = WordsGiven(g);
                       int x = 0, y = 0;
                       if (!scenetest::walk::PointOf(g, thing, x, y)) {
                           failures.push_back("nothing named " + thing);
                           return;
                       }
                       g.Click(x, y);
                   }});
        walk.Then({"heard-" + thing,
                   [](Game& g) { return g.FramesInStep() >= 90; },
                   {},
                   [this, thing, words, before](Game& g) {
                       const std::string heard = HelpLineOf::Words(g);
                       if (WordsGiven(g) == *before)
                           failures.push_back("a click on " + thing + " says nothing");
                       else if (heard != words)
                           failures.push_back("a click on " + thing + " says \"" + heard + "\", not \"" +
                                              words + "\"");
                   }});
    }

    // The item put into the player's inventory, as if found before.
    static void Give(Walkthrough& walk, const std::string& item) {
        walk.Then({"give-" + item,
                   [](Game& g) { return scenetest::walk::Settled(g); },
                   {},
                   [item](Game& g) { g.GetCurrentUser()->TakeItem(item, nullptr); }});
    }

    void Report(Walkthrough& walk) {
        walk.Finish({});
        Play(walk);
        for (const std::string& failure : failures)
            ADD_FAILURE() << failure;
        std::printf("screenshots: %s\n", out.string().c_str());
    }

    std::vector<std::string> failures;
};

// The two players who stopped longest in episode 1 had found the carpenter's chest and, told to
// speak with him, clicked his body: that talks to him as his head does, and he gives his leave to
// open the chest. The king's ring held out to his head is shown to him as on his body.
TEST_F(PeopleAndLooseThings, TheCarpenterAnswersAClickAnywhereOnHim) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", kYard);
    walk.Then({"found-the-chest",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [](Game& g) { g.GetCurrentUser()->SetFlag("chest_ep_1_was_found", "yes"); }});
    Hear(walk, "carpenter",
         "Carpenter: My chest by the road to Troy? Open it, friend, if you can read its lock.");
    walk.Then({"leave-given",
               [](Game& g) { return g.FramesInStep() >= 1; },
               {},
               [this](Game& g) {
                   if (!scenetest::walk::FlagIs(g, "chest_ep_1_can_be_opened", "yes"))
                       failures.push_back(
                           "a click on the carpenter's body did not get his leave to open the chest");
               }});
    Give(walk, "agamemnon_ring_ep1");
    walk.Use("agamemnon_ring_ep1", "carpenter_head_profile", [](Game& g) {
        return scenetest::walk::Gone(g, "agamemnon_ring_ep1") || g.FramesInStep() >= 240;
    });
    walk.Then({"ring-shown",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [this](Game& g) {
                   if (!scenetest::walk::Gone(g, "agamemnon_ring_ep1"))
                       failures.push_back("the ring held out to the carpenter's head was not shown to him");
               }});
    Report(walk);
}

// Agamemnon and his guard have nothing to do for a player with an empty hand, and say so; the
// guard answers on his head as on his body.
TEST_F(PeopleAndLooseThings, AgamemnonAndHisGuardAnswerAnEmptyHand) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", kDeck);
    Hear(walk, "hoplite", "Guard: The king is in his cabin. Speak to him, not to me.");
    Hear(walk, "hoplite_head", "Guard: The king is in his cabin. Speak to him, not to me.");
    walk.GoBy("to_agamemnon_ship_inside", kCabin);
    Hear(walk, "agamemnon",
         "Agamemnon: Ten years at these walls, craftsman. Come back when you have a plan to show me.");
    Report(walk);
}

// The crew's food in the ship's basket, the rope coiled on the king's barrels, the carpenter's stew
// pot and his stacked timber are drawn loose; a click on each says why it stays.
TEST_F(PeopleAndLooseThings, LooseThingsThatStaySayWhy) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", kShip);
    walk.ClickOn("to_basket_lid", scenetest::walk::ZoneOn("to_basket_increase"));
    walk.OpenCloseUp("to_basket_increase", kBasket);
    Hear(walk, "basket_fish", "The crew's dried fish, for the long way home. I leave it be.");
    Hear(walk, "basket_bread", "Hard ship's bread for the crew. I am not hungry.");
    walk.CloseCloseUp();
    walk.GoBy("to_greeks_camp", "data/levels/ep_1/greeks_camp/greeks_camp.xml");
    walk.GoBy("to_building_yard", kYard);
    Hear(walk, "soup_pot", "The carpenter's supper, simmering. It is his, and it is hot.");
    Hear(walk, "horse_frame",
         "Beams for something big, and far too heavy to carry. The carpenter keeps them.");
    walk.GoBy("to_greeks_camp", "data/levels/ep_1/greeks_camp/greeks_camp.xml");
    walk.GoBy("to_troy_day", "data/levels/ep_1/troy_day/troy_day.xml");
    walk.GoBy("to_agamemnon_ship", kDeck);
    walk.OpenCloseUp("to_canopy_increase", kAwning);
    Hear(walk, "awning_rope", "The crew's rope, coiled ready on the king's barrels. It is not mine to take.");
    Report(walk);
}

// Episode 4's broken sea chest on the coast says why it stays once the tools are taken out of it.
TEST_F(PeopleAndLooseThings, TheEmptiedSeaChestSaysWhyItStays) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", "data/levels/ep_4/coast/coast.xml");
    walk.OpenCloseUp("to_coast_increase_dialog",
                     "data/levels/ep_4/coast/increase_dialog/increase_dialog.xml");
    walk.Take("ax_ep4").Take("sword_ep4").Take("saw_ep4");
    // The close-up closes by itself once the last tool is taken.
    walk.Then({"wreckage-closed",
               [](Game& g) { return scenetest::walk::NoCloseUp(g) && scenetest::walk::Settled(g); },
               {},
               {}});
    Hear(walk, "wreckage", "The old sea chest is empty now, its boards split and rotten.");
    Report(walk);
}

// Episode 4's spare rope on the coast, once the ship is mended: the hand shows over it and a click
// takes it.
TEST_F(PeopleAndLooseThings, TheMendedShipsRopeIsTakenWhereItLies) {
    const std::string coast = "data/levels/ep_4/coast/coast.xml";
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", "data/levels/ep_4/repair_ship_minigame/repair_ship_minigame.xml");
    walk.Skip(scenetest::walk::InCutScene).CutScene(coast);
    walk.Then({"over-the-rope",
               [](Game& g) { return scenetest::walk::Settled(g) && g.FramesInStep() >= 40; },
               {},
               [](Game& g) {
                   int x = 0, y = 0;
                   scenetest::walk::PointOf(g, "ropes_fixed", x, y);
                   g.MoveTo(x, y);
               }});
    walk.Then({"cursor-over-the-rope",
               [](Game& g) { return g.FramesInStep() >= 60; },
               {},
               [this](Game& g) {
                   if (g.GetCursorKind() != Ember::CTransfertZone::kCursorHand)
                       failures.push_back("no hand over the mended ship's rope");
               }});
    walk.Take("ropes_fixed", "rope_ep4");
    Report(walk);
}

} // namespace people_and_loose_things_test
