// Putting one object of a hidden-object scene on another: which parts go, which results show,
// and the rows with steps of their own.
#include "story/StoryEngine.h"
#include "story/StoryTables.h"
#include "tests/story/StoryTestSupport.h"

#include <gmock/gmock.h>

namespace combine_in_scene_test {

using storytest::Log;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Runs rows of the combine table against a hidden-object scene and compares the log of steps with
// the expected one, then looks at what the player's profile keeps. A row is picked by the current
// episode together with the zone's name, and its steps act on the board handed to the run. Here
// that board is the fixture's own scene, so the expected steps name tent_ho whichever episode is
// set. The profile and the scene live as long as one test, so what one combination records is
// still there for the next.
class CombineInSceneTest : public storytest::StoryTest {
protected:
    // The episode goes into a global before the run because the zone's name alone does not select
    // a row: to_use_vase2_on_mug_ep3 gives three steps in ep_4 and none in ep_3. The suffix in the
    // name plays no part in that choice.
    Log Combine(const std::string& episode, const std::string& zone) {
        Ember::gCurrentEpisode = episode;
        return Run(Ember::CombineInSceneTable(), zone, Ember::StoryMatch::Zone, &scene);
    }
    // The hidden-object scene; the board on screen is another one, to show that it is not the one
    // acted on.
    storytest::Board scene{"data/levels/ep_1/tent_ho/tent_ho.xml"};
};

// Steps are compared in order and in full, so an extra, missing or swapped step fails the case.
// For the knife on the sacks that means five steps: knife and sacks hidden, the finished sacks
// shown, then the salt faded in after 2 and revealed.
TEST_F(CombineInSceneTest, RowsHideThePartsAndShowTheResultsInTheScenesLevel) {
    struct Case {
        std::string episode;
        std::string zone;
        Log steps;
    } cases[] = {
        {"ep_1",
         "to_use_arrows_on_target_ep1",
         {"hide arrows in tent_ho", "hide target in tent_ho", "show target_completed in tent_ho"}},
        {"ep_1",
         "to_use_cork_ep1",
         {"hide cork in tent_ho after 4",
          "animate cork data/animations/ep_1/agamemnon_ship_tent/cork.anm once on tent_ho",
          "cells once wine_effluence on tent_ho", "fade out wine_jug in tent_ho after 2.5",
          "fade in wine_jug_completed in tent_ho after 2.5"}},
        {"ep_1",
         "to_use_knife_on_sacks_ep1",
         {"hide knife in tent_ho", "hide sacks in tent_ho", "show sacks_completed in tent_ho",
          "fade in salt in tent_ho after 2", "reveal salt_ on tent_ho"}},
        {"ep_1",
         "to_use_knife_on_watermelon_ep1",
         {"hide watermelon in tent_ho", "show watermelon_completed in tent_ho", "hide knife in tent_ho",
          "show watermelon_piece in tent_ho"}},
        {"ep_1",
         "to_use_candle_on_fire_ep1",
         {"hide candlestics in tent_ho", "place candlestics_completed at candlestics on tent_ho"}},
        {"ep_2",
         "to_use_cup_on_cereals_ep2",
         {"hide cup in tent_ho", "hide cereals in tent_ho", "show cereals_completed in tent_ho",
          "place cup_completed at cup on tent_ho"}},
        {"ep_2",
         "to_use_cloth_on_jam_ep2",
         {"hide cloth in tent_ho", "hide jam in tent_ho", "show jam_completed in tent_ho",
          "place cloth_completed at cloth on tent_ho"}},
        {"ep_3",
         "to_use_scissors_on_rope_ep3",
         {"hide rope in tent_ho", "hide scissors in tent_ho", "show piece_of_rope in tent_ho",
          "show rope_completed in tent_ho"}},
        {"ep_3",
         "to_use_head_on_cat_ep2",
         {"hide cat in tent_ho", "hide head_of_cat in tent_ho", "show cat_completed in tent_ho"}},
        {"ep_4",
         "to_use_vase2_on_mug_ep3",
         {"hide vase2 in tent_ho", "hide mug in tent_ho", "show mug_completed in tent_ho"}},
        {"ep_5",
         "to_use_lace_on_sack_ep5",
         {"hide lace in tent_ho", "hide sack in tent_ho", "show sack_completed in tent_ho"}},
        {"ep_6",
         "to_use_knife_on_apple_ep6",
         {"hide knife in tent_ho", "hide apple in tent_ho", "show apple_half in tent_ho",
          "show apple_half2 in tent_ho"}},
        {"ep_7",
         "to_use_collar_on_dog_ep7",
         {"hide collar in tent_ho", "hide dog in tent_ho", "show dog_completed in tent_ho"}},
        // Another episode's zone, and a name that differs only in case, do nothing.
        {"ep_3", "to_use_vase2_on_mug_ep3", {}},
        {"ep_1", "To_use_arrows_on_target_ep1", {}},
        {"ep_1", "to_use_mollet_on_coconut_ep2", {}},
    };
    // An empty list of steps is a real expectation here: the log must then be empty too. The
    // episode and zone are printed since all cases share this one line.
    for (const Case& c : cases)
        EXPECT_THAT(Combine(c.episode, c.zone), ElementsAreArray(c.steps)) << c.episode << " " << c.zone;
}

TEST_F(CombineInSceneTest, ThePartsAndResultsAreRecordedForTheScenesLevel) {
    const std::string level = scene.GetLevelPath();
    // The result starts out recorded as disabled, so the last check can pass only if the
    // combination clears that record.
    profile.DisableObject(level, "teapot_completed", false, false, 0.0f, false, 0.0f);
    Combine("ep_7", "to_use_lid_on_teapot_ep7");
    // The records are looked up under the scene's own path in ep_1 although the episode set is
    // ep_7: the level comes from the board, not from the episode.
    EXPECT_TRUE(profile.IsObjectDisabled(level, "lid"));
    EXPECT_TRUE(profile.IsObjectDisabled(level, "teapot"));
    EXPECT_FALSE(profile.IsObjectDisabled(level, "teapot_completed"));
}

} // namespace combine_in_scene_test
