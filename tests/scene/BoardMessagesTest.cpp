// How the board talks to the player: the help line and its timeline, queued texts, the help and
// found-item dialogs, the task list and the feather, the dimmers and the wrong-click penalty.
// Time is the board's update step of 0.01 s.
#include "scene/board/BaseBoard.h"

#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "kit/KFile.h"
#include "kit/KWindow.h"
#include "media/ImageFont.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/DrawableObject.h"
#include "tests/scene/HudTestSupport.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <set>

using namespace hudtest;
using Ember::CBaseBoard;
using testing::ElementsAre;
using testsupport::DrawnText;
using testsupport::RecordingFont;

namespace board_messages_test {

// ---- the help line and queued texts

TEST_F(HudTest, AHelpLineSlidesInStaysSevenSecondsAndSlidesAway) {
    auto board = MakeHudBoard();
    // A delay of 0 skips the queue, so the line already exists when the call returns, before the
    // board has updated once.
    board->ShowHelpText(u"a", 0.0f);
    ASSERT_TRUE(board->mHelpLine);
    board->Update();
    EXPECT_EQ(board->mHelpLine->slide, 0.0f) << "the strip waits for its height, known once drawn";
    // Drawing is what measures the text and sets the target. Nothing is drawn here, so the height
    // of 50 is given by hand; with a target of 0 the strip had nowhere to move.
    board->mHelpLine->slideTarget = 50;
    Update(*board, 49);
    EXPECT_EQ(board->mHelpLine->slide, 49.0f) << "one pixel per update";
    Update(*board, 150);
    EXPECT_EQ(board->mHelpLine->slide, 50.0f);

    // A new text two seconds later: the old one fades out under it in 0.25 s.
    board->ShowHelpText(u"b", 0.0f);
    EXPECT_EQ(board->mHelpLine->text, u"b");
    EXPECT_EQ(board->mHelpLine->previousText, u"a");
    EXPECT_EQ(board->mHelpLine->slide, 50.0f) << "the strip stays where it is";
    // The fade takes 0.25 s, so one update takes off 0.01 / 0.25 = 0.04 and twelve leave 1 - 0.48
    // = 0.52.
    Update(*board, 12);
    EXPECT_NEAR(board->mHelpLine->previousAlpha, 0.52f, 1e-4f);
    // That makes 26 updates, one more than the fade needs, so rounding in the summed steps cannot
    // leave a remainder. The value has to stop at exactly 0.
    Update(*board, 14);
    EXPECT_EQ(board->mHelpLine->previousAlpha, 0.0f);
    // b stays seven seconds from its arrival, then slides up at the same speed.
    Update(*board, 690 - 26);
    // The 26 updates of the fade count as well, so b is now 6.9 s old. Had it inherited the time
    // of a, the strip would have started to leave about two seconds ago.
    EXPECT_EQ(board->mHelpLine->slide, 50.0f);
    Update(*board, 30);
    ASSERT_TRUE(board->mHelpLine);
    // At 7.2 s about 20 updates of the slide are done: 50 - 20 = 30. The tolerance allows for the
    // exact update on which the slide begins.
    EXPECT_NEAR(board->mHelpLine->slide, 30.0f, 10.0f);
    EXPECT_LT(board->mHelpLine->slide, 50.0f);
    // The slide ends near update 750 of b and this reaches 770. The line itself is then dropped,
    // so an empty mHelpLine means that no help is on screen.
    Update(*board, 50);
    EXPECT_FALSE(board->mHelpLine);
}

TEST_F(HudTest, DelayedTextsWaitForTheBoardsUpdatesAndComeInOrder) {
    auto board = MakeHudBoard();
    board->ShowHelpText(u"a", 2.0f);
    EXPECT_FALSE(board->mHelpLine);
    // 500 updates are 5 s, far more than the delay of 2 s, so a countdown that ran without the
    // focus would show the text here.
    hudShell.focus = false;
    Update(*board, 500);
    EXPECT_FALSE(board->mHelpLine) << "nothing counts without the focus";
    hudShell.focus = true;
    // 1.98 s are counted here and 2.01 s after the next three updates. The check stays clear of
    // update 200 itself, where rounding of the summed steps decides.
    Update(*board, 198);
    EXPECT_FALSE(board->mHelpLine);
    Update(*board, 3);
    ASSERT_TRUE(board->mHelpLine);
    EXPECT_EQ(board->mHelpLine->text, u"a");

    // Texts due in the same update show in order; the last stays.
    board->ShowHelpText(u"x", 0.5f);
    board->ShowHelpText(u"y", 0.5f);
    // Both delays of 0.5 s run out within these 52 updates. x becomes the line first and y
    // replaces it, which leaves x as the text that fades out; the other order would swap the two.
    Update(*board, 52);
    EXPECT_EQ(board->mHelpLine->text, u"y");
    EXPECT_EQ(board->mHelpLine->previousText, u"x");
    EXPECT_TRUE(board->mDelayedHelpTexts.empty());
}

TEST_F(HudTest, TextsByNumberAndRandomRemarks) {
    hudHost.texts[12] = u"Look closer.";
    auto board = MakeHudBoard();
    board->ShowHelpTextById(12, 0.0f);
    EXPECT_EQ(board->mHelpLine->text, u"Look closer.");
    std::set<std::u16string> remarks;
    // If the four remarks are equally likely, 60 draws miss one of them with a chance of about 4 *
    // 0.75^60, roughly one in eight million, so no fixed seed is needed.
    for (int i = 0; i < 60; ++i) {
        board->ShowRandomRemark();
        remarks.insert(board->mHelpLine->text);
    }
    // The set sorts the texts, so the order of the draws does not matter. A number without an
    // entry in hudHost.texts comes back as "text" and the number, which shows what the board asked
    // for.
    EXPECT_THAT(remarks, ElementsAre(u"text 4650", u"text 4651", u"text 4652", u"text 4653"));
}

// ---- dialogs

TEST_F(HudTest, TheHelpDialogIsCentredOnTheScreensMiddleAndMayWait) {
    hudHost.images["images/interface/dialogs/help/help"] = scenetest::SolidImage(400, 300);
    hudHost.images["images/interface/dialogs/help/help_big"] = scenetest::SolidImage(600, 401);
    auto board = MakeHudBoard();
    // The arguments after the number are the wait in seconds, the shift in x and y, and whether
    // the dialog is big. Without a wait the dialog is made within the call and returned.
    Ember::Dialog* dialog = board->ShowHelpDialog(7, 0.0f, 0.0f, 0.0f, false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(manager.GetDialog(CBaseBoard::kHelpDialog), dialog);
    // The dialog takes the size of its picture: x = 512 - 400 / 2 = 312 and y = 384 - 300 / 2 =
    // 234.
    EXPECT_EQ(manager.GetFocusWidget(), dialog);
    EXPECT_EQ((Ember::Rect{dialog->X(), dialog->Y(), dialog->Width(), dialog->Height()}),
              (Ember::Rect{312, 234, 400, 300}));

    // A big one, shifted; it replaces the older one.
    dialog = board->ShowHelpDialog(8, 0.0f, 10.5f, -20.0f, true);
    EXPECT_TRUE(Logged("make help dialog 8 big"));
    EXPECT_EQ(manager.GetDialogCount(), 1);
    // x = 512 - 300 + 10.5 = 222.5, cut to 222. y = 384 - 200 - 20 = 164, where half of 401 is
    // taken as the whole number 200.
    EXPECT_EQ((Ember::Rect{dialog->X(), dialog->Y(), dialog->Width(), dialog->Height()}),
              (Ember::Rect{222, 164, 600, 401}));
    // The big dialog has to go before the next part, since an open dialog would hold back the
    // waiting one.
    CloseDialog(CBaseBoard::kHelpDialog);

    // A waiting one: the newest request wins; its time counts only without dialogs open.
    EXPECT_EQ(board->ShowHelpDialog(9, 0.5f, 0, 0, false), nullptr);
    EXPECT_EQ(board->ShowHelpDialog(10, 0.3f, 0, 0, false), nullptr);
    ASSERT_TRUE(board->mDelayedHelpDialog);
    OpenDialog(8);
    Update(*board, 100);
    EXPECT_TRUE(board->mDelayedHelpDialog);
    CloseDialog(8);
    // The 100 updates under dialog 8 counted for nothing. The wait of 0.3 s is at 0.29 s here and
    // passes its end with the next two updates.
    Update(*board, 29);
    EXPECT_EQ(manager.GetDialog(CBaseBoard::kHelpDialog), nullptr);
    Update(*board, 2);
    EXPECT_FALSE(board->mDelayedHelpDialog);
    EXPECT_NE(manager.GetDialog(CBaseBoard::kHelpDialog), nullptr);
    EXPECT_TRUE(Logged("make help dialog 10"));
    EXPECT_FALSE(Logged("make help dialog 9"));
}

TEST_F(HudTest, TheFoundItemDialogIsCentredAsTheOtherDialogs) {
    hudHost.images["images/interface/dialogs/found_item/found_item"] = scenetest::SolidImage(500, 300);
    auto board = MakeHudBoard();
    Ember::Dialog* dialog = board->ShowFoundItemDialog("amphora", 33, true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Logged("make found item dialog amphora 33 fly"));
    EXPECT_EQ(manager.GetDialog(CBaseBoard::kFoundItemDialog), dialog);
    EXPECT_EQ(manager.GetFocusWidget(), dialog);
    // x = 512 - 500 / 2 = 262 and y = 378 - 300 / 2 = 228. The middle used here is 378, six pixels
    // above the 384 of the help dialog.
    EXPECT_EQ((Ember::Rect{dialog->X(), dialog->Y(), dialog->Width(), dialog->Height()}),
              (Ember::Rect{262, 228, 500, 300}));
}

// ---- the task list and the feather

TEST_F(HudTest, TheTaskListFadesInAndOutInFourTenthsOfASecond) {
    auto board = MakeHudBoard();
    board->mTaskListOpen = true;
    // One update adds 0.01 / 0.4 = 0.025, so 20 of them give 0.5. The 21 that follow go one past
    // the full fade, and the value must be held at exactly 1.
    Update(*board, 20);
    EXPECT_NEAR(board->mTaskListAlpha, 0.5f, 1e-4f);
    Update(*board, 21);
    EXPECT_EQ(board->mTaskListAlpha, 1.0f);
    board->mTaskListOpen = false;
    Update(*board, 41);
    EXPECT_EQ(board->mTaskListAlpha, 0.0f);
}

// The news passes through two flags. The profile's flag says that a task waits to be shown;
// ShowTaskChange clears it, starts the feather and sets the board's own flag, which lasts until
// the feather is done and the button starts to blink.
TEST_F(HudTest, AnAddedTaskPlaysTheFeatherAnnouncesItsTextAndThenTheButtonBlinks) {
    auto board = MakeHudBoard();
    board->mTaskChangeDisplayOn = true;
    profile.AddTask(5);
    EXPECT_EQ(profile.GetCasualFirstNewTask(), 5);

    // A running fader must leave the profile's flag set. If it were cleared here, the player would
    // not be told of the task afterwards.
    hudShell.faderIdle = false;
    log.clear();
    board->ShowTaskChange();
    EXPECT_TRUE(profile.IsTaskAddedPending()) << "nothing while the fader runs";
    hudShell.faderIdle = true;

    board->ShowTaskChange();
    EXPECT_THAT(log, ElementsAre("sound sounds/game_sounds/scroll once 100"));
    EXPECT_FALSE(profile.IsTaskAddedPending());
    EXPECT_EQ(profile.GetCasualFirstNewTask(), -1);
    EXPECT_TRUE(board->mTaskAddedPending);
    ASSERT_TRUE(board->mFeather->HasAnimation());
    EXPECT_EQ(board->mFeather->GetAnimation()->GetName(), "task_added");
    // The announcement goes through the same queue as other delayed help texts, one second behind
    // the feather. The button does not rise yet, because the blinking waits for the feather to
    // end.
    ASSERT_EQ(board->mDelayedHelpTexts.size(), 1u);
    EXPECT_EQ(board->mDelayedHelpTexts[0].text, u"text 5");
    EXPECT_FLOAT_EQ(board->mDelayedHelpTexts[0].delay, 1.0f);
    EXPECT_FALSE(board->mTaskButtonRising);

    // Once the feather is done, the task button blinks four times.
    board->ShowTaskChange();
    EXPECT_FALSE(board->mFeather->HasAnimation());
    EXPECT_FALSE(board->mTaskAddedPending);
    EXPECT_TRUE(board->mTaskButtonRising);
    EXPECT_EQ(board->mTaskButtonBlinksLeft, 4);
}

TEST_F(HudTest, ACompletionIsShownBeforeAnAdditionOneAtATime) {
    auto board = MakeHudBoard();
    board->mTaskChangeDisplayOn = true;
    profile.AddTask(5);
    // The flag of the first addition is cleared by hand, so that the completion of 5 and the
    // addition of 6 are the two changes left waiting.
    profile.SetTaskAddedPending(false);
    profile.CompleteTask(5);
    profile.AddTask(6);
    // ShowTaskChange takes 0.01 off this delay at a call: 0.025, 0.015, 0.005, then below 0 after
    // the third. The third call still shows nothing and the fourth plays the feather.
    board->mFeatherDelay = 0.025f;
    log.clear();
    for (int i = 0; i < 3; ++i)
        board->ShowTaskChange();
    EXPECT_THAT(log, testing::IsEmpty()) << "the story holds the feather back";
    board->ShowTaskChange();
    EXPECT_THAT(log, ElementsAre("sound sounds/game_sounds/xo_end_fly once 100"));
    // The animation is looked up by this exact spelling, so the name must stay as it is.
    EXPECT_EQ(board->mFeather->GetAnimation()->GetName(), "task_complited");
    EXPECT_FALSE(profile.IsTaskCompletedPending());
    EXPECT_TRUE(profile.IsTaskAddedPending());
    // A single call both finishes with the completion's feather and starts the one for the
    // addition, so no idle call lies between two changes.
    board->ShowTaskChange();
    EXPECT_THAT(log, ElementsAre("sound sounds/game_sounds/xo_end_fly once 100",
                                 "sound sounds/game_sounds/scroll once 100"));

    // Nothing without the feather display or without a player.
    profile.AddTask(7);
    // Two calls are made in either case, so that the feather left from task 6 can finish and still
    // no new one starts. The waiting flag must survive, or the task would go unannounced.
    board->mTaskChangeDisplayOn = false;
    board->ShowTaskChange();
    board->ShowTaskChange();
    EXPECT_TRUE(profile.IsTaskAddedPending());
    board->mTaskChangeDisplayOn = true;
    hudShell.user = nullptr;
    board->ShowTaskChange();
    board->ShowTaskChange();
    EXPECT_TRUE(profile.IsTaskAddedPending());
}

// ---- dimmers

TEST_F(HudTest, DialogsDimTheBoardAtTheirRates) {
    auto board = MakeHudBoard();
    OpenDialog(8);
    // The level rises by 1.5 at an update, so ten give 15. The next 100 would add 150, but the
    // level stops at 130.
    Update(*board, 10);
    EXPECT_NEAR(board->mDimmerLevel, 15.0f, 1e-3f);
    EXPECT_EQ(board->mCloseUpDimmerLevel, 0.0f);
    Update(*board, 100);
    EXPECT_EQ(board->mDimmerLevel, 130.0f);
    CloseDialog(8);
    // It falls by 2.5 at an update, faster than it rises: 130 - 25 = 105. The remaining 105 need
    // 42 updates, so the 50 below reach 0 and must not go under it.
    Update(*board, 10);
    EXPECT_NEAR(board->mDimmerLevel, 105.0f, 1e-3f);
    Update(*board, 50);
    EXPECT_EQ(board->mDimmerLevel, 0.0f);

    OpenDialog(4);
    Update(*board, 10);
    EXPECT_EQ(board->mDimmerLevel, 0.0f) << "the delete-player dialog dims nothing";
    EXPECT_EQ(board->mCloseUpDimmerLevel, 0.0f);
    CloseDialog(4);

    // The close-up dimmer: up under the found-item dialog, the chest and an open close-up,
    // down faster while the close-up closes.
    OpenDialog(0);
    // The close-up dimmer has a level of its own with a higher limit, 160 against the 130 of the
    // other one.
    Update(*board, 200);
    EXPECT_EQ(board->mCloseUpDimmerLevel, 160.0f);
    CloseDialog(0);
    // Dialog 2 takes over from dialog 0 with no update between them, so the level has no chance to
    // fall and stays at its limit.
    OpenDialog(2);
    Update(*board, 10);
    EXPECT_EQ(board->mCloseUpDimmerLevel, 160.0f);
    hudHost.closeUp.closing = true;
    // While the close-up closes, the level falls by 4.5 at an update: 160 - 45 = 115. Once its
    // dialog is gone the usual 2.5 applies, and ten more updates give 90.
    Update(*board, 10);
    EXPECT_NEAR(board->mCloseUpDimmerLevel, 115.0f, 1e-3f);
    CloseDialog(2);
    Update(*board, 10);
    EXPECT_NEAR(board->mCloseUpDimmerLevel, 90.0f, 1e-3f);
}

// ---- the wrong-click penalty

class PenaltyTest : public HudTest {
protected:
    // The help picture serves the explanation that the first penalty opens, and the animation is
    // written to last 30 updates. The mouse gets a known place, where the penalty cursor must
    // appear.
    PenaltyTest() {
        hudHost.images["images/interface/dialogs/help/help"] = scenetest::SolidImage(400, 300);
        WriteAnimation("data/animations/bad_clicks.anm", 30);
        board = MakeHudBoard();
        board->mAdvanced = true;
        manager.HandleMouseMotion(300, 200);
    }
    // The manager knows the board by a plain pointer, so it has to forget it before the unique_ptr
    // destroys it. This body runs before the members are destroyed, which gives that order.
    ~PenaltyTest() override { manager.RemoveWidget(board.get()); }
    // A click is entered as an age of 0 s, without going through the mouse handling. The board's
    // updates then make it older.
    void Click() { board->mWrongClickAges.push_back(0.0f); }
    std::unique_ptr<HudBoard> board;
};

TEST_F(PenaltyTest, ThreeWrongClicksWithinASecondStartThePenaltyUntilItsAnimationEnds) {
    Click();
    Update(*board, 40);
    Click();
    Update(*board, 40);
    EXPECT_FALSE(board->mPenaltyRunning);
    log.clear();
    // At the update that follows, the ages are about 0.81, 0.41 and 0.01 s, all within a second,
    // so the third click starts the penalty.
    Click();
    board->Update();
    EXPECT_TRUE(board->mPenaltyRunning);
    EXPECT_TRUE(board->mWrongClickAges.empty());
    EXPECT_TRUE(Logged("sound sounds/game_sounds/penalty_click once 100"));
    // The explanation opens at once, the first time only.
    EXPECT_EQ(profile.GetFlag("was_wrong_click_dialog"), "yes");
    EXPECT_TRUE(Logged("make help dialog 640"));
    ASSERT_NE(manager.GetDialog(CBaseBoard::kHelpDialog), nullptr);
    EXPECT_EQ(board->mPenaltyCursor->GetPosition(), Ember::CVector2(300.0f, 200.0f));

    // While a dialog is open the penalty waits.
    Update(*board, 50);
    // 50 updates are more than the animation's 30, so it would have ended by now if it ran under
    // the dialog.
    EXPECT_TRUE(board->mPenaltyRunning);
    CloseDialog(CBaseBoard::kHelpDialog);

    // The animation follows the mouse in place of the system cursor.
    manager.HandleMouseMotion(400, 250);
    board->Update();
    EXPECT_EQ(hudShell.cursorKind, 2);
    EXPECT_EQ(board->mPenaltyCursor->GetPosition(), Ember::CVector2(400.0f, 250.0f));
    // With the update above these make 29 of the animation's 30. The single update after the check
    // is the last one and gives the system cursor back.
    Update(*board, 28);
    EXPECT_TRUE(board->mPenaltyRunning);
    board->Update();
    EXPECT_FALSE(board->mPenaltyRunning);
    EXPECT_EQ(hudShell.cursorKind, 0);

    // The next penalty explains nothing.
    log.clear();
    // Three clicks in the same instant count as three. The flag stored in the profile by the first
    // penalty keeps the dialog shut this time.
    Click();
    Click();
    Click();
    board->Update();
    EXPECT_TRUE(board->mPenaltyRunning);
    EXPECT_FALSE(Logged("make help dialog 640"));
    EXPECT_EQ(manager.GetDialog(CBaseBoard::kHelpDialog), nullptr);
}

TEST_F(PenaltyTest, OldClicksExpireAndTheCasualDifficultyForgetsThem) {
    Click();
    Click();
    // 101 updates are 1.01 s, just past the limit, so the two clicks are dropped and only the new
    // one stays in the list.
    Update(*board, 101);
    Click();
    board->Update();
    EXPECT_FALSE(board->mPenaltyRunning) << "the first two are older than a second";
    EXPECT_EQ(board->mWrongClickAges.size(), 1u);

    // With the one click left over, four ages are in the list, more than enough for a penalty.
    // Without mAdvanced the update empties the list instead, so old clicks cannot count if the
    // difficulty changes back.
    board->mAdvanced = false;
    Click();
    Click();
    Click();
    board->Update();
    EXPECT_FALSE(board->mPenaltyRunning);
    EXPECT_TRUE(board->mWrongClickAges.empty());
}

// ---- drawing the help line, the task list and the dimmer

constexpr uint32_t kBlack = 0xFF000000u, kStrip = 0xFF30506Cu, kCode = 0xFFD0A020u;

// Draws into an offscreen window of 1024 x 768. Pictures are checked by reading pixels back, and
// texts by what the recording fonts noted.
class MessagesDrawTest : public HudTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.createOffscreen(1024, 768)) << window.getLastError();
        hudHost.images["images/interface/hud/help_line_back"] = scenetest::SolidImage(1024, 40, kStrip);
        hudHost.images["images/interface/hud/help_line_back_big"] = scenetest::SolidImage(1024, 60, kStrip);
        hudHost.images["images/interface/hud/help_line_back_super_big"] =
            scenetest::SolidImage(1024, 80, kStrip);
        hudHost.images["images/ep_1/greeks_camp/near_tent_increase_dialog/code_to_tasks"] =
            scenetest::SolidImage(40, 60, kCode);
        board = MakeHudBoard();
    }
    void TearDown() override { manager.RemoveWidget(board.get()); }
    // This is kept out of SetUp because the last test puts the game's own fonts in the same four
    // places.
    void UseRecordingFonts() {
        hudShell.fonts["fonts/upHelpFont.txt"] = &helpFont;
        hudShell.fonts["fonts/cutScenesFont.txt"] = &headerFont;
        hudShell.fonts["fonts/foundItemsFont.txt"] = &starFont;
        hudShell.fonts["fonts/simplefont.txt"] = &plainFont;
    }
    // The texts a font drew on the screen (the help line's measuring happens above it).
    static std::vector<DrawnText> OnScreen(const RecordingFont& font) {
        std::vector<DrawnText> shown;
        for (const DrawnText& d : font.drawn)
            if (d.y >= 0) shown.push_back(d);
        return shown;
    }
    // Gives count words of four letters with single spaces, 5 * count - 1 characters in all: 49
    // for 10 words, 149 for 30 and 224 for 45.
    static std::u16string Words(int count) {
        std::u16string text;
        for (int i = 0; i < count; ++i)
            text += i == 0 ? u"word" : u" word";
        return text;
    }

    // The window must stand before frame, whose initializer refers to it, and before the board,
    // which is then destroyed first.
    KWindow window;
    testsupport::ReadBack frame{window, kBlack};
    std::unique_ptr<HudBoard> board;
    RecordingFont helpFont, headerFont{20, 30}, starFont, plainFont;
};

