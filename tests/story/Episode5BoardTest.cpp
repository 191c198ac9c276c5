// Episode 5 on a real board, where the story reads what the board shows: the dog that barks only
// when it does not already, the web on the path to the altar shown by a click and faded in by the
// potion, and a letter flying to its place on the altar.
#include "story/Episode5Levels.h"
#include "story/StoryReactions.h"
#include "story/StoryTables.h"
#include "tests/story/StoryBoardSupport.h"

#include <gmock/gmock.h>

namespace episode5_board_test {

using namespace storytest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Both paths serve twice, as the names of the animations put on the board and as text inside the
// expected log, so the two cannot drift apart.
const std::string kAngry = "data/animations/ep_5/aids_temple/cerberus_angry.anm";
const std::string kStay = "data/animations/ep_5/aids_temple/cerberus_stay.anm";

// Runs the story tables against real drawable objects, so a test can check the logged steps and
// then step the board to see what they lead to.
class Episode5BoardTest : public StoryBoardTest {
protected:
    // The current episode is a global that outlives the test. It is set before any event runs and
    // cleared in the destructor, so that the next test does not start in episode 5.
    Episode5BoardTest() { Ember::gCurrentEpisode = "ep_5"; }
    ~Episode5BoardTest() override { Ember::gCurrentEpisode.clear(); }

