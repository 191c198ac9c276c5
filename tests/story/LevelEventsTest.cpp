// The level events on real boards: frame crossings, finished animations, events that wait for the
// fader and a flag, the crows' turns, the altar, the theft and the blink.
#include "tests/story/StoryBoardSupport.h"

#include <gmock/gmock.h>

namespace level_events_test {

using storytest::Log;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The board is opened by level path, and the path decides which events may run: the last test puts
// the same flags and object names on another level and expects silence.
const std::string kAthena = "data/levels/ep_1/dialog_with_athena/dialog_with_athena.xml";
const std::string kCyclops = "data/levels/ep_2/dialog_with_drunk_cyclop/dialog_with_drunk_cyclop.xml";
const std::string kTemple = "data/levels/ep_3/enter_to_temple/enter_to_temple.xml";
const std::string kCave = "data/levels/ep_2/entrance_to_cave/entrance_to_cave.xml";
const std::string kAltar = "data/levels/ep_5/aids_altar_after_minigame/aids_altar_after_minigame.xml";
const std::string kForest = "data/levels/ep_4/forest/forest.xml";
const std::string kPalace = "data/levels/ep_4/circ_palace/circ_palace.xml";
const std::string kInside = "data/levels/ep_4/palace_inside/palace_inside.xml";

using LevelEventsTest = storytest::StoryBoardTest;

// Each case replays 250 steps from one start frame and records the steps that log anything. The
// 100-frame scroll moves one frame a step: from frame 90 it reaches frame 75 of the next pass
// after 85 steps, so step 86 sees the crossing.
TEST_F(LevelEventsTest, TheWindBlowsInEachStepThatCarriesTheScrollPastFrame75) {
    struct Case {
        float startFrame;
        // The update steps (from 1) that start the wind, within 250. The board runs the events
        // before its objects advance, so a crossing shows in the step after it.
        std::vector<int> windSteps;
    } cases[] = {
        {0.0f, {76, 176}},      // once per pass of the looped scroll
        {74.0f, {2, 102, 202}}, // the first step already crosses
        {75.0f, {101, 201}},    // starting on the frame is no crossing
        {90.0f, {86, 186}},     // started past it: only the next pass
    };
    Board(kAthena);
    const std::string scrollPath = Animation("data/animations/scroll.anm", 100);
    Ember::CDrawableObject* scroll = Object("athena_scroll");
    Ember::CDrawableObject* sail = Object("parus_f");
    // The returned path is not needed, because the event picks this animation itself and the check
    // on the sail below compares against it.
    Animation("data/animations/ep_1/greeks_camp/parus_big_wind.anm", 50);
    for (const Case& c : cases) {
        scroll->SetAnimation(scrollPath, true, true);
        scroll->GetAnimation()->SetFrame(c.startFrame);
        // The sail starts each case bare, so a path found on it later can only come from the
        // event.
        sail->RemoveAnimation();
        std::vector<int> seen;
        for (int i = 1; i <= 250; ++i) {
            // One step per capture ties the logged lines to a step number. A larger capture would
            // show that the wind blew but not when.
            Log lines = Steps([&] { Step(); });
            if (!lines.empty()) {
                seen.push_back(i);
                EXPECT_THAT(lines, ElementsAre("reveal dialog_with_atena_dust_01 on dialog_with_athena",
                                               "reveal dialog_with_atena_dust_02 on dialog_with_athena"));
                EXPECT_EQ(PathOf(sail), "data/animations/ep_1/greeks_camp/parus_big_wind.anm");
                // Taking the animation off again makes the next crossing prove itself. Otherwise
                // the path left by the first pass would satisfy the check on the second.
                sail->RemoveAnimation();
            }
        }
        // Comparing the whole list also catches a wind that starts too often, such as on every
        // frame after 75.
        EXPECT_EQ(seen, c.windSteps) << "from frame " << c.startFrame;
    }
}

// The hand begins without an animation, so its first non-empty path marks the step in which the
// event ran. The loop stops there and keeps that step's number.
TEST_F(LevelEventsTest, TheCyclopsStandsInTheFirstStepAfterHisLegsFinished) {
    Board(kCyclops);
    Ember::CDrawableObject* legs = Object("polyphem_legs");
    Ember::CDrawableObject* hand = Object("polyphem_left_hand");
    legs->SetAnimation(Animation("data/animations/stagger.anm", 5), false, true);
    int stoodAt = 0;
    for (int i = 1; i <= 10 && stoodAt == 0; ++i) {
        Step();
        if (!PathOf(hand).empty()) stoodAt = i;
    }
    // One check covers two failures: 0 means that the cyclops did not stand up within 10 steps,
    // and 1 that he did so before his 5-frame stagger could finish.
    EXPECT_GT(stoodAt, 1);
    EXPECT_EQ(PathOf(legs), "data/animations/ep_2/cyclops_cave/stay_polyphem_legs.anm");
    EXPECT_EQ(PathOf(hand), "data/animations/ep_2/cyclops_cave/stay_polyphem_left_hand.anm");
    EXPECT_TRUE(hand->GetAnimation()->IsLooped());
}

// The flag is raised while the fader is busy, and five steps must pass without a line. Once the
// fader is idle a single step must run the event, and five more must add nothing.
TEST_F(LevelEventsTest, EventsThatWaitForTheFaderRunOnceInTheFirstStepAfterIt) {
    struct Case {
        std::string level;
        std::string flag;
        std::string firstStep;
    } cases[] = {
        {kTemple, "need_open_doors_to_helios", "set need_open_doors_to_helios = no"},
        {kForest, "monkey_must_throw_bone", "block input 4 on forest"},
    };
    for (const Case& c : cases) {
        Board(c.level);
        // Raised outside Steps, so the test's own write is not among the lines compared below.
        profile.SetFlag(c.flag, "yes");
        shell.faderIdle = false;
        EXPECT_THAT(Steps([&] { Step(5); }), IsEmpty()) << c.level;
        shell.faderIdle = true;
        Log run = Steps([&] { Step(); });
        // An assertion that ends the test, since taking the front of an empty log would be
        // undefined.
        ASSERT_FALSE(run.empty()) << c.level;
        // Only the first line is compared because the order differs: the temple resets its flag
        // first, while the forest blocks input first. Both must have the flag at "no" by the end
        // of the step.
        EXPECT_EQ(run.front(), c.firstStep);
        EXPECT_EQ(profile.GetFlag(c.flag), "no");
        EXPECT_THAT(Steps([&] { Step(5); }), IsEmpty()) << c.level;
    }
}

// The profile and the screen disagree on purpose for a while. The bone counts as gone from the
// first step, so a later visit will not show it, yet the object stays visible until its drop has
// played.
TEST_F(LevelEventsTest, TheBoneForHitsIsRecordedAsGoneButDropsOnScreenFirst) {
    Board(kForest);
    Ember::CDrawableObject* bone = Object("bone_for_hits");
    Animation("data/animations/ep_4/forest/bone_droping.anm", 50);
    profile.SetFlag("monkey_must_throw_bone", "yes");
    Log run = Steps([&] { Step(); });
    EXPECT_THAT(run, Contains("forget bone_for_hits in forest"));
    EXPECT_THAT(run, Contains("show fontan_water_loop in forest after 0.3"));
    EXPECT_TRUE(profile.IsObjectDisabled(kForest, "bone_for_hits"));
    EXPECT_TRUE(bone->IsVisible());
    EXPECT_EQ(PathOf(bone), "data/animations/ep_4/forest/bone_droping.anm");
    EXPECT_EQ(profile.GetFlag("need_work_fountain_sound_ep4"), "yes");
    // 60 steps outlast the 50 frames of the drop, after which the object must have hidden itself.
    Step(60);
    EXPECT_FALSE(bone->IsVisible());
}

TEST_F(LevelEventsTest, TheBlinkFlagIsErasedNotSetToNo) {
    Board(kInside);
    profile.SetFlag("need_blink_to_circ_wall_zone_ep4", "yes");
    EXPECT_THAT(Steps([&] { Step(); }), ElementsAre("set need_blink_to_circ_wall_zone_ep4 = "));
    // Looks at the map of flags itself: a flag set to "no" would still be counted once, an erased
    // one is not there at all.
    EXPECT_EQ(profile.GetFlags().count("need_blink_to_circ_wall_zone_ep4"), 0u);
    EXPECT_THAT(Steps([&] { Step(3); }), IsEmpty());
}

TEST_F(LevelEventsTest, TheCrowsTakeTurnsAgainAndAgain) {
    Board(kCave);
    const std::string flight = Animation("data/animations/crow_fly.anm", 3);
    const std::string landing = Animation("data/animations/crow_come.anm", 3);
    Ember::CDrawableObject* flying = Object("crow_fly");
    Ember::CDrawableObject* coming = Object("crow_come", false);
    Ember::CDrawableObject* staying = Object("crow_stay", false);
    drawn = 2.5f; // waits 7.5 s, 750 steps
    // The second round puts the three crows back to their starting state on the same board, which
    // shows that the turn is not spent after one use.
    for (int round = 0; round < 2; ++round) {
        flying->Show();
        flying->SetAnimation(flight, false, true);
        coming->SetAnimation(landing, false, true);
        staying->Hide(0.0f);
        // Sounds queued in the round before would otherwise break the count of one below.
        board->mDelayedSounds.clear();
        Step(2);
        EXPECT_TRUE(flying->IsVisible());
        Step();
        EXPECT_FALSE(flying->IsVisible()) << round;
        EXPECT_TRUE(coming->IsVisible());
        ASSERT_EQ(board->mDelayedSounds.size(), 1u);
        EXPECT_EQ(board->mDelayedSounds[0].path, "sounds/ep_2/entrance_to_cave/crow2");
        // The tolerance is just over one step of 0.01 s, so it does not matter whether the delay
        // has already been counted down once in this step.
        EXPECT_NEAR(board->mDelayedSounds[0].delay, 7.5f, 0.011f);
        // The landing crow waits before it animates, then gives way to the sitting one.
        Step(740);
        // 740 steps are 7.4 s, just short of the 7.5 s wait. The 20 steps that follow cover the
        // last 0.1 s and the 3 frames of the landing.
        EXPECT_TRUE(coming->IsVisible());
        EXPECT_FALSE(staying->IsVisible());
        Step(20);
        EXPECT_FALSE(coming->IsVisible()) << round;
        EXPECT_TRUE(staying->IsVisible());
    }
}

// Two objects share the rock's name, so the test fails if the event shows or hides only the first
// of them.
TEST_F(LevelEventsTest, TheAltarShakesAndItsRocksFallOnce) {
    Board(kAltar);
    Animation("data/animations/ep_5/aids_altar/altar_shake.anm", 50);
    Ember::CDrawableObject* rockA = Object("falling_rock_2", false);
    Ember::CDrawableObject* rockB = Object("falling_rock_2", false);
    profile.SetFlag("need_enable_tiresiy", "yes");
    EXPECT_THAT(Steps([&] { Step(); }),
                ElementsAre("set need_enable_tiresiy = no",
                            "fade out aids_altar_before_light in aids_altar_after_minigame after 5",
                            "fade out altar_before_light in aids_altar_after_minigame after 5",
                            "show signs_glow_on_altar in aids_altar_after_minigame",
                            "sound sounds/ep_5/aids_altar_after_minigame"));
    EXPECT_TRUE(rockA->IsVisible());
    EXPECT_TRUE(rockB->IsVisible());
    // Stops the test here if no camera animation was set, because the next check reads its path
    // through the pointer.
    ASSERT_NE(board->mCameraAnimation, nullptr);
    EXPECT_TRUE(Ember::PathsEqual(board->mCameraAnimation->GetPath(),
                                  "data/animations/ep_5/aids_altar/altar_shake.anm"));
    // The event set its flag to "no" in the step before, so it must not start again while the
    // shake is still playing.
    EXPECT_THAT(Steps([&] { Step(); }), IsEmpty());
    // Once the shake is over the rocks are gone, as a later visit has them.
    Step(400);
    EXPECT_FALSE(rockA->IsVisible());
    EXPECT_FALSE(rockB->IsVisible());
}

// The theft depends on the flag monkey_stole_bone, which the event sets to "yes" itself. The
// lion's head fades only when it was fully opaque, at 255; at 200 it must keep its alpha.
TEST_F(LevelEventsTest, TheMonkeyStealsTheBoneOnTheFirstVisitOnly) {
    struct Case {
        float lionAlpha;
        bool lionFades;
    } cases[] = {{255.0f, true}, {200.0f, false}};
    for (const Case& c : cases) {
        // Both cases share one profile. Without this reset the second would find the flag left by
        // the first and count as a later visit.
        profile.SetFlag("monkey_stole_bone", "");
        Board(kPalace);
        Ember::CDrawableObject* lion = Object("lion_head");
        Ember::CDrawableObject* monkey = Object("monkey_steals_the_bone", false);
        lion->SetAlpha(c.lionAlpha);
        Log run = Steps([&] { Step(); });
        EXPECT_THAT(run, ElementsAre("sound sounds/ep_4/circ_palace/monkey_steals_bone",
                                     "set monkey_stole_bone = yes", "block input 4 on circ_palace",
                                     "complete task 3743", "show monkey_1_hit_bone in forest",
                                     "show bone_for_hits in forest", "zone on to_monkeys in forest",
                                     "erase hint move_to_circ_palace_ep4"));
        EXPECT_TRUE(monkey->IsVisible());
        Step(300); // the lion's fade starts after 2 s
        // 300 steps are 3 s, which leaves about one second of fading after the 2 s delay.
        // Comparing the two truth values lets one line check both the fade and its absence.
        EXPECT_EQ(lion->GetAlpha() < c.lionAlpha, c.lionFades) << c.lionAlpha;
        EXPECT_THAT(Steps([&] { Step(); }), IsEmpty());
        // The monkey has run off with the bone, as a later visit has it.
        Step(100);
        EXPECT_FALSE(monkey->IsVisible());
    }
}

// Everything that sets off an event elsewhere is offered here: raised flags, a crow and the
// looping scroll. 200 steps are enough for the scroll to cross frame 75 twice, in steps 76 and
// 176.
TEST_F(LevelEventsTest, OtherLevelsHaveNoEvents) {
    Board("data/levels/ep_4/forest_path/forest_path.xml");
    for (const char* flag : {"need_open_doors_to_helios", "need_enable_tiresiy", "monkey_must_throw_bone",
                             "need_blink_to_circ_wall_zone_ep4"})
        profile.SetFlag(flag, "yes");
    Object("crow_fly");
    Object("athena_scroll")->SetAnimation(Animation("data/animations/scroll.anm", 100), true, true);
    EXPECT_THAT(Steps([&] { Step(200); }), IsEmpty());
    // All four flags are still there, so none was erased as the blink flag is on its own level,
    // and no new one was added.
    EXPECT_EQ(profile.GetFlags().size(), 4u);
}

} // namespace level_events_test