TEST_F(MessagesDrawTest, TheStripGrowsForLongTextsAndNeverShrinksWhileShown) {
    UseRecordingFonts();
    struct Case {
        int words;
        int stripHeight;
    };
    // 96 units fit a line of 964 pixels: one, two and three lines of text.
    for (const Case c : {Case{10, 40}, Case{30, 60}, Case{45, 80}}) {
        // Without this the strip of an earlier case would still be on screen, and a shown strip
        // keeps its height.
        board->mHelpLine.reset();
        board->ShowHelpText(Words(c.words), 0.0f);
        Ember::Graphics g;
        // Measuring is part of drawing. 19 words (94 characters) fit in a line and 20 (99) do not,
        // so 30 words take two lines and 45 take three.
        board->DrawHelpLine(g);
        EXPECT_EQ(board->mHelpLine->slideTarget, c.stripHeight) << c.words;
    }
    // A short text that replaces a long one keeps the tall strip.
    board->ShowHelpText(u"short", 0.0f);
    Ember::Graphics g;
    board->DrawHelpLine(g);
    EXPECT_TRUE(board->mHelpLine->superBig);
    EXPECT_EQ(board->mHelpLine->slideTarget, 80);
}

TEST_F(MessagesDrawTest, TheHelpLineDrawsItsStripAndTextsFromItsSlide) {
    UseRecordingFonts();
    board->ShowHelpText(u"old", 0.0f);
    board->ShowHelpText(u"new", 0.0f);
    // The slide and the fade are set by hand to catch both halfway. With 30 of its 40 rows
    // showing, the strip fills rows 0 to 29 and leaves row 30 black.
    board->mHelpLine->slide = 30.0f;
    board->mHelpLine->previousAlpha = 0.5f;
    frame.Clear();
    Ember::Graphics g;
    board->DrawHelpLine(g);
    frame.Refresh();
    // The 40-pixel strip from y -10, the texts centred in (30, 1, 964).
    frame.Expect({{5, 0, kStrip}, {5, 29, kStrip}, {5, 30, kBlack}});
    const std::vector<DrawnText> shown = OnScreen(helpFont);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, u"new");
    // "new" is 30 pixels wide, 10 for a letter, so it starts at 30 + 467 = 497. The current text
    // is drawn before the fading one.
    EXPECT_FLOAT_EQ(shown[0].x, 30.0f + (964 - 30) / 2);
    EXPECT_FLOAT_EQ(shown[0].y, 16.0f);
    EXPECT_EQ(shown[0].color, (Ember::Color{255, 255, 255, 255}));
    EXPECT_EQ(shown[1].text, u"old");
    EXPECT_EQ(shown[1].color, (Ember::Color{255, 255, 255, 127}));
}

