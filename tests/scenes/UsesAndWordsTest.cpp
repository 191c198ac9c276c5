// What the help line says to a use or a click, as a player meets it on the generated levels: the
// item picked from the toolbar with the mouse and clicked where the player clicks it. A use that
// works never says a refusal (the walkthrough's use verb fails on one), and a thing answers with
// words about itself, not about another.
#include "framework/StringUtil.h"
#include "game/WorldHost.h"
#include "story/Episode1Levels.h"
#include "story/Episode5Levels.h"
#include "tests/scenes/Walkthrough.h"

#include <string>

namespace uses_and_words_test {

using scenetest::Walkthrough;
using scenetest::walk::NoCloseUp;
using scenetest::walk::ZoneOn;
using Game = scenetest::ScriptedGame;

const std::string kBoatBox = "data/levels/ep_5/boat/boat_increase_dialog/boat_increase_dialog.xml";

class UsesAndWords : public scenetest::WalkthroughTest {
protected:
    UsesAndWords() : WalkthroughTest("kaldoran-uses-and-words") {}
};

// The sail takes no item, but a click on it brings it down whatever is in hand: with the scissors
// in hand too, and then the scissors are not refused.
TEST_F(UsesAndWords, TheScissorsOnTheSailBringItDownWithoutARefusal) {
    Walkthrough walk;
    walk.NewPlayerAt("Ada", Ember::ep5::boat)
        .OpenCloseUp("to_boat_increase_dialog", kBoatBox)
        .Take("chisel")
        .Take("scissors")
        .Expect("box-emptied", NoCloseUp)
        .Use("scissors", "to_sail", ZoneOn("to_use_scissors"))
        .Finish({});
    Play(walk);
}

// The yard's box of timber ends, clicked before the carpenter gave his leave, speaks of timber,
// not of the chest's lock by the Trojan road.
TEST_F(UsesAndWords, TheBoxOfTimberEndsAnswersWithItsOwnWords) {
    std::u16string said, lockWords;
    Walkthrough walk;
    walk.NewPlayerAt("Ada", Ember::ep1::building_yard)
        .ClickOn("to_chest",
                 [](Game& g) {
                     Ember::CBaseBoard* board = scenetest::walk::BoardOf(g);
                     return board != nullptr && !board->GetHelpLineText().empty();
                 })
        .Finish([&](Game& g) {
            said = scenetest::walk::BoardOf(g)->GetHelpLineText();
            lockWords = Ember::GetWorldHost().GetText(373);
        });
    Play(walk);
    EXPECT_FALSE(lockWords.empty());
    EXPECT_NE(said, lockWords) << "the chest lock's words";
    EXPECT_NE(Ember::WideToNarrow(said).find("Timber"), std::string::npos) << Ember::WideToNarrow(said);
}

} // namespace uses_and_words_test
