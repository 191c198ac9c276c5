// The entries of the story as the boards and the game layer call them: their prologues, the
// entries whose tables belong to the episodes still to come, and the hint erasure hook.
#include "game/PassLevelBaseHint.h"
#include "game/XmlNode.h"
#include "tests/story/StoryTestSupport.h"

#include <gmock/gmock.h>

namespace story_reactions_test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using storytest::Zone;

class StoryReactionsTest : public storytest::StoryTest {};

// ElementsAre allows no further line, so a step from an episode table would fail the test: with
// "ep_1", "ep_7" and no episode the prologue alone has to answer, and with the same line.
TEST_F(StoryReactionsTest, UsingAnItemOnAZoneClearsTheWrongClicksAndErasesTheItemsUseHint) {
    Zone zone("to_chest");
    for (const std::string episode : {"ep_1", "ep_7", ""}) {
        Ember::gCurrentEpisode = episode;
        // Set again on each pass, because the previous pass leaves it at 0 and the check below
        // would then hold by itself.
        Ember::gWrongClickCount = 5;
        EXPECT_THAT(Steps([&] { Ember::GetBoardStory().QuestUseItemOnZone(zone, "key_ep1"); }),
                    ElementsAre("use hint key_ep1"));
        EXPECT_EQ(Ember::gWrongClickCount, 0);
    }
}

TEST_F(StoryReactionsTest, ClickingAZoneErasesItsClickHintAndLeavesTheWrongClicks) {
    Zone zone("to_lattice");
    std::string held;
    // Outside the episodes, so that no episode's reaction to the zone joins the prologue.
    Ember::gCurrentEpisode.clear();
    // A count other than 0, so that a click that cleared it would be noticed.
    Ember::gWrongClickCount = 5;
    EXPECT_THAT(Steps([&] { Ember::GetBoardStory().QuestClickZone(zone, held); }),
                ElementsAre("click hint to_lattice"));
    EXPECT_EQ(Ember::gWrongClickCount, 5);
}

TEST_F(StoryReactionsTest, EnteringALevelWithoutEntryRowsDoesNothing) {
    Ember::gCurrentEpisode = "ep_1";
    EXPECT_THAT(Steps([&] { Ember::GetStoryEvents().QuestEnterLevel(&screen); }), IsEmpty());
}

TEST_F(StoryReactionsTest, ItemsTakenReachTheStoryThroughTheGameLayersHook) {
    Ember::gCurrentEpisode = "ep_3";
    // "on ship" comes from the fixture's screen, a level of ep_1, although the current episode is
    // ep_3; the short names in the log carry no episode number.
    EXPECT_THAT(Steps([&] { Ember::GetStoryEvents().QuestItemTaken("sickle", &screen); }),
                ElementsAre("take hint sickle", "next level on ship", "zone off to_sickle in altar",
                            "hide temple_chests_glow in altar"));
}

TEST_F(StoryReactionsTest, EraseHintRecordsTheNameWhenAskedAndTakesTheHintOffTheList) {
    auto hint = [](const char* name) {
        auto element =
            Ember::CXmlNode::Parse(std::string("<take name=\"") + name + "\" level_xml=\"a.xml\"/>");
        return std::make_unique<Ember::CPassLevelBaseHint>(*element);
    };
    Ember::gPassLevelHints.push_back(hint("look_at_code_ep_1"));
    Ember::gPassLevelHints.push_back(hint("take_flint_ep1"));

    // With false the hint leaves the list but the profile records nothing, so the two effects are
    // checked apart.
    Ember::GetBoardStory().EraseHint("take_flint_ep1", false);
    EXPECT_FALSE(profile.HasErasedHint("take_flint_ep1"));
    // This one stops the test on failure, since the next line reads element 0.
    ASSERT_EQ(Ember::gPassLevelHints.size(), 1u);
    EXPECT_EQ(Ember::gPassLevelHints[0]->GetName(), "look_at_code_ep_1");

    // No listed hint has this name: it is still recorded, and the list keeps its one entry.
    Ember::GetBoardStory().EraseHint("move_to_nowhere", true);
    EXPECT_TRUE(profile.HasErasedHint("move_to_nowhere"));
    EXPECT_EQ(Ember::gPassLevelHints.size(), 1u);
}

TEST_F(StoryReactionsTest, WithoutAPlayerTheTablesChangeNothingAndDoNotFail) {
    shell.user = nullptr;
    Ember::gCurrentEpisode = "ep_4";
    // Both calls share one log. CompleteTask is written before the live world is asked, so its
    // line appears even with no profile to change.
    EXPECT_THAT(Steps([&] {
                    Ember::GetStoryEvents().QuestItemTaken("ax_ep4", &screen);
                    Ember::GetBoardStory().QuestMinigameSolved("data/levels/ep_4/tiresius_room_minigame/"
                                                               "tiresius_room_minigame.xml");
                }),
                ElementsAre("take hint ax_ep4", "complete task 3756"));
}

} // namespace story_reactions_test

namespace story_reactions_test {

// RecordingStory replaces the three erasures with log lines, so only a plain StoryReactions lets
// the hint names reach the profile.
TEST_F(StoryReactionsTest, TheProloguesEraseByTheGameLayersRules) {
    Ember::StoryReactions plain(&world);
    Ember::SetBoardStory(&plain);
    Zone lattice("to_lattice");
    Zone chest("to_chest");
    std::string none;
    Ember::gCurrentEpisode = "ep_1";
    plain.QuestUseItemOnZone(chest, "key_ep1");
    plain.QuestClickZone(lattice, none);
    Ember::gCurrentEpisode = "ep_2";
    plain.QuestItemTaken("machete", nullptr);
    EXPECT_EQ(profile.GetErasedHints(),
              (std::set<std::string>{"use_key_ep1", "click_on_lattice_increase_ep1", "to_ho_machete_ep2"}));
    // The global still points at the local story, which dies with this scope.
    Ember::SetBoardStory(&story);
}

} // namespace story_reactions_test
