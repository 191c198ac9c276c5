// The cut-scene board on small cut scenes of the test's own, one update step at a time: the
// timeline of waits, bars, skip button and phrases, the phrase timings, clicks, the skip target
// through chained scenes, watch mode, the credits roll, the cursor, talking heads and object fades,
// and a drawn frame read back.
#include "scenes/CutSceneBoard.h"

#include "framework/Graphics.h"
#include "game/CursorShell.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "kit/KWindow.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/BoardStory.h"
#include "scene/board/ObjectList.h"
#include "scenes/SceneCursorShell.h"
#include "tests/scene/HudTestSupport.h"
#include "tests/support/ReadBack.h"
#include "tests/support/RecordingFont.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

namespace cut_scene_board_test {

using Ember::CCutSceneBoard;
using scenetest::SolidImage;

// Both paths lie under ep_1, the episode the fixture makes current. Scenes of another episode are
// not followed by the skip target, so moving these would change what the chain tests see.
const char* const kScene = "data/levels/ep_1/cut/cut.xml";
const char* const kNext = "data/levels/ep_1/walk/walk.xml";
// The id the phrase elements spell out as text="500"; changing it here means changing those
// strings too.
constexpr int kText40 = 500;
// The 40-letter phrase's updates of 0.01 s: 2 s of typing, then a hold that leaves its caption
// typed whole for a second and a half and 60 ms a letter after the second it waits to type.
constexpr int kText40Updates = 200 + 100 + 150 + 40 * 6;

// Lifts base-board state to public so tests can read the pending path, the camera and the clock
// directly. It inherits the constructors and overrides nothing, so it behaves as the real board
// does.
class TestCut : public CCutSceneBoard {
public:
    using CBaseBoard::mCameraAnimation;
    using CBaseBoard::mDelayedLevelPath;
    using CBaseBoard::mObjects;
    using CBaseBoard::mPendingLevelPath;
    using CBaseBoard::mPlayTime;
    using CCutSceneBoard::CCutSceneBoard;
};

// Fixture that writes one cut scene, its object list and the level after it as data files, and
// fills the fake host with fonts, texts and plain images. A test calls Enter to write and build a
// board, steps it with updates, and calls Leave before building another in the same test.
class CutSceneTest : public hudtest::HudTest {
protected:
    CutSceneTest() {
        // The chain flag is global and boards clear it, when the skip button is pressed or once
        // the fader rests, so each test has to start with it set.
        Ember::gCutSceneChain = true;
        Ember::gCurrentEpisode = "ep_1";
        // The cache outlives a test, so it is emptied to make the board read the object list
        // written below.
        Ember::ObjectListCache().clear();
        // The shell is given plain pointers to the fixture's own fonts. Whatever the board draws
        // with them stays listed in their drawn vector, which the credits and frame tests read.
        hudShell.fonts["fonts/cutScenesFont.txt"] = &captionFont;
        hudShell.fonts["fonts/simplefont.txt"] = &labelFont;
        // Forty letters at the 20 a second the captions type at give the 2 s that the timeline
        // numbers rest on.
        hudHost.texts[kText40] = std::u16string(40, u'a');
        // The sizes matter: the button is expected at x 1024 - 140 and at y 40 above the bar's
        // lower edge. The keys carry no extension, though the object list names .png files.
        hudHost.images["images/interface/cut_scenes/button_skip"] = SolidImage(140, 40, 0xFF8040A0u);
        hudHost.images["images/interface/cut_scenes/item_back"] = SolidImage(1024, 100, 0xFF303030u);
        hudHost.images["images/interface/cut_scenes/compass"] = SolidImage(90, 90, 0xFFE0C040u);
        hudHost.images["images/cut/sea"] = SolidImage(1024, 768, 0xFF1A3755u);
        hudHost.images["images/cut/head"] = SolidImage(100, 100, 0xFFE02020u);
        hudHost.images["images/cut/island"] = SolidImage(200, 50, 0xFF208020u);
        hudHost.images["images/cut/gull"] = SolidImage(20, 20, 0xFFFFFFFFu);
        // The lengths differ so that the poses can be told apart: a head holding the end of
        // idle.anm stands at frame 50.
        WriteAnimation("data/animations/cut/idle.anm", 50);
        WriteAnimation("data/animations/cut/talk.anm", 20);
        // The objects have no name attribute. Tests and phrases find them by the image's file
        // name, such as "head" for images/cut/head.png.
        WriteData("data/levels/ep_1/cut/objects.xml", R"(<objects>
            <Object image="images/cut/sea.png" pos="0 0" render_queue="0"/>
            <Object image="images/cut/island.png" pos="300 300" render_queue="1"/>
            <Object image="images/cut/gull.png" pos="500 100" render_queue="1"/>
            <Object image="images/cut/head.png" pos="800 400" render_queue="2" animation="data/animations/cut/idle.anm"/>
            </objects>)");
        // A walking level ends a chain of cut scenes, so this is where the skip target stops by
        // default.
        WriteData(kNext, R"(<level level_type="walking"/>)");
    }
    // Puts the globals back for whatever test runs next in the same process.
    ~CutSceneTest() override {
        Ember::gCurrentEpisode.clear();
        Ember::gCutSceneChain = true;
    }

