// Episode 1's places that gain something while the player is elsewhere show it in the scene itself:
// once Athena's wind has blown the scroll's pieces about, a corner of the piece among the sacks shows
// in the camp and a corner of the piece by the galley stove on the ship, each gone again once its
// piece is taken out of the close-up (the carpenter's chest by the road, drawn open once its lid is
// lifted, is played in Episode1StatesTest.cpp). Played on the real levels from the cut scene with
// Athena.
#include "story/Episode1Levels.h"
#include "tests/scenes/Walkthrough.h"

namespace episode1_woken_places_test {

using scenetest::Walkthrough;
using scenetest::walk::NoCloseUp;
using Game = scenetest::ScriptedGame;
namespace ep1 = Ember::ep1;

const std::string kBoiler = "data/levels/ep_1/ship/boiler_increase_dialog/boiler_increase_dialog.xml";

class Episode1WokenPlaces : public scenetest::WalkthroughTest {
protected:
    Episode1WokenPlaces() : WalkthroughTest("kaldoran-woken-places-ep1") {}
};

// Whether the named object of the scene under the close-ups is drawn.
bool ShownInScene(Game& g, const std::string& name) {
    Ember::CBaseBoard* board = scenetest::walk::BoardOf(g);
    const Ember::CDrawableObject* object = board != nullptr ? board->FindObject(name) : nullptr;
    return object != nullptr && object->IsVisible();
}

// Waits until the scene draws `name` (or, with `shown` false, no longer draws it, a fading picture
// counting as drawn till it has gone); a step that waits in vain fails the walk.
scenetest::walk::Check Drawn(const std::string& name, bool shown) {
    return [name, shown](Game& g) { return ShownInScene(g, name) == shown; };
}

TEST_F(Episode1WokenPlaces, TheScrollPiecesShowACornerInTheirScenesUntilTaken) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep1::dialog_with_athena).CutScene(ep1::greeks_camp);
    walk.Expect("camp-after-athena", Drawn("roll_piece_in_sacks", true))
        .OpenCloseUp("near_tent_increase_dialog", ep1::near_tent_increase_dialog)
        .Take("athena_roll_part_2")
        .Expect("sacks-closed", NoCloseUp)
        .Expect("sacks-emptied", Drawn("roll_piece_in_sacks", false))
        .GoBy("to_ship", ep1::ship)
        .Expect("ship-after-athena", Drawn("roll_piece_by_stove", true))
        .OpenCloseUp("to_boiler", kBoiler)
        .Take("athena_roll_part_3")
        .Expect("boiler-closed", NoCloseUp)
        .Expect("stove-emptied", Drawn("roll_piece_by_stove", false))
        .Finish({});
    Play(walk);
}

} // namespace episode1_woken_places_test