    // Runs one click through the click table with an empty item and returns the steps it caused.
    // Board time does not pass here; a test advances it with Step.
    Log Click(const std::string& zone) {
        return Steps([&] { engine.Run(Ember::ClickZoneTable(), Ember::ZoneStoryEvent(zone, "")); });
    }
    // The same path as a click, but through the table for used items and with the item's name in
    // the event.
    Log Use(const std::string& zone, const std::string& item) {
        return Steps([&] { engine.Run(Ember::UseItemOnZoneTable(), Ember::ZoneStoryEvent(zone, item)); });
    }
    // The dog standing in its looped animation.
    Ember::CDrawableObject* Dog() {
        Board(Ember::ep5::aids_temple);
        // Both animations are set up before the click, since the bark switches from one to the
        // other. With 5 keyframes the bark is over within the ten steps a test waits.
        Animation(kAngry, 5);
        Animation(kStay, 3);
        Ember::CDrawableObject* dog = Object("cerberus");
        dog->SetAnimation(kStay, true, true);
        return dog;
    }
    // The web, hidden, with an animation of `frames` keyframes played to its third.
    Ember::CDrawableObject* Web(bool visible, int frames = 10) {
        Ember::CDrawableObject* web = Object("web", visible);
        // Not looped, unlike the dog's stay, because the warning hides the web when its animation
        // ends.
        web->SetAnimation(Animation("data/animations/ep_5/path_to_altar/web.anm", frames), false, true);
        // Frame 3 and alpha 40 are values the story does not set itself; it sets frame 0 and alpha
        // 255 or 0. A test can thus tell a web that was reset from one that was left alone.
        web->GetAnimation()->SetFrame(3);
        web->SetAlpha(40);
        return web;
    }
};

TEST_F(Episode5BoardTest, TheDogBarksOnceAndGoesBackToItsStay) {
    Ember::CDrawableObject* dog = Dog();
    // The stay is queued behind the bark in the same click, so the dog goes back to it without a
    // further event.
    EXPECT_THAT(Click("to_cerberus"),
                ElementsAre("cerberus: PlayAnimation(" + kAngry + ", false, true, false) on aids_temple",
                            "cerberus: SetFrame(0, false) on aids_temple",
                            "cerberus: SetNextAnimation(" + kStay + ", true) on aids_temple",
                            "help text 2048 on aids_temple", "add task 3751"));
    EXPECT_EQ(PathOf(dog), kAngry);
    Step(10);
    EXPECT_EQ(PathOf(dog), kStay);
    EXPECT_TRUE(dog->GetAnimation()->IsLooped());
}

// Two steps into the bark the angry animation is still playing, so the second click must not
// restart it.
TEST_F(Episode5BoardTest, ADogAlreadyBarkingOnlyGetsTheText) {
    Ember::CDrawableObject* dog = Dog();
    Click("to_cerberus");
    Step(2);
    // The flag changes the text from 2048 to 2043, which shows that the second click was handled.
    // Its log holds no task, because the first click already added 3751.
    profile.SetFlag("himera_was_shown_ep5", "yes");
    EXPECT_THAT(Click("to_cerberus"), ElementsAre("help text 2043 on aids_temple"));
    EXPECT_EQ(PathOf(dog), kAngry);
}

TEST_F(Episode5BoardTest, ADogWithoutAnAnimationDoesNotBark) {
    Board(Ember::ep5::aids_temple);
    Object("cerberus");
    // Steps on the dog are logged with the prefix "cerberus:", so this rules out all of them and
    // leaves the text and the task open.
    EXPECT_THAT(Click("to_cerberus"), Not(Contains(HasSubstr("cerberus:"))));
}

TEST_F(Episode5BoardTest, TheWebWarningShowsTheWebFromItsFirstFrameUntilItsAnimationEnds) {
    Board(Ember::ep5::path_to_altar);
    Ember::CDrawableObject* web = Web(false);
    EXPECT_THAT(Click("to_aids_altar_dummy"),
                Contains("camera data/animations/ep_5/path_to_altar/camera.anm on path_to_altar"));
    EXPECT_TRUE(web->IsVisible());
    // Alpha goes from 40 to 255 and the frame from 3 to 0, so the warning looks the same however
    // the web was left before.
    EXPECT_EQ(web->GetAlpha(), 255.0f);
    EXPECT_EQ(web->GetAnimation()->GetFrame(), 0.0f);
    // Twenty steps are more than the web's 10 keyframes need, so the animation has ended and the
    // web is hidden again.
    Step(20);
    EXPECT_FALSE(web->IsVisible());
}

TEST_F(Episode5BoardTest, AWebAlreadyShownIsLeftAloneAndTheCameraStaysStill) {
    Board(Ember::ep5::path_to_altar);
    Web(true);
    // The flag and the open task stand for an earlier click. Without them the first-click steps
    // would be logged too, and the empty log could not show that the visible web is skipped.
    profile.SetFlag("disable_ghosts_zone_enabled", "yes");
    profile.AddTask(3754, -1);
    EXPECT_THAT(Click("to_aids_altar_dummy"), ::testing::IsEmpty());
}

TEST_F(Episode5BoardTest, ThePotionFadesTheHiddenWebInFromNothingWithoutItsAnimation) {
    Board(Ember::ep5::path_to_altar);
    Ember::CDrawableObject* web = Web(false);
    const Log steps = Use("to_use_circe_potion", "circe_potion");
    EXPECT_THAT(steps, AllOf(Contains("go to untangle_minigame after 3 on path_to_altar"),
                             Contains("block input 5 on path_to_altar"),
                             Contains("web: RemoveAnimation on path_to_altar"),
                             Contains("web: FadeIn(0.5, 0, true) on path_to_altar")));
    // Right after the use the web is visible but at alpha 0, down from 40, so it does not flash
    // before the fade begins.
    EXPECT_TRUE(web->IsVisible());
    EXPECT_EQ(web->GetAnimation(), nullptr);
    EXPECT_EQ(web->GetAlpha(), 0.0f);
    // The fade has no delay and gains 0.5 alpha units a step, so four steps give about 2 of 255:
    // more than nothing, far from full.
    Step(4);
    EXPECT_GT(web->GetAlpha(), 0.0f);
    EXPECT_LT(web->GetAlpha(), 255.0f);
}

TEST_F(Episode5BoardTest, WithTheWebVisibleThePotionStillChangesTheLevelAndBlocksInput) {
    Board(Ember::ep5::path_to_altar);
    Ember::CDrawableObject* web = Web(true);
    // The exact list proves that no "web:" step is logged. The level change and the blocked input
    // do not depend on the web's state.
    EXPECT_THAT(Use("to_use_circe_potion", "circe_potion"),
                ElementsAre("remove circe_potion", "zone off to_aids_altar_dummy in path_to_altar",
                            "zone on to_aids_altar in path_to_altar",
                            "zone off to_use_circe_potion in path_to_altar",
                            "go to untangle_minigame after 3 on path_to_altar",
                            "show object web_appearing once at full alpha on path_to_altar",
                            "block input 5 on path_to_altar"));
    EXPECT_NE(web->GetAnimation(), nullptr);
    // Still the alpha that Web set, so the fade did not touch it.
    EXPECT_EQ(web->GetAlpha(), 40.0f);
}

TEST_F(Episode5BoardTest, ALetterFliesASecondToItsPlace) {
    Board(Ember::ep5::aids_altar);
    Object("letter_03", true, {100, 100, 10, 10});
    // The target of the flight is the centre of this object: 500 + 10 / 2 = 505 and 300 + 10 / 2 =
    // 305. The flight takes 1 s, and the letter in its place fades in after the same second.
    Object("letter_03_right", false, {500, 300, 10, 10});
    EXPECT_THAT(Click("to_take_letter_03"),
                AllOf(Contains("letter_03: FlyObjectImage(505, 305, 1, -1, -1) on aids_altar"),
                      Contains("fade in letter_03_right in aids_altar after 1"),
                      Contains("set aids_altar_taked_letters_count = 1")));
}

TEST_F(Episode5BoardTest, ALetterWithoutItsPlaceOnTheBoardDoesNotFly) {
    Board(Ember::ep5::aids_altar);
    // Only the letter is on the board. Without letter_04_right there is no centre to fly to, so
    // the flight is left out.
    Object("letter_04", true, {100, 100, 10, 10});
    EXPECT_THAT(Click("to_take_letter_04"), Not(Contains(HasSubstr("FlyObjectImage"))));
}

} // namespace episode5_board_test
