// The rule engine: blocks by episode, independent rows before the chain, the first matching
// trigger ending its block, guarded steps, and how triggers compare with names.
#include "story/StoryEngine.h"
#include "tests/story/StoryTestSupport.h"

#include <gmock/gmock.h>

namespace story_engine_test {

using namespace Ember::story;
using storytest::Log;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Runs small hand-made tables through the story engine and compares the steps that the recording
// world logs. Some tests run a whole table, which exercises block choice, row order and guards
// together. Others call the engine's Holds and Matches directly, to pin down single conditions and
// single name comparisons. The current episode and the player's profile are shared state that the
// engine reads, so a test sets them before it runs a table.
class StoryEngineTest : public storytest::StoryTest {
protected:
    // Supplies the fixture's screen as the board. The base class name is needed because this Run
    // hides the inherited one of four arguments.
    Log Run(const Ember::StoryTable& table, const std::string& subject, Ember::StoryMatch match) {
        return StoryTest::Run(table, subject, match, &screen);
    }
};

TEST_F(StoryEngineTest, IndependentRowsRunFirstAndAMatchingTriggerEndsTheChainEvenWhenItsConditionFails) {
    // The independent rows stand between and after chain rows on purpose, because their steps must
    // come first wherever they are listed. With a and b found, subject "a" gives "ab" and "a" from
    // the independent rows. Then the first chain row matches, lacks z and ends the block, so the
    // row that would set "second" isn't reached.
    const Ember::StoryTable table = {
        {"ep_1",
         {
             Row({"a"}, {Found({"z"})}, {SetFlag("chain", "first")}),
             Row({"a", "c"}, {SetFlag("chain", "second")}),
             IndependentRow({"a", "b"}, {Found({"a", "b"})}, {SetFlag("independent", "ab")}),
             IndependentRow({"a"}, {}, {SetFlag("independent", "a")}),
             Row({"b"}, {SetFlag("chain", "b")}),
         }},
        {"ep_2", {Row({"a"}, {SetFlag("chain", "other episode")})}},
    };
    // Subject "c" reaches "second" because the first chain row doesn't list it as a trigger. Only
    // a trigger that matches stops the search, and "d" matches nothing at all.
    struct Case {
        std::vector<std::string> found;
        std::string subject;
        std::vector<std::string> steps;
    } cases[] = {
        // The first chain row matches; its condition fails, so the block ends there.
        {{}, "a", {"set independent = a"}},
        {{"z"}, "a", {"set independent = a", "set chain = first"}},
        {{"a", "b"}, "a", {"set independent = ab", "set independent = a"}},
        // An independent row that matches does not end the chain.
        {{"a", "b"}, "b", {"set independent = ab", "set chain = b"}},
        {{}, "c", {"set chain = second"}},
        {{}, "d", {}},
    };
    Ember::gCurrentEpisode = "ep_1";
    for (const Case& c : cases) {
        // Each case starts from a player who has found only its own items.
        Ember::CUserProfile player(nullptr, u"p");
        shell.user = &player;
        AlreadyFound(c.found);
        EXPECT_THAT(Run(table, c.subject, Ember::StoryMatch::Item), ElementsAreArray(c.steps)) << c.subject;
    }
}

TEST_F(StoryEngineTest, OnlyTheCurrentEpisodesBlockRunsAndABlockWithoutEpisodeOnlyOutsideThem) {
    // The block for every episode runs in each case, after the block chosen by name. Episode names
    // are compared exactly: "EP_2" selects neither the "ep_2" block nor the one with the empty
    // name, which runs only when the current episode is empty.
    const Ember::StoryTable table = {
        {"ep_1", {Row({"a"}, {SetFlag("f", "1")})}},
        {"ep_2", {Row({"a"}, {SetFlag("f", "2")})}},
        {"", {Row({"a"}, {SetFlag("f", "outside")})}},
        {Ember::kEveryEpisode, {Row({"a"}, {SetFlag("f", "any")})}},
    };
    struct Case {
        std::string episode;
        std::vector<std::string> steps;
    } cases[] = {
        {"ep_1", {"set f = 1", "set f = any"}},
        {"ep_2", {"set f = 2", "set f = any"}},
        {"EP_2", {"set f = any"}},
        {"", {"set f = outside", "set f = any"}},
    };
    for (const Case& c : cases) {
        Ember::gCurrentEpisode = c.episode;
        EXPECT_THAT(Run(table, "a", Ember::StoryMatch::Item), ElementsAreArray(c.steps)) << c.episode;
    }
}

TEST_F(StoryEngineTest, AGuardStopsOnlyTheStepsItGuards) {
    // The two guarded groups sit between unguarded steps, so the result shows that a failed guard
    // skips its own steps and doesn't end the row. "B" satisfies both the trigger "b" and the
    // SubjectIs guard, so the guard ignores case for items as the trigger does.
    const Ember::StoryTable table = {{"",
                                      {Row({"a", "b"}, {
                                                           SetFlag("f", "before"),
                                                           When({Found({"q"})}, {SetFlag("f", "found q")}),
                                                           When({SubjectIs({"b"})}, {SetFlag("f", "for b")}),
                                                           SetFlag("f", "after"),
                                                       })}}};
    EXPECT_THAT(Run(table, "a", Ember::StoryMatch::Item), ElementsAre("set f = before", "set f = after"));
    EXPECT_THAT(Run(table, "B", Ember::StoryMatch::Item),
                ElementsAre("set f = before", "set f = for b", "set f = after"));
    // Comes after the first two runs because they need q to be missing.
    AlreadyFound({"q"});
    EXPECT_THAT(Run(table, "a", Ember::StoryMatch::Item),
                ElementsAre("set f = before", "set f = found q", "set f = after"));
}

TEST_F(StoryEngineTest, ConditionsReadThePlayersWorldAndStopAtTheFirstThatFails) {
    const std::string level = "data/levels/ep_1/ship/ship.xml";
    profile.SetFlag("door", "open");
    profile.AddTask(7);
    // Task 8 is added and then completed, which separates the two questions asked below: it counts
    // as added but no longer as active. Task 9 is never added.
    profile.AddTask(8);
    profile.CompleteTask(8);
    profile.DisableObject(level, "crate", false, false, 0.0f, false, 0.0f);
    profile.EnableZone(level, "gate", 0.0f);
    profile.DisableZone(level, "well");
    profile.AddErasedHint("hint");
    // The rope has two parts and the player has one. That is enough for Holds but not for
    // Complete.
    Catalogue("rope", {"rope_a", "rope_b"});
    AlreadyFound({"rope_a"});
    // An unset flag reads as an empty string, so FlagIs with "" holds for it. Flag values and hint
    // names are compared with case. An object or zone is looked up together with its level, so the
    // crate disabled on the ship doesn't count as disabled in troy_day.
    struct Case {
        Ember::StoryCondition condition;
        bool holds;
    } cases[] = {
        {FlagIs("door", "open"), true},
        {FlagIs("door", "Open"), false},
        {FlagIs("unset", ""), true},
        {FlagIsNot("unset", "yes"), true},
        {FlagIsNot("door", "open"), false},
        {TaskActive(7), true},
        {TaskActive(8), false},
        {TaskNotActive(8), true},
        {TaskAdded(8), true},
        {TaskNeverAdded(8), false},
        {TaskNeverAdded(9), true},
        {ObjectDisabled("crate", level), true},
        {ObjectDisabled("crate", "data/levels/ep_1/troy_day/troy_day.xml"), false},
        {ZoneWasEnabled("gate", level), true},
        {ZoneWasDisabled("well", level), true},
        {ZoneWasDisabled("gate", level), false},
        {HintErased("hint"), true},
        {HintErased("Hint"), false},
        {HintNotErased("hint"), false},
        {HintNotErased("Hint"), true},
        {Holds("rope"), true},
        {NotHolds("rope"), false},
        {Complete("rope"), false},
        {Found({"rope_a"}), true},
        {Found({"rope_a", "rope_b"}), false},
    };
    Ember::StoryEngine engine(world);
    const Ember::StoryEvent event{"x", Ember::StoryMatch::Item, &screen, &screen, &screen, {}};
    for (const Case& c : cases)
        EXPECT_EQ(engine.Holds(c.condition, event), c.holds)
            << static_cast<int>(c.condition.kind) << " " << c.condition.names.front() << c.condition.number;
    // The second part completes the rope, and the same condition on the same event now holds.
    AlreadyFound({"rope_b"});
    EXPECT_TRUE(engine.Holds(Complete("rope"), event));
}

TEST_F(StoryEngineTest, TriggersCompareItemsWithoutCaseZonesExactlyAndPathsAsLevelPaths) {
    // Item names ignore case but not a trailing space, while zone names must be identical. Paths
    // ignore case and the kind of slash, yet the whole path counts: a file of the same name one
    // folder higher doesn't match.
    struct Case {
        Ember::StoryMatch match;
        std::string trigger;
        std::string subject;
        bool matches;
    } cases[] = {
        {Ember::StoryMatch::Item, "flint", "flint", true},
        {Ember::StoryMatch::Item, "flint", "FLINT", true},
        {Ember::StoryMatch::Item, "flint", "Flint ", false},
        {Ember::StoryMatch::Item, "flint", "flin", false},
        {Ember::StoryMatch::Zone, "to_use_cork_ep1", "to_use_cork_ep1", true},
        {Ember::StoryMatch::Zone, "to_use_cork_ep1", "To_use_cork_ep1", false},
        {Ember::StoryMatch::Zone, "to_use_cork_ep1", "to_use_cork_ep1 ", false},
        {Ember::StoryMatch::Path, "data/levels/ep_4/coast/coast.xml", "data/levels/ep_4/coast/coast.xml",
         true},
        {Ember::StoryMatch::Path, "data/levels/ep_4/coast/coast.xml", "Data\\Levels\\EP_4\\coast\\Coast.XML",
         true},
        {Ember::StoryMatch::Path, "data/levels/ep_4/coast/coast.xml", "data/levels/ep_4/coast/coast2.xml",
         false},
        {Ember::StoryMatch::Path, "data/levels/ep_4/coast/coast.xml", "data/levels/ep_4/coast.xml", false},
    };
    Ember::StoryEngine engine(world);
    for (const Case& c : cases) {
        Ember::StoryEvent event;
        event.subject = c.subject;
        event.match = c.match;
        EXPECT_EQ(engine.Matches(c.trigger, event), c.matches) << c.subject;
    }
}

TEST_F(StoryEngineTest, StepsWithoutALevelActOnTheRowBoardsLevelAndObjectStepsOnItsObjects) {
    // Uses a different board from the screen, so a step that acted on the screen instead would
    // show up as a wrong level name in the log.
    storytest::Board hidden("data/levels/ep_2/hut_ho/hut_ho.xml");
    // Only the zone "c" names a level, and it keeps it. The other object and zone steps fall back
    // to the row's board, hut_ho. NextLevel goes by the event's second board, which is null here,
    // hence "none".
    const Ember::StoryTable table = {
        {"",
         {Row({"z"}, {Hide("a"), ZoneOff("b"), ZoneOn("c", "elsewhere.xml"), Reveal("d"), NextLevel()})}}};
    Ember::StoryEngine engine(world);
    // Drops whatever was logged during the setup, so that the comparison sees only the steps of
    // this run.
    log.clear();
    engine.Run(table, Ember::StoryEvent{"z", Ember::StoryMatch::Zone, &hidden, nullptr, &screen, {}});
    EXPECT_THAT(log, ElementsAre("hide a in hut_ho", "zone off b in hut_ho", "zone on c in elsewhere.xml",
                                 "reveal d on hut_ho", "next level on none"));
}

} // namespace story_engine_test