    // A cut scene of the test's objects leading to `next`, with root attributes and phrase elements.
    void WriteScene(const std::string& path, const std::string& attributes, const std::string& phrases = "",
                    const std::string& next = kNext) {
        // Attributes and phrases are pasted in as raw XML, so a caller passes well-formed text; an
        // attribute string lands inside the root tag, after next_level.
        WriteData(path, "<level level_type=\"cut_scene\" background=\"data/levels/ep_1/cut/objects.xml\" "
                        "next_level=\"" +
                            next + "\" " + attributes + "><phrases>" + phrases + "</phrases></level>");
    }
    std::unique_ptr<TestCut> Enter(const std::string& attributes, const std::string& phrases = "",
                                   const std::string& next = kNext) {
        // Overwrites the same scene file on each call, which lets a table of cases reuse one path.
        WriteScene(kScene, attributes, phrases, next);
        return Build(kScene);
    }
    // The caller owns the board; the manager and the host only get plain pointers to it. It is
    // sized to 1024 by 768 before it is added, and the expected positions assume that size.
    std::unique_ptr<TestCut> Build(const std::string& path) {
        auto board = std::make_unique<TestCut>(path);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        hudHost.board = board.get();
        return board;
    }
    // Drops both plain pointers before destroying the board, so neither the manager nor the host
    // is left with a dead one when the next case builds its own.
    void Leave(std::unique_ptr<TestCut>& board) {
        manager.RemoveWidget(board.get());
        hudHost.board = nullptr;
        board.reset();
    }
    // Updates until the predicate holds; the number of the update (from 1) it first held after,
    // 0 when it never did within `limit`.
    static int FirstUpdate(TestCut& board, const std::function<bool()>& holds, int limit) {
        // Steps before it tests, so the least result is 1 even for something that held already.
        // Callers that may start with the condition true check it themselves first.
        for (int i = 1; i <= limit; ++i) {
            board.Update();
            if (holds()) return i;
        }
        return 0;
    }
    Ember::CDrawableObject* Object(TestCut& board, const std::string& name) { return board.FindObject(name); }

