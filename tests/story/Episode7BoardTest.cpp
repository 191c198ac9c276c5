// Episode 7 on a real board: the bone fades the dog's head only while it shows, and brings the
// dog with the bone in every case; Penelope's room without her objects still gives its text and
// task.
#include "story/Episode7Levels.h"
#include "story/StoryReactions.h"
#include "story/StoryTables.h"
#include "tests/story/StoryBoardSupport.h"

#include <gmock/gmock.h>

namespace episode7_board_test {

using namespace storytest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Sets the current episode for a real board, where no World is there to name it.
class Episode7BoardTest : public StoryBoardTest {
protected:
    Episode7BoardTest() { Ember::gCurrentEpisode = "ep_7"; }
    // The episode is a global, so it is emptied again and the next test does not inherit ep_7.
    ~Episode7BoardTest() override { Ember::gCurrentEpisode.clear(); }
};

TEST_F(Episode7BoardTest, TheBoneFadesTheDogsHeadOnlyWhileItShows) {
    // One starting state of the head and whether it should fade; what is printed when a check
    // fails.
    struct Head {
        const char* what;
        bool visible;
        float alpha;
        bool fades;
    };
    // The head counts as showing when it is visible and its alpha is above zero. The second and
    // third rows break one condition each, so testing just one of them would fail here.
    for (const Head& h : {Head{"shown", true, 255.0f, true}, Head{"hidden", false, 255.0f, false},
                          Head{"at alpha 0", true, 0.0f, false}}) {
        Board(Ember::ep7::kaldoras_house);
        Ember::CDrawableObject* head = Object("dog_head", h.visible);
        head->SetAlpha(h.alpha);
        Object("dog_hed_with_bone", false);
        const Log steps = Use("to_use_bone_ep7", "bone_ep7");
        // Counting covers both outcomes with one check: exactly one fade, or none, and a doubled
        // fade fails too.
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "dog_head: FadeOut(5.5, 0, true) on kaldoras_house"),
                  h.fades ? 1 : 0)
            << h.what;
        EXPECT_THAT(steps, Contains("dog_hed_with_bone: FadeIn(5.5, 0, true) on kaldoras_house")) << h.what;
        EXPECT_THAT(steps, Contains("dog_hed_with_bone: FadeOut(3.5, 2, false) on kaldoras_house")) << h.what;
    }
}

// No Object call comes before Enter, so the routines run with none of Penelope's parts on the
// board and must still let the text and the task follow.
TEST_F(Episode7BoardTest, PenelopesRoomWithoutHerObjectsStillGivesItsTextAndTask) {
    Board(Ember::ep7::penelopes_room);
    EXPECT_THAT(Enter(), ElementsAre("routine SetUpPenelope", "routine TalkPenelope",
                                     "help text 5050 after 2.5 on penelopes_room", "add task 3770",
                                     "task notice delay 6 on penelopes_room"));
}

TEST_F(Episode7BoardTest, PenelopeTurnsToThePlayerOnTheBoardEntered) {
    Board(Ember::ep7::penelopes_room);
    Ember::CDrawableObject* front = Object("penelope", false);
    Ember::CDrawableObject* side = Object("penelope_profile");
    Enter();
    EXPECT_TRUE(front->IsVisible());
    // Right after entering, both views are visible because the turn is a crossfade; the side view
    // goes later.
    EXPECT_TRUE(side->IsVisible());
    Step(500);
    EXPECT_EQ(front->GetAlpha(), 255.0f);
    // The side view may end hidden or visible at alpha zero; either one passes.
    EXPECT_FALSE(side->IsVisible() && side->GetAlpha() > 0.0f);
}

} // namespace episode7_board_test
