// The demo's reactions: they act outside the episodes only, whatever names an episode shares
// with the demo.
#include "story/StoryTables.h"
#include "tests/story/StoryTestSupport.h"

#include <gmock/gmock.h>

namespace demo_table_test {

using storytest::Log;
using ::testing::ElementsAreArray;

using storytest::Zone;

// Each test sets the current episode or the profile, fires a reaction and compares the whole
// recorded log in order, so a stray step fails as surely as a missing one.
class DemoTableTest : public storytest::StoryTest {};

TEST_F(DemoTableTest, TheDemosRowsActOutsideTheEpisodesOnly) {
    struct Case {
        std::string episode;
        // With no episode, a take is expected to log the shared hint step plus the demo's two. In
        // ep_1 and ep_7 only the shared step is left, which shows that the demo's rows stay silent
        // there.
        Log taken, used, clicked;
    } cases[] = {
        {"",
         {"take hint silver_coin", "erase hint demo_take_coin", "set chest_ep_1_can_be_opened = yes"},
         {"use hint key", "erase hint demo_open_chest"},
         {"click hint to_gatehouse", "erase hint demo_go_to_gatehouse"}},
        {"ep_1", {"take hint silver_coin"}, {"use hint key"}, {"click hint to_gatehouse"}},
        {"ep_7", {"take hint silver_coin"}, {"use hint key"}, {"click hint to_gatehouse"}},
    };
    Zone chest("sea_chest");
    Zone gate("to_gatehouse");
    std::string none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.episode);
        Ember::gCurrentEpisode = c.episode;
        EXPECT_THAT(Steps([&] { Ember::GetStoryEvents().QuestItemTaken("silver_coin", &screen); }),
                    ElementsAreArray(c.taken));
        EXPECT_THAT(Steps([&] { Ember::GetBoardStory().QuestUseItemOnZone(chest, "key"); }),
                    ElementsAreArray(c.used));
        EXPECT_THAT(Steps([&] { Ember::GetBoardStory().QuestClickZone(gate, none); }),
                    ElementsAreArray(c.clicked));
    }
}

// The click hint step is logged both times; only the erasure depends on the profile. Two steps are
// expected before demo_turn_round_table is among the erased hints, one after.
TEST_F(DemoTableTest, AClickedZoneLeavesAHintAlreadyErasedAlone) {
    Zone table("round_table");
    std::string none;
    EXPECT_THAT(Steps([&] { Ember::GetBoardStory().QuestClickZone(table, none); }),
                ElementsAreArray({"click hint round_table", "erase hint demo_turn_round_table"}));
    profile.AddErasedHint("demo_turn_round_table");
    EXPECT_THAT(Steps([&] { Ember::GetBoardStory().QuestClickZone(table, none); }),
                ElementsAreArray({"click hint round_table"}));
}

TEST_F(DemoTableTest, TheStoreroomsCombinationsActOutsideTheEpisodesOnly) {
    const std::string level = "data/levels/demo/storeroom/storeroom.xml";
    storytest::Board storeroom{level};
    const Log lamp = {"hide oil_flask in " + level, "hide dry_lamp in " + level, "show lit_lamp in " + level};
    const Log jar = {"hide saffron_jar in " + level, "show saffron_jar_open in " + level,
                     "show amber_bead in " + level};
    for (const std::string episode : {"", "ep_2"}) {
        SCOPED_TRACE(episode);
        Ember::gCurrentEpisode = episode;
        const bool outside = episode.empty();
        // Both tables get the same two keys in both episodes, eight runs in all. Only two may
        // produce steps: the demo's table with an empty episode. The other table must stay silent
        // even there.
        for (const Ember::StoryTable* table :
             {&Ember::CombineInSceneTable(), &Ember::DemoCombineInSceneTable()}) {
            // Compared by address, so the accessor must hand back the same table on every call.
            const bool demo = table == &Ember::DemoCombineInSceneTable();
            // An empty Log makes the matcher accept nothing but an empty log, so silence is
            // checked here and not skipped.
            EXPECT_THAT(Run(*table, "fill_dry_lamp", Ember::StoryMatch::Zone, &storeroom),
                        ElementsAreArray(demo && outside ? lamp : Log{}));
            EXPECT_THAT(Run(*table, "open_saffron_jar", Ember::StoryMatch::Zone, &storeroom),
                        ElementsAreArray(demo && outside ? jar : Log{}));
        }
    }
}

} // namespace demo_table_test
