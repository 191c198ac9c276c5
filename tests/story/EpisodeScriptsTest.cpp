// The episode scripts on a real board: the talks and their guards, the god's passes, the dog, the
// carpenter's head, the hiding place, the building yard's tools and Penelope.
#include "tests/story/StoryBoardSupport.h"

#include <gmock/gmock.h>

namespace episode_scripts_test {

using storytest::Log;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Runs routines of EpisodeScripts on boards made for the purpose and checks the state left on the
// objects, the log of steps that Steps returns, or both. A test sets up a board, adds the named
// objects the routine looks for, calls the routine, and where time matters moves on with Step
// before it looks again. The fixture supplies the scripts, the profile and the current board.
// Where a new board is made or its objects are cleared, the objects have to be fetched again.
const std::string kHopliteTalk = "data/animations/ep_1/agamemnon_ship/hoplite_talk.anm";
const std::string kHeadTalk = "data/animations/ep_1/agamemnon_ship/hoplite_head_talk.anm";
const std::string kYard = "data/levels/ep_1/building_yard/building_yard.xml";

class EpisodeScriptsTest : public storytest::StoryBoardTest {
protected:
    // The animations queued on the object, by path.
    static std::vector<std::string> Queue(const Ember::CDrawableObject* object) {
        std::vector<std::string> paths;
        for (const Ember::QueuedAnimation& queued : object->animationQueue)
            paths.push_back(Slashed(queued.path) + (queued.looped ? " looped" : " once"));
        return paths;
    }
};

TEST_F(EpisodeScriptsTest, TheFirstSpeakerGuardsTheTalk) {
    struct Case {
        bool guardThere;
        std::string guardPlays;
        std::string guardAfter;
        std::string headAfter;
    } cases[] = {
        {true, "data/animations/idle.anm", kHopliteTalk, kHeadTalk},
        // A talk already playing does nothing, also not to the head.
        {true, "data\\animations\\ep_1\\agamemnon_ship\\hoplite_talk.anm",
         "data/animations/ep_1/agamemnon_ship/hoplite_talk.anm", ""},
        // Without the guard the companions still talk.
        {false, "", "", kHeadTalk},
    };
    // Each case gets a new board, so no animation carries over. PathOf gives an empty text for a
    // missing object as well as for one without an animation, which lets the case without the
    // guard use the same checks.
    for (const Case& c : cases) {
        Board("data/levels/ep_1/agamemnon_ship/agamemnon_ship.xml");
        Ember::CDrawableObject* hoplite = c.guardThere ? Object("hoplite") : nullptr;
        Ember::CDrawableObject* head = Object("hoplite_head");
        if (hoplite) hoplite->SetAnimation(c.guardPlays, true, true);
        scripts.TalkHoplite();
        EXPECT_EQ(PathOf(hoplite), c.guardAfter) << c.guardPlays;
        EXPECT_EQ(PathOf(head), c.headAfter) << c.guardPlays;
        if (!c.headAfter.empty()) {
            EXPECT_FALSE(head->GetAnimation()->IsLooped());
        }
    }
}

TEST_F(EpisodeScriptsTest, CirceTalksAfterThePresentPassAndReturnsToIt) {
    const std::string talk = "data/animations/ep_4/dialog_with_circ_on_enter/circ_face_talk.anm";
    struct Case {
        std::string playing;
        std::vector<std::string> queue;
    } cases[] = {
        {"data/animations/ep_4/circ_idle.anm", {talk + " once", "data/animations/ep_4/circ_idle.anm looped"}},
        {"", {talk + " once"}},
        {talk, {}},
    };
    // While the idle plays, the talk waits in the queue and the looped idle is queued behind it.
    // With nothing playing there is no pass to return to, so just the talk is queued; with the
    // talk already playing the queue stays empty.
    for (const Case& c : cases) {
        Board("data/levels/ep_4/dialog_with_circ_on_enter/dialog_with_circ_on_enter.xml");
        Ember::CDrawableObject* face = Object("circ_face_talk");
        if (!c.playing.empty()) face->SetAnimation(c.playing, true, true);
        scripts.TalkCirce();
        EXPECT_THAT(Queue(face), ElementsAreArray(c.queue)) << c.playing;
        // A looped idle would not end, and the queued talk would not get its turn, so the routine
        // has to switch the loop off and let the idle go after its pass.
        if (!c.playing.empty() && c.playing != talk) {
            EXPECT_FALSE(face->GetAnimation()->IsLooped());
            EXPECT_TRUE(face->GetAnimation()->RemovesWhenDone());
        }
    }
}

TEST_F(EpisodeScriptsTest, TheGodSpeaksAsManyPassesAsAskedThenIdlesAgain) {
    Board("data/levels/ep_6/waterfall/waterfall.xml");
    const std::string idle = Animation("data/animations/ep_6/waterfall/god_idle.anm", 5);
    // Three keyframes at 7 per second: a pass lasts about 43 steps. (At a whole keyframe per step
    // the animation would count as finished on frame 2 of its first pass, passes left or not.)
    Animation("data/animations/ep_6/waterfall/god_speak.anm", 3, 7.0f);
    Ember::CDrawableObject* god = Object("god");
    // The steps the god speaks for with that play count; -1 when he does not speak.
    auto speech = [&](int count) {
        god->SetAnimation(idle, true, true);
        scripts.TalkGod(count);
        if (god->GetAnimation()->GetName() != "god_speak") return -1;
        int steps = 0;
        // The limit of 1000 steps ends the loop if the speech does not stop; the check for the
        // idle then fails, where the test would otherwise hang. Three passes need about 129 steps,
        // well below the limit.
        while (god->GetAnimation() && god->GetAnimation()->GetName() == "god_speak" && steps < 1000) {
            Step();
            ++steps;
        }
        EXPECT_EQ(PathOf(god), idle);
        return steps;
    };
    const int once = speech(1);
    // Three keyframes at 7 per second last 3/7 s, about 0.43 s, or 43 steps of a hundredth of a
    // second. Three passes come to 129 steps, and the tolerance of 2 leaves room for rounding
    // between passes.
    EXPECT_NEAR(once, 43, 1);
    EXPECT_NEAR(speech(3), 3 * once, 2);

    // Already speaking, or playing nothing: no new speech.
    god->SetAnimation("data/animations/elsewhere/god_speak.anm", true, true);
    // A new speech would replace this path from another folder, so finding it unchanged shows that
    // the routine did nothing.
    scripts.TalkGod(3);
    EXPECT_EQ(PathOf(god), "data/animations/elsewhere/god_speak.anm");
    god->RemoveAnimation();
    scripts.TalkGod(3);
    EXPECT_FALSE(god->HasAnimation());
}

// The head rests when it is hidden, whatever its alpha, or when it is visible at alpha 0 and not
// fading in. The last case differs from the second just by the fade, so a second growl cannot
// start while the first still brings the head in.
TEST_F(EpisodeScriptsTest, TheDogGrowlsOnlyWhileItsHeadRests) {
    struct Case {
        bool visible;
        float alpha;
        bool fadingIn;
        bool growls;
    } cases[] = {
        {false, 255.0f, false, true},
        {true, 0.0f, false, true},
        {true, 200.0f, false, false},
        {true, 0.0f, true, false},
    };
    Board("data/levels/ep_7/kaldoras_house/kaldoras_house.xml");
    for (const Case& c : cases) {
        board->mObjects.clear();
        Ember::CDrawableObject* head = Object("dog_head", c.visible);
        head->SetAlpha(c.alpha);
        if (c.fadingIn) head->FadeIn(9.5f, 0.0f, true);
        Log run = Steps([&] { scripts.GrowlDog(); });
        if (c.growls) {
            EXPECT_THAT(run, ElementsAre("sound sounds/ep_7/kaldoras_house/dog_growl"));
            EXPECT_TRUE(head->IsVisible());
            // The first case goes in with alpha 255, so 0 here shows that the growl resets it;
            // otherwise the fade in would have nothing left to do.
            EXPECT_EQ(head->GetAlpha(), 0.0f);
            EXPECT_TRUE(head->IsFadingIn());
        } else {
            EXPECT_THAT(run, IsEmpty()) << c.alpha;
        }
    }
}

TEST_F(EpisodeScriptsTest, TheCarpenterTalksOnlyWhenHisProfileIsFullyShown) {
    // 254 lies one below the full value and must leave the other head hidden and without a fade.
    for (float alpha : {255.0f, 254.0f}) {
        Board("data/levels/ep_1/building_yard/building_yard.xml");
        Object("carpenter_head_profile")->SetAlpha(alpha);
        Ember::CDrawableObject* unface = Object("carpenter_head_unface", false);
        scripts.TalkCarpenter();
        EXPECT_EQ(unface->IsVisible(), alpha == 255.0f) << alpha;
        EXPECT_EQ(unface->IsFadingIn(), alpha == 255.0f) << alpha;
    }
}

TEST_F(EpisodeScriptsTest, PlacingToolsCountsThemAndTheFifthBuildsTheHorse) {
    using Fn = void (Ember::EpisodeScripts::*)();
    struct Case {
        Fn place;
        std::string tool;
        std::string before; // the counter before the tool
        bool nailsGiven;
        bool taskActive;
        std::vector<std::string> after; // the steps after the image is added
    } cases[] = {
        {&Ember::EpisodeScripts::PlaceToolSaw, "saw", "2", false, false, {}},
        {&Ember::EpisodeScripts::PlaceToolHammer, "hammer", "3", true, false, {}},
        {&Ember::EpisodeScripts::PlaceToolPlane,
         "plane",
         "4",
         true,
         false,
         {"block input 6 on building_yard", "go to build_horse after 6 on building_yard",
          "sound sounds/ep_1/building_yard/build_horse_parts"}},
        {&Ember::EpisodeScripts::PlaceToolSaw,
         "saw",
         "4",
         true,
         true,
         {"block input 6 on building_yard", "go to build_horse after 6 on building_yard",
          "sound sounds/ep_1/building_yard/build_horse_parts", "complete task 3709"}},
        // The fourth tool before the nails.
        {&Ember::EpisodeScripts::PlaceToolPlane, "plane", "3", false, false, {"complete task 3709"}},
    };
    Board(kYard);
    for (const Case& c : cases) {
        // The board and the profile live on through the cases. The objects are cleared and both
        // flags written anew each time, because a counter or nails left from the case before would
        // change which steps follow.
        board->mObjects.clear();
        Object(c.tool + "_place", true, {100, 50, 20, 10});
        profile.SetFlag("tools_ep1_on_right_place", c.before);
        profile.SetFlag("woodwarker_have_nails", c.nailsGiven ? "yes" : "");
        if (c.taskActive && !profile.IsTaskActive(3709)) profile.AddTask(3709);
        // These five steps are common to the tools in the table. What follows depends on the
        // counter after it is raised: from 4 to 5 the horse is built, and task 3709 is completed
        // in the case that made it active; from 3 to 4 the task is completed if the nails are not
        // given yet.
        std::vector<std::string> expected = {
            "remove " + c.tool, "zone off use_" + c.tool + "_place in building_yard",
            "hide " + c.tool + "_place in building_yard", "count tools_ep1_on_right_place",
            "add images/ep_1/building_yard/" + c.tool + " in building_yard at 100 50 layer 0"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_THAT(Steps([&] { (scripts.*c.place)(); }), ElementsAreArray(expected))
            << c.tool << " " << c.before;
        EXPECT_EQ(profile.GetFlag("tools_ep1_on_right_place"), std::to_string(std::stoi(c.before) + 1));
    }
}

TEST_F(EpisodeScriptsTest, TheAxErasesItsHintAndAToolWithoutOutlineAddsNoImage) {
    Board(kYard);
    // No ax_place object is put on the board, so there is no position for an image and the add
    // step drops out. The zone, hide and count steps run all the same, and the counter, not set
    // before, ends at 1.
    EXPECT_THAT(Steps([&] { scripts.PlaceToolAx(); }),
                ElementsAre("remove ax", "zone off use_ax_place in building_yard",
                            "hide ax_place in building_yard", "count tools_ep1_on_right_place",
                            "erase hint use_ax_place_ep1"));
    EXPECT_EQ(profile.GetFlag("tools_ep1_on_right_place"), "1");
}

TEST_F(EpisodeScriptsTest, TheHidingPlaceOpens) {
    Board("data/levels/ep_6/hidding_place/hidding_place.xml");
    const std::string left = Animation("data/animations/ep_6/hidding_place/door_left.anm", 8);
    Ember::CDrawableObject* door = Object("door_left");
    Ember::CDrawableObject* fire = Object("symbol_fire");
    Log run = Steps([&] { scripts.SetUpHidingPlaceSymbols(); });
    // The next check takes the first seven entries. On a shorter log that range would run past the
    // end, so the test has to stop here.
    ASSERT_GE(run.size(), 7u);
    EXPECT_THAT(
        std::vector<std::string>(run.begin(), run.begin() + 7),
        ElementsAre("sound sounds/ep_3/altar/open_doors after 3 on hidding_place",
                    "block input 6 on hidding_place", "show cockleshell_ep6 in hidding_place",
                    "set need_open_doors_hidden_place_ep6 = yes", "forget symbol_feather in hidding_place",
                    "hide symbol_feather_grey in hidding_place", "forget symbol_fire in hidding_place"));
    // Four steps come first, then two for each of six symbols, one to forget it and one to hide
    // its grey twin: 16 in all.
    EXPECT_EQ(run.size(), 4u + 2u * 6u);
    EXPECT_TRUE(fire->IsVisible());
    // The doors wait 3 s before they start to open.
    Step(250);
    EXPECT_EQ(door->GetAnimation()->GetFrame(), 0.0f);
    Step(60);
    EXPECT_GT(door->GetAnimation()->GetFrame(), 0.0f);

    // Entering again: the doors stand open at once.
    door->RemoveAnimation();
    scripts.AnimateHidingPlaceDoors();
    EXPECT_EQ(PathOf(door), left);
    // The animation has 8 keyframes counted from 0, so 7 is the last one, the open door.
    EXPECT_EQ(door->GetAnimation()->GetFrame(), 7.0f);
}

TEST_F(EpisodeScriptsTest, PenelopeTalksOnceOrCriesThreeTalksLong) {
    const std::string talk = "data/animations/ep_7/penelopes_room/penelope_mouth_talk.anm";
    const std::string idle = "data/animations/ep_7/penelopes_room/penelope_mouth_idle.anm";
    struct Case {
        bool crying;
        std::vector<std::string> queue;
    } cases[] = {
        {false, {idle + " looped"}},
        {true, {talk + " once", talk + " once", idle + " looped"}},
    };
    for (const Case& c : cases) {
        auto& room = Board("data/levels/ep_7/penelopes_room/penelopes_room.xml");
        Animation(idle, 10);
        Animation(talk, 10);
        Ember::CDrawableObject* mouth = Object("penelopes_mouth");
        Ember::CDrawableObject* tears = Object("penelope_crying", false);
        mouth->SetAnimation(idle, true, true);
        // Moving the mouth off frame 0 lets the check below tell a talk that goes on from the
        // idle's frame from one that starts over.
        mouth->GetAnimation()->SetFrame(4.0f);
        scripts.TalkPenelope(room, c.crying);
        EXPECT_EQ(PathOf(mouth), talk);
        EXPECT_EQ(mouth->GetAnimation()->GetFrame(), 4.0f);
        // The talk now playing is not in the queue: when she cries, it and the two queued ones
        // make the three talks. Either way the looped idle comes last, so the mouth comes to rest.
        EXPECT_THAT(Queue(mouth), ElementsAreArray(c.queue));
        EXPECT_EQ(tears->IsVisible(), c.crying);
        // Talking again while the talk plays leaves the mouth alone.
        scripts.TalkPenelope(room, c.crying);
        EXPECT_EQ(Queue(mouth).size(), c.queue.size());
    }
}

TEST_F(EpisodeScriptsTest, PenelopeTurnsToThePlayer) {
    auto& room = Board("data/levels/ep_7/penelopes_room/penelopes_room.xml");
    Ember::CDrawableObject* side = Object("penelope_profile");
    Ember::CDrawableObject* front = Object("penelope", false);
    // The front starts hidden, drawn by its owner and at alpha 0. The first two must change at
    // once, while the alpha needs time, so it is checked after the 300 steps.
    front->SetDrawnByOwner(true);
    front->SetAlpha(0.0f);
    scripts.SetUpPenelope(room);
    EXPECT_TRUE(front->IsVisible());
    EXPECT_FALSE(front->IsDrawnByOwner());
    Step(300);
    EXPECT_GT(front->GetAlpha(), 0.0f);
    EXPECT_LT(side->GetAlpha(), 255.0f);
}

} // namespace episode_scripts_test