TEST_F(MessagesDrawTest, TheTaskListLaysOutItsHeaderTasksAndCodePicture) {
    UseRecordingFonts();
    hudHost.texts[3699] = u"Tasks";
    hudHost.texts[101] = u"*Find the key";
    hudHost.texts[3705] = u"Open the door";
    hudHost.texts[102] = u"Rest";
    // The list keeps the order in which the tasks were added, not that of their numbers: 3705
    // stands between 101 and 102.
    for (int task : {101, 3705, 102})
        profile.AddTask(task);
    board->mTaskListAlpha = 1.0f;
    log.clear();
    frame.Clear();
    Ember::Graphics g;
    board->DrawTaskList(g);
    frame.Refresh();

    EXPECT_THAT(log, ElementsAre("fader alpha 216.75 at 0,0")) << "the screen darkens at most to 0.85";
    // Three tasks: the list starts at 384 - 165 / 2 = 302.
    ASSERT_EQ(headerFont.drawn.size(), 1u);
    // "Tasks" is 50 pixels wide and centred on 512. Its y lies 15 above the start of the list: 302
    // - 15 = 287.
    EXPECT_FLOAT_EQ(headerFont.drawn[0].x, 512.0f - 25.0f);
    EXPECT_FLOAT_EQ(headerFont.drawn[0].y, 287.0f);
    // The star stands at x 60, its text without it at 70; other tasks at 110. Each task is one
    // line of 20 pixels and 5 between.
    ASSERT_EQ(starFont.Texts(), (std::vector<std::u16string>{u"*", u"Find the key"}));
    EXPECT_FLOAT_EQ(starFont.drawn[0].x, 60.0f);
    EXPECT_FLOAT_EQ(starFont.drawn[1].x, 70.0f);
    EXPECT_FLOAT_EQ(starFont.drawn[1].y, 317.0f);
    ASSERT_EQ(plainFont.Texts(), (std::vector<std::u16string>{u"Open the door", u"Rest"}));
    EXPECT_FLOAT_EQ(plainFont.drawn[0].x, 110.0f);
    // The steps are 20 + 5 = 25 pixels, from 317 to 342 and 367. The top of the second line is 342
    // - 15 = 327, the value that places the code picture below.
    EXPECT_FLOAT_EQ(plainFont.drawn[0].y, 342.0f);
    EXPECT_FLOAT_EQ(plainFont.drawn[1].y, 367.0f);
    EXPECT_EQ(plainFont.drawn[1].color, (Ember::Color{255, 255, 255, 255}));
    // The code picture beside its task: x = 130 + 72, y = 327 - (60 - 20) / 2.
    frame.Expect({{202, 307, kCode}, {241, 366, kCode}, {201, 307, kBlack}, {202, 306, kBlack}});
}

