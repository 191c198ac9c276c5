// Episode 3 on a real board: the mirrors flying from the ground to their places on the altar,
// and the branch with the web showing at full alpha when its delay has run.
#include "story/Episode3Levels.h"
#include "story/StoryReactions.h"
#include "story/StoryTables.h"
#include "tests/story/StoryBoardSupport.h"

#include <gmock/gmock.h>

namespace episode3_board_test {

using namespace storytest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs Episode 3 reactions against placed objects, so distances and elapsed time count. The
// constructor sets the global episode name and the destructor clears it, so that no later test
// inherits it. The tests open a level with Board and place objects before they act. The mirror
// tests read the click's log, while the branch test moves time on with Step and reads the object
// itself.
class Episode3BoardTest : public StoryBoardTest {
protected:
    Episode3BoardTest() { Ember::gCurrentEpisode = "ep_3"; }
    ~Episode3BoardTest() override { Ember::gCurrentEpisode.clear(); }
};

TEST_F(Episode3BoardTest, AMirror650PixelsFromItsPlaceFliesOneSecond) {
    Board(Ember::ep3::altar);
    Ember::CDrawableObject* lying = Object("mirror_6_from_ground", true, {0, 520, 10, 10});
    // The way from (0, 520) to (390, 0) is 390 across and 520 up, and the root of 390² + 520² is
    // 650 pixels.
    Object("mirror_6", false, {390, 0, 10, 10});
    // The flight aims at the centre of the place: 390 + 10 / 2 = 395 and 0 + 10 / 2 = 5. The
    // fade-in waits for the same 1 second.
    EXPECT_THAT(Click("mirror_6_from_ground", lying),
                ElementsAre("routine MirrorReaction", "erase hint click_mirror_6_from_ground",
                            "mirror_6_from_ground: FlyObjectImage(395, 5, 1, -1, -1) on altar",
                            "fade in mirror_6 in altar after 1", "hide mirror_6_from_ground in altar",
                            "zone off mirror_6_from_ground in altar",
                            "count mirrors_ep6_on_righ_place_count"));
}

TEST_F(Episode3BoardTest, TheFlightTimeGrowsWithTheDistance) {
    Board(Ember::ep3::altar);
    Ember::CDrawableObject* lying = Object("mirror_2_from_ground", true, {0, 0, 10, 10});
    // Twice the 650 pixels of the one-second flight, hence 2 seconds.
    Object("mirror_2", false, {1300, 0, 10, 10});
    EXPECT_THAT(Click("mirror_2_from_ground", lying), Contains("fade in mirror_2 in altar after 2"));
}

TEST_F(Episode3BoardTest, AMirrorWithoutItsPlaceOnTheBoardFadesInAfterASecondWithoutFlying) {
    Board(Ember::ep3::altar);
    // No mirror_3 is placed, so there is no target to fly to.
    Ember::CDrawableObject* lying = Object("mirror_3_from_ground", true, {0, 500, 10, 10});
    const Log steps = Click("mirror_3_from_ground", lying);
    EXPECT_THAT(steps, Contains("fade in mirror_3 in altar after 1"));
    EXPECT_THAT(steps, Not(Contains(HasSubstr("FlyObjectImage"))));
}

TEST_F(Episode3BoardTest, TheBranchWithTheWebShowsAtFullAlphaAfterItsDelay) {
    Board(Ember::ep3::before_fontain);
    Ember::CDrawableObject* branch = Object("branch_with_spiderweb_ep3", false);
    profile.DisableObject(Ember::ep3::before_fontain, "branch_with_spiderweb_ep3", false, false, 0, false, 0);
    Use("to_use_branch_ep3", "branch_ep3");
    // Steps of 460 and then 20 bracket the moment of showing.
    Step(460);
    EXPECT_FALSE(branch->IsVisible() && branch->GetAlpha() > 0.0f);
    Step(20);
    EXPECT_TRUE(branch->IsVisible());
    EXPECT_EQ(branch->GetAlpha(), 255.0f);
}

} // namespace episode3_board_test