    testsupport::RecordingFont captionFont;
    testsupport::RecordingFont labelFont;
};

// What happens when (events in order of time), in update steps of 0.01 s, with a 40-letter
// phrase (2 s of typing, 4.9 s of hold) and no waits. Events that rest on sums of 0.01 may land
// one step either side of the exact second.
TEST_F(CutSceneTest, TheTimelineRunsBarsSkipButtonAndPhraseAtTheStatedUpdates) {
    // With both waits at zero the bars move from the first update, so the update numbers below
    // need no offset.
    auto board = Enter(R"(wait_before_black_lines="0" wait_before_phrases="0")", "<p text=\"500\"/>");
    struct Event {
        const char* what;
        std::function<bool()> holds;
        int update;
        int slack;
    };
    // Kept in order of time, as the board only runs forward. The bars gain 1 pixel an update and
    // are whole at 100. The caption back gains 2.5 an update from update 100, and 255 / 2.5 = 102
    // steps end at update 201. Typing waits 100 updates after the phrase comes up, then takes 200
    // for the 40 letters.
    const Event events[] = {
        {"bars start", [&] { return board->GetBarHeight() == 1.0f; }, 1, 0},
        {"bars complete", [&] { return board->GetBarHeight() == 100.0f; }, 100, 0},
        {"skip button starts", [&] { return board->GetSkipButtonAlpha() > 0; }, 100, 0},
        {"caption back starts", [&] { return board->GetCaptionBackAlpha() == 2.5f; }, 100, 0},
        {"phrase comes up", [&] { return board->GetPhrases()[0].elapsed > 0; }, 100, 0},
        {"text starts", [&] { return board->GetPhrases()[0].typewriterProgress > 0; }, 200, 1},
        {"skip button whole", [&] { return board->GetSkipButtonAlpha() == 1.0f; }, 200, 1},
        {"caption back whole", [&] { return board->GetCaptionBackAlpha() == 255.0f; }, 201, 0},
        {"text half", [&] { return board->GetPhrases()[0].typewriterProgress >= 0.5f; }, 300, 1},
        {"text whole", [&] { return board->GetPhrases()[0].typewriterProgress == 1.0f; }, 400, 1},
        {"next level asked", [&] { return board->IsLevelChangePending(); }, 100 + kText40Updates, 1},
    };
    int at = 0;
    for (const Event& event : events) {
        // Several events fall on update 100. Testing before stepping keeps them there; going
        // straight to FirstUpdate would put the second of them at 101 and miss values compared for
        // equality, such as 2.5.
        const int first = event.holds() ? at : at + FirstUpdate(*board, event.holds, 1000);
        EXPECT_NEAR(first, event.update, event.slack) << event.what;
        at = first;
    }
    EXPECT_EQ(board->mPendingLevelPath, kNext);
    EXPECT_EQ(board->GetCurrentPhrase(), 0) << "the index stays on the last phrase";
    EXPECT_NEAR(board->GetPhrases()[0].alpha, 255.0f, 0.0f);
}

// Adds up the waits: 0.3 s before the bars and 100 updates of bars give 130, while no first wait
// and 0.5 s before the phrases give 100 + 50 = 150. With no attributes the phrase follows the bars
// without a pause.
TEST_F(CutSceneTest, TheWaitsComeBeforeTheBarsAndBeforeThePhrases) {
    struct Case {
        const char* attributes;
        int barsComplete;
        int phraseUp;
    } const cases[] = {
        {"", 200, 200}, // one second before the bars
        {R"(wait_before_black_lines="0.3")", 130, 130},
        {R"(wait_before_black_lines="0" wait_before_phrases="0.5")", 100, 150},
    };
    for (const Case& c : cases) {
        auto board = Enter(c.attributes, "<p text=\"500\"/>");
        const int bars = FirstUpdate(
            *board, [&] { return board->GetBarHeight() == 100.0f; }, 1000);
        EXPECT_NEAR(bars, c.barsComplete, 1) << c.attributes;
        // Without a second wait the phrase comes up in the very update that completes the bars, so
        // that is looked at before stepping further.
        const int up = board->GetPhrases()[0].elapsed > 0
                           ? bars
                           : bars + FirstUpdate(
                                        *board, [&] { return board->GetPhrases()[0].elapsed > 0; }, 1000);
        EXPECT_NEAR(up, c.phraseUp, 1) << c.attributes;
        Leave(board);
    }
}

// For a phrase with text, the hold is 1 + typing time + 1.5 + 0.06 a letter, less the show time,
// and at least 2.5. With 40 letters and show_time 3 that is 1 + 2 + 1.5 + 2.4 - 3 = 3.9; with
// show_time 6 it would be 0.9, so 2.5 is kept.
TEST_F(CutSceneTest, PhraseTimesFollowTheTextLength) {
    hudHost.texts[501] = std::u16string(200, u'b');
    hudHost.texts[502] = std::u16string(600, u'c');
    hudHost.texts[503] = u""; // what the text table gives for an id it lacks
    struct Case {
        const char* phrase;
        float textDuration, showTime, holdTime;
    } const cases[] = {
        {"<p/>", 5.0f, 5.0f, 1.0f},              // no text: the defaults
        {"<p text=\"503\"/>", 0.0f, 0.0f, 2.5f}, // an empty text
        // A caption typed whole (a second after it comes up, then 20 characters a second) stays
        // 1.5 s and 60 ms a character longer.
        {"<p text=\"500\"/>", 2.0f, 2.0f, 1.0f + 1.5f + 40 * 0.06f},
        {"<p text=\"501\"/>", 10.0f, 10.0f, 1.0f + 1.5f + 200 * 0.06f},
        {"<p text=\"502\"/>", 30.0f, 30.0f, 1.0f + 1.5f + 600 * 0.06f},
        // A long show time leaves it time enough: the hold keeps its least.
        {"<p text=\"500\" show_time=\"6\"/>", 2.0f, 6.0f, 2.5f},
        {"<p text=\"500\" show_time=\"3\"/>", 2.0f, 3.0f, 1.0f + 2.0f + 1.5f + 40 * 0.06f - 3.0f},
    };
    for (const Case& c : cases) {
        auto board = Enter("", c.phrase);
        // A reference into the board, good only until Leave destroys it; at() throws if the phrase
        // was not read from the file.
        const Ember::CutScenePhrase& phrase = board->GetPhrases().at(0);
        EXPECT_FLOAT_EQ(phrase.textDuration, c.textDuration) << c.phrase;
        EXPECT_FLOAT_EQ(phrase.showTime, c.showTime) << c.phrase;
        EXPECT_FLOAT_EQ(phrase.holdTime, c.holdTime) << c.phrase;
        Leave(board);
    }
}

TEST_F(CutSceneTest, AFirstClickRevealsTheTextTheSecondEndsThePhraseAndEarlyClicksDoNothing) {
    // The bars end at update 100 and the phrase comes up at about 120. The clicks below fall at
    // updates 50 and 110, before it, and at 150, when it is up but still has most of its second
    // before typing to go.
    auto board = Enter(R"(wait_before_black_lines="0" wait_before_phrases="0.2")",
                       "<p text=\"500\"/><p text=\"500\" skip_by_mouse=\"0\"/>");
    const Ember::CutScenePhrase& first = board->GetPhrases()[0];
    Update(*board, 50);
    board->MouseDown(500, 300, 1); // the bars are coming in
    Update(*board, 60);
    board->MouseDown(500, 300, 1); // the wait before the phrases
    EXPECT_FLOAT_EQ(first.elapsed, 0.0f);
    EXPECT_FALSE(first.skippedOnce);
    Update(*board, 40); // the phrase is up, its text not yet typing
    for (int button : {-1, 3})
        board->MouseDown(500, 300, button);
    EXPECT_FALSE(first.skippedOnce) << "only left clicks count";

    // The flag and the full alpha are set by the click itself, while the typed text catches up in
    // the next update; hence the checks on both sides of Update.
    board->MouseDown(500, 300, 1);
    EXPECT_TRUE(first.skippedOnce);
    EXPECT_FLOAT_EQ(first.alpha, 255.0f);
    Update(*board);
    EXPECT_FLOAT_EQ(first.typewriterProgress, 1.0f) << "the whole text at once";
    EXPECT_EQ(board->GetCurrentPhrase(), 0);
    // Button 2 ends the phrase just as button 1 would, unlike the -1 and 3 tried above.
    board->MouseDown(500, 300, 2);
    Update(*board);
    EXPECT_EQ(board->GetCurrentPhrase(), 1) << "over on the next update";

    // The second phrase takes no clicks.
    Update(*board, 150);
    const Ember::CutScenePhrase& second = board->GetPhrases()[1];
    // Copied by value, because second refers to the live phrase and would otherwise be compared
    // with itself.
    const float elapsed = second.elapsed;
    board->MouseDown(500, 300, 1);
    EXPECT_FLOAT_EQ(second.elapsed, elapsed);
    EXPECT_FALSE(board->IsLevelChangePending());
}

TEST_F(CutSceneTest, ASceneWithoutPhrasesWaitsForAClick) {
    auto board = Enter(R"(wait_before_black_lines="0" credits="600 602")");
    hudHost.texts[600] = u"Thanks";
    // Twenty seconds, far longer than the bars need, to show that time alone never moves such a
    // scene on.
    Update(*board, 2000);
    EXPECT_FALSE(board->IsLevelChangePending());
    EXPECT_FALSE(board->AreCreditsRunning()) << "its credits never start";
    board->MouseDown(10, 10, 1);
    EXPECT_EQ(board->mPendingLevelPath, kNext);
}

// The search follows next_level through cut scenes of the current episode and gives the first
// level that is not one. So b leads through c to the walking level, while a scene of ep_2 is
// itself the target.
TEST_F(CutSceneTest, TheSkipTargetPassesChainedScenesOfTheEpisodeOnly) {
    WriteScene("data/levels/ep_1/b/b.xml", "", "", "data/levels/ep_1/c/c.xml");
    WriteScene("data/levels/ep_1/c/c.xml", "", "", kNext);
    WriteScene("data/levels/ep_2/cut/cut.xml", "", "", "data/levels/ep_2/walk/walk.xml");
    // Two scenes that lead to each other, so the search must notice the circle. It then falls back
    // on the scene's own next level, as it does for a file that does not exist.
    WriteScene("data/levels/ep_1/loop_1/loop_1.xml", "", "", "data/levels/ep_1/loop_2/loop_2.xml");
    WriteScene("data/levels/ep_1/loop_2/loop_2.xml", "", "", "data/levels/ep_1/loop_1/loop_1.xml");
    WriteData("data/levels/ep_2/walk/walk.xml", R"(<level level_type="walking"/>)");
    struct Case {
        const char* next;
        const char* target;
    } const cases[] = {
        {"data/levels/ep_1/b/b.xml", kNext},
        {kNext, kNext},
        {"data/levels/ep_2/cut/cut.xml", "data/levels/ep_2/cut/cut.xml"},
        {"data/levels/ep_1/loop_1/loop_1.xml", "data/levels/ep_1/loop_1/loop_1.xml"},
        {"data/levels/ep_1/missing/missing.xml", "data/levels/ep_1/missing/missing.xml"},
    };
    for (const Case& c : cases) {
        auto board = Enter("", "", c.next);
        EXPECT_EQ(board->FindSkipTarget(), c.target) << c.next;
        Leave(board);
    }
}

TEST_F(CutSceneTest, TheSkipButtonLeavesTheChainOnceFullyShown) {
    WriteScene("data/levels/ep_1/b/b.xml", "", "", kNext);
    // The next level is another cut scene, so going on normally (b.xml) and skipping (the walking
    // level) give different paths and can be told apart.
    auto board = Enter(R"(wait_before_black_lines="0")", "<p text=\"500\"/>", "data/levels/ep_1/b/b.xml");
    Ember::CMyButton* skip = board->GetSkipButton();
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(board->IsNextLevelCutScene());
    EXPECT_TRUE(skip->ownerDrawn) << "drawn above the fader while the chain goes on";
    Update(*board, 50);
    // After 50 updates the bar is 50 high, but the button was placed while it was still 49. This
    // is why the next check waits for update 101, one past the bar's last step.
    EXPECT_EQ(skip->Y(), 49 - 40) << "rides down with the upper bar, placed before it moves";
    Update(*board, 51);
    EXPECT_EQ(skip->Y(), 100 - 40);
    EXPECT_EQ(skip->X(), 1024 - 140);
    EXPECT_FALSE(skip->IsMouseVisible());
    // Update 203 in all: the button fades in over about 100 updates once the bars are complete,
    // and takes the mouse only when whole.
    Update(*board, 102);
    EXPECT_TRUE(skip->IsMouseVisible());
    EXPECT_FLOAT_EQ(skip->alphaMultiplier, 1.0f);

    // The scene asked for its next level already: the skip replaces the target.
    board->GoToNextLevel();
    EXPECT_EQ(board->mPendingLevelPath, "data/levels/ep_1/b/b.xml");
    board->ButtonDepress(CCutSceneBoard::kSkipButtonId);
    EXPECT_EQ(board->mPendingLevelPath, kNext);
    EXPECT_FALSE(Ember::gCutSceneChain);
    EXPECT_FALSE(skip->ownerDrawn);
    EXPECT_TRUE(Logged("sound sounds/game_sounds/button_click once 100"));
}

TEST_F(CutSceneTest, AHiddenSkipButtonNeverTakesTheMouse) {
    struct Case {
        const char* attributes;
        float alphaAfterThreeSeconds;
    } const cases[] = {
        {R"(wait_before_black_lines="0" show_skip_button="0")", 0.0f},
        {R"(wait_before_black_lines="0" credits="600 601")", 0.0f},
        {R"(wait_before_black_lines="0" draw_black_lines_on_start="1" show_skip_button="0")", 0.0f},
        {R"(wait_before_black_lines="0" draw_black_lines_on_start="0")", 1.0f},
    };
    for (const Case& c : cases) {
        // The long show time keeps the one phrase up throughout, so no level change comes into the
        // 300 updates.
        auto board = Enter(c.attributes, "<p text=\"500\" show_time=\"100\"/>");
        Update(*board, 300);
        EXPECT_FLOAT_EQ(board->GetSkipButtonAlpha(), c.alphaAfterThreeSeconds) << c.attributes;
        EXPECT_EQ(board->GetSkipButton()->IsMouseVisible(), c.alphaAfterThreeSeconds == 1.0f) << c.attributes;
        Leave(board);
    }
    // Bars on from the start show the skip button at once.
    auto board = Enter(R"(draw_black_lines_on_start="yes")", "<p text=\"500\"/>");
    EXPECT_FLOAT_EQ(board->GetBarHeight(), 100.0f);
    Update(*board);
    EXPECT_TRUE(board->GetSkipButton()->IsMouseVisible());
}

TEST_F(CutSceneTest, WatchModeGoesOnAfterItsWaitWithoutBarsOrClicks) {
    struct Case {
        const char* next;
        // The stored summary is cleared to -1 on the way to an ordinary level but kept when
        // another cut scene follows.
        int summaryAfter;
    } const cases[] = {{kNext, -1}, {"data/levels/ep_1/b/b.xml", 77}};
    WriteScene("data/levels/ep_1/b/b.xml", "", "", kNext);
    for (const Case& c : cases) {
        // Set anew for each case, since the first one clears it.
        profile.SetCutSceneSummary(77);
        auto board = Enter(R"(watch_mode="1" wait_before_black_lines="3")", "<p text=\"500\"/>", c.next);
        Update(*board, 150);
        board->MouseDown(500, 300, 1);
        EXPECT_FALSE(board->IsLevelChangePending()) << "clicks do nothing";
        // FirstUpdate counts from its own call, so the 150 updates already made are added. The
        // total is the 3 s wait alone, 300 updates, with nothing for bars or phrases.
        const int first = 150 + FirstUpdate(
                                    *board, [&] { return board->IsLevelChangePending(); }, 300);
        EXPECT_NEAR(first, 300, 1) << c.next;
        EXPECT_EQ(board->mPendingLevelPath, c.next);
        EXPECT_FLOAT_EQ(board->GetBarHeight(), 0.0f);
        EXPECT_FLOAT_EQ(board->GetPhrases()[0].elapsed, 0.0f);
        EXPECT_EQ(profile.GetCutSceneSummary(), c.summaryAfter) << c.next;
        Leave(board);
    }
}

TEST_F(CutSceneTest, TheCursorHidesForTheFirstSecondsAndWhileTheMouseRests) {
    // The cursor shell is global, so the current one is kept and put back at the end of the test.
    Ember::CursorShell* previous = Ember::SetCursorShell(nullptr);
    Ember::InstallSceneCursorShell();
    auto board = Enter("", "<p text=\"500\" show_time=\"100\"/>");
    Update(*board, 100);
    board->MouseMove(10, 10);
    Update(*board, 10);
    EXPECT_FALSE(board->IsCursorWanted()) << "a move in the first 1.5 s is forgotten";
    const int shown = FirstUpdate(
        *board,
        [&] {
            // The predicate moves the mouse after every update, so there is always a fresh move,
            // and the cursor appears as soon as the first 1.5 s are over: 110 + shown comes to
            // about 150.
            board->MouseMove(10, 10);
            return board->IsCursorWanted();
        },
        100);
    EXPECT_NEAR(110 + shown, 150, 1);
    EXPECT_TRUE(Ember::GetCursorShell().IsCutSceneCursorWanted());
    const int hidden = FirstUpdate(
        *board, [&] { return !board->IsCursorWanted(); }, 1000);
    // Counted from the last move made in the loop above: 300 updates are exactly 3 s, and the
    // cursor goes on the one after.
    EXPECT_NEAR(hidden, 301, 1) << "the mouse rested for more than 3 s";
    EXPECT_FALSE(Ember::GetCursorShell().IsCutSceneCursorWanted());
    // A drag counts as movement too, and brings the cursor back without waiting for an update.
    board->MouseDrag(20, 20);
    EXPECT_TRUE(board->IsCursorWanted());
    Ember::SetCursorShell(previous);
}

TEST_F(CutSceneTest, TheHeadTalksWhileTypingAndObjectsFadeAsThePhraseComesUp) {
    auto board =
        Enter(R"(wait_before_black_lines="0" draw_black_lines_on_start="1" objects_to_disable="island")",
              R"(<p text="500" talking_head="head" talking_head_anim="data/animations/cut/talk.anm">
                            <objects_to_enable><o name="island" delay="10" speed="5"/><o name="nobody"/></objects_to_enable>
                            <objects_to_disable><o name="gull" smooth="0"/></objects_to_disable></p>
                          <p text="500" talking_head="head"/>)");
    // With the bars up from the start and no waits, the phrase comes up in the first update, so
    // typing runs from about update 101 to 301.
    Ember::CDrawableObject* head = Object(*board, "head");
    Ember::CDrawableObject* island = Object(*board, "island");
    ASSERT_NE(head->GetAnimation(), nullptr);
    // The second phrase's head only listens: its pose holds at its end.
    EXPECT_FALSE(head->GetAnimation()->IsLooped());
    EXPECT_FLOAT_EQ(head->GetAnimation()->GetFrame(), 50.0f);
    EXPECT_FALSE(island->IsVisible());

    Update(*board);
    EXPECT_TRUE(island->IsVisible());
    EXPECT_FLOAT_EQ(island->GetAlpha(), 0.0f);
    EXPECT_FALSE(Object(*board, "gull")->IsVisible()) << "hidden at once";
    Update(*board, 100);
    EXPECT_TRUE(Ember::PathsEqual(head->GetAnimation()->GetPath(), "data/animations/cut/talk.anm"))
        << "talks once typing";
    EXPECT_TRUE(head->GetAnimation()->IsLooped());
    Update(*board, 200);
    EXPECT_FALSE(head->GetAnimation()->IsLooped()) << "the text is whole: the cycle finishes";
    EXPECT_FLOAT_EQ(island->GetAlpha(), 0.0f) << "its fade waits for its delay";
    // The 301 updates so far are 1 + 100 + 200. The phrase should end near 1 + 690 = 691, well
    // before the island's 10 s delay would run out at about 1001, so a fade seen after that can
    // only come from the phrase's end.
    const int finished = 301 + FirstUpdate(
                                   *board, [&] { return board->GetCurrentPhrase() == 1; }, 600);
    EXPECT_NEAR(finished, 1 + kText40Updates, 1);
    Update(*board, 2);
    EXPECT_GT(island->GetAlpha(), 0.0f) << "the phrase ended: the fade starts at once";
}

TEST_F(CutSceneTest, CreditsRollAfterTheLastPhraseUntilAClick) {
    // Ids 600 to 602 are filled before the board is built. The range in the scene runs on to 610,
    // so the gap at 603 is what ends the list.
    hudHost.texts[600] = u"Made by";
    hudHost.texts[601] = u"";
    hudHost.texts[602] = u"Morvale";
    auto board = Enter(R"(wait_before_black_lines="0" credits="600 610")", "<p text=\"500\"/>");
    EXPECT_EQ(board->GetCreditLines(), (std::vector<std::u16string>{u"Made by", u"", u"Morvale"}))
        << "up to the first id the texts lack; an empty text is a line";
    Update(*board, 200);
    EXPECT_FLOAT_EQ(board->GetSkipButtonAlpha(), 0.0f);
    // Two clicks in a row: the first reveals the text and the second ends the phrase, which starts
    // the credits without playing out the hold.
    board->MouseDown(1, 1, 1);
    board->MouseDown(1, 1, 1);
    Update(*board, 2);
    EXPECT_TRUE(board->AreCreditsRunning());
    EXPECT_FALSE(board->IsLevelChangePending());
    Update(*board, 100);
    EXPECT_NEAR(board->GetCreditsPosition(), 785.0f - 50.0f, 1.0f) << "50 pixels a second";
    EXPECT_NEAR(board->GetCreditsFade(), 0.6f, 0.001f);
    // Ten more seconds at 50 pixels each would carry the lines far past their end, so this shows
    // the stop. Three lines of 20 stand at 440, 460 and 480.
    Update(*board, 1000);
    EXPECT_FLOAT_EQ(board->GetCreditsPosition(), 500.0f - 3 * 20.0f) << "the last line stops at 480";

    Ember::Graphics g;
    // Emptied so that the count below covers this one DrawOverlay call.
    captionFont.drawn.clear();
    board->DrawOverlay(g);
    // The fade's 0.6 of 255 is 153.
    EXPECT_TRUE(Logged("fader alpha 153 at 0,0"));
    ASSERT_EQ(captionFont.drawn.size(), 2u) << "the empty line draws nothing";
    EXPECT_EQ(captionFont.drawn[0].text, u"Made by");
    // The line is centred on 512; its 7 letters measure 70 wide here, so it starts 35 to the left.
    EXPECT_FLOAT_EQ(captionFont.drawn[0].x, 512.0f - 35.0f);
    EXPECT_FLOAT_EQ(captionFont.drawn[0].y, 440.0f);
    EXPECT_FLOAT_EQ(captionFont.drawn[1].y, 480.0f);

    // One click is enough during the credits, unlike the two a phrase takes.
    board->MouseDown(1, 1, 1);
    EXPECT_EQ(board->mPendingLevelPath, kNext);
}

TEST_F(CutSceneTest, ConstructionReadsTheFileRunsTheStoryHookAndRegistersForCutSceneLevels) {
    // Stands in for the game's story and notes the level path of each board that calls the hook,
    // so the test can see that it ran exactly once.
    struct SetUpRecorder : Ember::BoardStory {
        void SetUpCutScene(Ember::CBaseBoard& board) override { setUps.push_back(board.GetLevelPath()); }
        std::vector<std::string> setUps;
    } story;
    std::vector<std::string>& setUps = story.setUps;
    Ember::BoardStory* before = Ember::SetBoardStory(&story);
    // Registering an empty factory hands back the one in place, which is kept for the end. The
    // cut-scene board then registers its own, so what MakeBoard builds below comes from that call.
    Ember::BoardFactory factory = Ember::RegisterBoardKind(CCutSceneBoard::kBoardType, {});
    Ember::CursorShell* cursor = Ember::SetCursorShell(nullptr);
    Ember::RegisterCutSceneBoard();
    WriteScene(
        kScene,
        R"(summary_text="444" camera_anim="data/animations/cut/idle.anm" command_1="start_shift_anim head data/animations/cut/talk.anm" need_linear_filtering="1")");

    // The level type is read from the scene file, so WriteScene has to come first.
    Ember::MadeBoard made = Ember::MakeBoard(Ember::GetLevelType(kScene), kScene);
    // This cast is expected to fail: the factory makes the plain CCutSceneBoard and knows nothing
    // of the test's subclass.
    auto* board = dynamic_cast<TestCut*>(made.widget);
    ASSERT_NE(dynamic_cast<CCutSceneBoard*>(made.widget), nullptr);
    EXPECT_EQ(made.board->GetBoardType(), 4);
    EXPECT_EQ(setUps, std::vector<std::string>{kScene});
    EXPECT_EQ(profile.GetActiveLevel(), kScene);
    EXPECT_EQ(profile.GetCutSceneSummary(), 444);
    EXPECT_EQ(board, nullptr) << "the factory's own class";
    // Nothing else owns the made board, so the test deletes it, while its story is still
    // installed.
    delete made.widget;

    // The story is a local object, so the global pointer to it must be replaced before the test
    // returns.
    Ember::SetCursorShell(cursor);
    Ember::RegisterBoardKind(CCutSceneBoard::kBoardType, std::move(factory));
    Ember::SetBoardStory(before);
}

TEST_F(CutSceneTest, TheCameraStartsAtItsSecondFrameAndTheChainEndsWhenTheFaderRests) {
    auto board = Enter(R"(wait_before_black_lines="0" camera_anim="data/animations/cut/idle.anm")",
                       "<p text=\"500\"/>");
    ASSERT_NE(board->mCameraAnimation, nullptr);
    // Frames count from 0, so 1 is the second frame.
    EXPECT_FLOAT_EQ(board->mCameraAnimation->GetFrame(), 1.0f);
    EXPECT_FALSE(board->mCameraAnimation->IsLooped());
    EXPECT_TRUE(board->GetSkipButton()->ownerDrawn) << "the chain is on at start-up";
    // A fader still at work holds the chain open for any number of updates; once it is idle a
    // single update ends the chain and gives the skip button back to normal drawing.
    hudShell.faderIdle = false;
    Update(*board, 100);
    EXPECT_TRUE(Ember::gCutSceneChain);
    hudShell.faderIdle = true;
    Update(*board);
    EXPECT_FALSE(Ember::gCutSceneChain);
    EXPECT_FALSE(board->GetSkipButton()->ownerDrawn);
}

class CutSceneDrawTest : public CutSceneTest {
protected:
    // Done here and not in the constructor because ASSERT_TRUE returns from its function, which a
    // constructor does not allow.
    void SetUp() override { ASSERT_TRUE(window.createOffscreen(1024, 768)) << window.getLastError(); }
    KWindow window;
    // Built from the window, so it has to be declared after it: members are initialised in the
    // order of declaration.
    testsupport::ReadBack frame{window, 0xFF000000u};
};

TEST_F(CutSceneDrawTest, AFrameShowsTheBarsTheHeadTheIconAndTheTypedText) {
    auto board = Enter(
        R"(wait_before_black_lines="0" draw_black_lines_on_start="1")",
        R"(<p text="500" icon="compass" talking_head="head" talking_head_anim="data/animations/cut/talk.anm"/>)");
    Update(*board, 200); // a second of typing: half the text
    // The order matters: clear the target, draw, then refresh, since At reads what Refresh
    // fetched.
    frame.Clear();
    Ember::Graphics g;
    board->Draw(g);
    frame.Refresh();
    testsupport::SaveScreenshot(window, "kaldoran-cut-scene-frame.png");

    // Each point lies inside one picture: the head covers 800 to 900 across and 400 to 500 down,
    // so (850, 450) is its middle. Row 99 is still bar, and the check after the loop finds the sea
    // at row 100.
    const testsupport::ExpectedPixel pixels[] = {
        {512, 50, 0xFF000000u},  // the upper bar
        {512, 99, 0xFF000000u},  // its last row
        {512, 300, 0xFF1A3755u}, // the picture between the bars
        {850, 450, 0xFFE02020u}, // the head
        {512, 720, 0xFF303030u}, // the caption back over the lower bar
        {50, 710, 0xFFE0C040u},  // the icon
    };
    for (const auto& p : pixels)
        EXPECT_EQ(frame.At(p.x, p.y), p.argb) << p.x << "," << p.y;
    EXPECT_EQ(frame.At(300, 100), 0xFF1A3755u) << "the bar is 100 rows high";

    // Twenty letters shown and ten fading after them, from (120, 693) on.
    ASSERT_FALSE(captionFont.drawn.empty());
    EXPECT_FLOAT_EQ(captionFont.drawn.front().x, 120.0f);
    EXPECT_FLOAT_EQ(captionFont.drawn.front().y, 693.0f);
    // The caption is drawn letter by letter, with one entry for each, where a credit line is one
    // entry as a whole. The slack allows for typing being a step ahead or behind.
    EXPECT_NEAR(static_cast<int>(captionFont.drawn.size()), 31, 1);
    EXPECT_EQ(captionFont.drawn.front().color.alpha, 255);
    EXPECT_LT(captionFont.drawn.back().color.alpha, 255);
}

TEST_F(CutSceneTest, MissingObjectsAndAnimationsAreSkipped) {
    // Each command fails in its own way: an unknown object, a missing argument, a missing
    // animation file and an unknown command. The phrases name missing things too, and must still
    // keep their full times.
    auto board = Enter(
        R"(wait_before_black_lines="0" camera_anim="data/animations/cut/none.anm" objects_to_disable="nobody"
           command_a="start_shift_anim nobody data/animations/cut/talk.anm" command_b="start_shift_anim head"
           command_c="start_shift_anim head data/animations/cut/none.anm" command_d="fly away now")",
        R"(<p text="500" talking_head="nobody" camera_anim="data/animations/cut/none.anm">
             <objects_to_enable><o name="nobody"/></objects_to_enable>
             <objects_to_disable><o name="nobody"/></objects_to_disable></p>
           <p text="500" talking_head="head" talking_head_anim="data/animations/cut/none.anm"/>
           <p text="500" talking_head="head"/>)");
    // 100 updates of bars and 3 * 690 of phrases make 2170, so a phrase dropped for its missing
    // parts would show as an end about 690 updates early.
    const int ended = FirstUpdate(
        *board, [&] { return board->IsLevelChangePending(); }, 3000);
    EXPECT_NEAR(ended, 100 + 3 * kText40Updates, 3) << "three phrases, each played out";
    Ember::Graphics g;
    // There is nothing to compare here; the point is that drawing gets through with the missing
    // pieces.
    board->Draw(g);
}

} // namespace cut_scene_board_test