TEST_F(MessagesDrawTest, WithoutTasksOnlyTheHeaderShowsAndAClosedListNothing) {
    UseRecordingFonts();
    Ember::Graphics g;
    board->DrawTaskList(g);
    EXPECT_TRUE(headerFont.drawn.empty()) << "alpha 0";
    board->mTaskListAlpha = 0.5f;
    board->DrawTaskList(g);
    ASSERT_EQ(headerFont.drawn.size(), 1u);
    // An empty list starts at the middle of the screen, so the header stands at 384 - 15 = 369.
    // Its alpha of 127 is 0.5 * 255 = 127.5, cut to a whole number.
    EXPECT_FLOAT_EQ(headerFont.drawn[0].y, 369.0f);
    EXPECT_EQ(headerFont.drawn[0].color.alpha, 127);
    EXPECT_TRUE(plainFont.drawn.empty());
}

TEST_F(MessagesDrawTest, TheDimmerIsDrawnUntranslated) {
    board->mDimmerLevel = 65.0f;
    Ember::Graphics g;
    // The shift must not move the dimmer, or strips at the edges would stay bright. It also has to
    // be in force again afterwards for whatever is drawn next.
    g.Translate(5, 7);
    log.clear();
    board->DrawDimmer(g);
    EXPECT_THAT(log, ElementsAre("fader alpha 65 at 0,0"));
    EXPECT_EQ(g.GetTranslateX(), 5.0f);
    EXPECT_EQ(g.GetTranslateY(), 7.0f);
}

TEST_F(MessagesDrawTest, HelpLineAndTaskListWithTheGamesFonts) {
    const std::filesystem::path fonts = std::filesystem::path(testsupport::ContentRoot()) / "fonts";
    std::filesystem::create_directories(dir.file("fonts"));
    // The shell gets plain pointers, so this list keeps the fonts alive while they are drawn with.
    // Holding them by unique_ptr keeps their addresses fixed when the list grows.
    std::vector<std::unique_ptr<Ember::ImageFont>> loaded;
    for (const char* name : {"upHelpFont", "cutScenesFont", "foundItemsFont", "simplefont"}) {
        const std::string descriptor = std::string(name) + ".txt";
        std::filesystem::copy_file(fonts / descriptor, dir.file("fonts/" + descriptor));
        std::string picture = name;
        // The pictures have lower-case file names while the descriptors keep their capitals, which
        // matters where the file system tells the two apart.
        std::transform(picture.begin(), picture.end(), picture.begin(), ::tolower);
        std::filesystem::copy_file(fonts / (picture + ".png"), dir.file("fonts/" + picture + ".png"));
        // The kit remembers directory contents and does not see files copied by std::filesystem.
        // The font is loaded right after this, so the memory has to be dropped first.
        kit::InvalidateDirectoryCache(); // copied past the kit
        loaded.push_back(std::make_unique<Ember::ImageFont>(nullptr, "fonts/" + descriptor));
        hudShell.fonts["fonts/" + descriptor] = loaded.back().get();
    }
    hudHost.texts[3699] = u"Tasks";
    hudHost.texts[101] = u"*Bring the amphora to the old fisherman on the shore";
    hudHost.texts[102] = u"Find a way into the temple";
    profile.AddTask(101);
    profile.AddTask(102);
    board->ShowHelpText(u"The gate is locked. Perhaps someone in the camp has seen the key.", 0.0f);
    // A slide of 40 brings the small strip fully into view without any updates.
    board->mHelpLine->slide = 40.0f;
    board->mTaskListAlpha = 1.0f;
    frame.Clear();
    Ember::Graphics g;
    board->DrawHelpLine(g);
    board->DrawTaskList(g);
    frame.Refresh();
    testsupport::SaveScreenshot(window, "kaldoran-help-line-and-tasks.png");
    // The strip covers 1024 * 40 pixels. Asking for 30 rows' worth leaves room for dark pixels in
    // the letters.
    EXPECT_GT(frame.Lit(0, 0, 1024, 40), 1024 * 30) << "the strip";
    EXPECT_GT(frame.Lit(0, 280, 1024, 420), 200) << "the header and the tasks";
}

} // namespace board_messages_test
