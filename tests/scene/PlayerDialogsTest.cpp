// The player dialogs and the difficulty dialog on the running game: the first start's new player,
// names limited to the allowed characters and length, a duplicate name refused, the player
// manager's list, selection and scroll bar, deleting with the confirmation, and the difficulty
// stored on the current player. Each dialog is drawn once and read back.
#include "game/CreateUserDialog.h"
#include "game/DeleteUserDialog.h"
#include "game/MyButton.h"
#include "game/MyEditWidget.h"
#include "game/MyListWidget.h"
#include "game/ScrollbarWidget.h"
#include "game/SelectDifficultyDialog.h"
#include "game/UserManagerDialog.h"
#include "game/UserProfile.h"
#include "kit/KInputEvent.h"
#include "scenes/shell/MainMenu.h"
#include "tests/scene/DialogTestSupport.h"

#include <cstdlib>
#include <fstream>

namespace player_dialogs_test {

using Ember::CCreateUserDialog;
using Ember::CDeleteUserDialog;
using Ember::CSelectDifficultyDialog;
using Ember::CUserManagerDialog;

// Drives the dialogs with clicks and keys and reads the outcome from the widgets, the profiles and
// the drawn frames. A test starts the game with its players, opens a dialog and lets it settle
// before it clicks, since the buttons ignore clicks during the fade-in. What a click must do at
// once is checked before the next Settle, and what the fade-out must do is checked after it.
class PlayerDialogsTest : public dialogtest::DialogTest {
protected:
    // The cast gives null while another board than the main menu is current. The callers use the
    // result unchecked, so they need the menu up.
    Ember::CMainMenu* Menu() { return dynamic_cast<Ember::CMainMenu*>(app->GetCurrentBoard()); }
    // Goes the player's way, through the menu's button, and returns with the fade-in over, so the
    // caller can click in the dialog at once. The caller checks the result for null.
    CUserManagerDialog* OpenPlayerManager() {
        ClickCentre(Menu()->GetButton(Ember::CMainMenu::kChangePlayerButtonId));
        Settle();
        return Open<CUserManagerDialog>(CUserManagerDialog::kDialogId);
    }
    // Copies the lines as they stand now, so a test calls it again after each change to the
    // players.
    std::vector<std::u16string> Lines(CUserManagerDialog* players) {
        std::vector<std::u16string> lines;
        for (int i = 0; i < players->GetList()->GetLineCount(); ++i)
            lines.push_back(players->GetList()->GetLine(i));
        return lines;
    }
    void ClickLine(CUserManagerDialog* players, int line) {
        Ember::CMyListWidget* list = players->GetList();
        Click(list->X() + list->Width() / 2,
              list->Y() + line * list->GetLineHeight() + list->GetLineHeight() / 2);
    }
};

TEST_F(PlayerDialogsTest, TheFirstStartMakesAPlayerWithANameOfAllowedCharactersOnly) {
    Start({});
    // One update is enough for the menu to notice that there is no player and open the dialog.
    Steps(1);
    auto* create = Open<CCreateUserDialog>(CCreateUserDialog::kDialogId);
    ASSERT_NE(create, nullptr) << "the menu asks for a player at once";
    EXPECT_TRUE(create->GetCancelButton()->IsDisabled()) << "the first player cannot back out";
    EXPECT_EQ(create->GetNameBox()->GetText(), u"Player");
    EXPECT_FALSE(create->GetOkButton()->IsDisabled());
    Settle();
    EXPECT_EQ(Manager().GetFocusWidget(), create->GetNameBox());

    // The suggested name is selected: typing replaces it.
    Type(u"Zé!d a_b-c.12345");
    // Without é and ! the typed text is "Zd a_b-c.12345". Its first ten characters end at the 1,
    // so 2345 is dropped.
    EXPECT_EQ(create->GetNameBox()->GetText(), u"Zd a_b-c.1") << "no é or !, and ten characters at most";
    // Ten Backspaces match the ten characters just accepted and leave the field empty.
    for (int i = 0; i < 10; ++i)
        Key(K_VK_BACK);
    EXPECT_TRUE(create->GetOkButton()->IsDisabled()) << "an empty name";
    // Return is tried as well as the button state, because the keyboard must not get past the
    // disabled OK button.
    Key(K_VK_RETURN);
    EXPECT_EQ(Profiles().GetUserCount(), 0);

    Type(u"Zed");
    Screenshot("kaldoran_dialog_new_player.png");
    testsupport::ReadBack frame = Frame();
    const int x = create->X(), y = create->Y();
    EXPECT_GT(dialogtest::WhitePixels(frame, x + 25, y + 51, x + create->Width() - 25, y + 95), 100)
        << "the prompt";
    EXPECT_GT(dialogtest::WhitePixels(frame, create->GetNameBox()->X(), y + 102,
                                      create->GetNameBox()->X() + 220, y + 127),
              20)
        << "the name";
    const Ember::CMyButton* ok = create->GetOkButton();
    EXPECT_EQ(ok->Y(), y + 150);
    // The second point lies near the top of the dialog, at half a button's height, while the
    // button starts 150 pixels down. Differing colours there show that the button was drawn over
    // the dialog's background.
    EXPECT_NE(frame.At(ok->X() + 10, ok->Y() + ok->Height() / 2), frame.At(x + 30, y + ok->Height() / 2))
        << "the OK button on the frame";

    Key(K_VK_RETURN);
    // Sent before any Settle, so it arrives while the dialog closed by the first Return may still
    // be fading out.
    Key(K_VK_RETURN);
    EXPECT_EQ(Profiles().GetUserCount(), 1) << "a second Return makes no second player";
    ASSERT_NE(Profiles().GetCurrentUser(), nullptr);
    EXPECT_EQ(Profiles().GetCurrentUser()->GetName(), u"Zed");
    Settle();
    EXPECT_EQ(Open<CCreateUserDialog>(CCreateUserDialog::kDialogId), nullptr) << "faded out and gone";
    // Gives the menu several updates in which it could ask again. With one player stored it must
    // stay quiet.
    Steps(5);
    EXPECT_EQ(Open<CCreateUserDialog>(CCreateUserDialog::kDialogId), nullptr) << "not asked for again";
}

// Clicked between "Pla" and "yer" while the caret blinks unseen, the name field shows its caret
// there at once, against the field's well, so that Backspace takes what the player sees it take.
TEST_F(PlayerDialogsTest, AClickInTheNameFieldShowsTheCaretWhereItLands) {
    Start({});
    Steps(1);
    auto* create = Open<CCreateUserDialog>(CCreateUserDialog::kDialogId);
    ASSERT_NE(create, nullptr);
    Settle();
    Ember::CMyEditWidget* box = create->GetNameBox();
    // The limit of 100 updates turns a caret that never goes out into a failed assertion below
    // instead of an endless loop.
    for (int i = 0; i < 100 && box->IsCaretShown(); ++i)
        Steps(1);
    ASSERT_FALSE(box->IsCaretShown()) << "the blink's off phase";
    const int behindPla = box->GetStringWidth(u"Pla");
    // The text starts 4 pixels inside the field, as the bar's column below assumes, so 5 puts the
    // click one pixel to the right of the gap between "a" and "y".
    Click(box->X() + behindPla + 5, box->Y() + box->Height() / 2);
    ASSERT_EQ(box->GetCursorPos(), 3);
    // The bar's expected column is measured from the first letter, so it holds only while the
    // field is not scrolled sideways.
    ASSERT_EQ(box->GetLeftPos(), 0);
    Screenshot("kaldoran_dialog_new_player_caret.png");
    // Read with no update after the click, so the caret must come back by the click itself and not
    // by the next blink.
    testsupport::ReadBack shown = Frame();
    // The same field once the blink hides the caret.
    for (int i = 0; i < 100 && box->IsCaretShown(); ++i)
        Steps(1);
    ASSERT_FALSE(box->IsCaretShown());
    testsupport::ReadBack hidden = Frame();
    // Adds up the differences of the three low colour bytes and ignores the top one. The result
    // runs from 0 to 765; a change of 51 in each byte gives 153 and just passes the limit of 150
    // below. The casts to int come before the subtraction, since unsigned values would wrap when b
    // is larger.
    const auto distance = [](uint32_t a, uint32_t b) {
        int d = 0;
        for (int shift : {0, 8, 16})
            d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        return d;
    };
    // Rows of the bar's two columns where the caret stands out from what lies under it.
    int barRows = 0;
    // Both frames show the same field, so a row where they differ strongly belongs to the caret. A
    // row counts only when both columns differ, which keeps out a bar one pixel wide.
    for (int y = box->Y(); y < box->Y() + box->Height(); ++y) {
        const int x = box->X() + 4 + behindPla;
        barRows += distance(shown.At(x, y), hidden.At(x, y)) > 150 &&
                   distance(shown.At(x + 1, y), hidden.At(x + 1, y)) > 150;
    }
    EXPECT_GE(barRows, 8) << "a bar of about the text's height, seen against the well";
    // With the caret at position 3, Backspace takes the "a" before it: "Pla|yer" becomes "Pl|yer".
    Key(K_VK_BACK);
    EXPECT_EQ(box->GetText(), u"Plyer");
}

TEST_F(PlayerDialogsTest, WithoutTheAllowedCharactersTextLettersDigitsAndBlanksAreAllowed) {
    // The texts file of the copy without its line -2.
    const std::string path = root.path() + "/data/gametexts.txt";
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the same path is opened again for writing.
    in.close();
    // These are the characters "-2 " at two bytes each, low byte first. An octal escape takes at
    // most three digits, so \0002 is a zero byte followed by the digit 2. The length 6 is given
    // because the string would otherwise end at the first zero byte.
    const std::string marker("-\0002\0 \0", 6);
    const size_t at = bytes.find(marker);
    ASSERT_NE(at, std::string::npos);
    const size_t end = bytes.find(std::string("\n\0", 2), at);
    // Removes the line together with its two-byte newline, so the lines around it stay whole. With
    // the marker at 100 and the newline at 140, 42 bytes go, 100 to 141.
    bytes.erase(at, end + 2 - at);
    // The temporary stream is flushed and closed at the end of this statement, so the shortened
    // file is complete before Start.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    Start({u"Ann"});
    EXPECT_TRUE(app->GetText(-2).empty());
    app->ShowCreateUserDialog();
    auto* create = Open<CCreateUserDialog>(CCreateUserDialog::kDialogId);
    ASSERT_NE(create, nullptr);
    EXPECT_FALSE(create->GetCancelButton()->IsDisabled());
    struct Case {
        char16_t c;
        bool allowed;
    };
    // The hyphen and the dot pass in the first test, where the texts name the allowed characters.
    // Here they are refused, which shows that the fallback set is in use.
    for (const Case& c : {Case{u'a', true}, Case{u'Z', true}, Case{u'7', true}, Case{u' ', true},
                          Case{u'-', false}, Case{u'.', false}, Case{u'\t', false}, Case{u'é', false}})
        EXPECT_EQ(create->AllowChar(1, c.c), c.allowed) << static_cast<int>(c.c);
}

TEST_F(PlayerDialogsTest, ANewPlayerFromThePlayerManagerIsMadeSelectedAndListedAndADuplicateIsRefused) {
    Start({u"Ann", u"Bob"});
    CUserManagerDialog* players = OpenPlayerManager();
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(Lines(players), (std::vector<std::u16string>{u"Ann", u"Bob"}));
    EXPECT_EQ(players->GetList()->GetSelected(), 0);

    ClickCentre(players->GetButton(CUserManagerDialog::kNewPlayerButtonId));
    Settle();
    auto* create = Open<CCreateUserDialog>(CCreateUserDialog::kDialogId);
    ASSERT_NE(create, nullptr);
    Type(u"Bob");
    EXPECT_TRUE(create->GetOkButton()->IsDisabled());
    EXPECT_TRUE(create->IsNameTaken());
    testsupport::ReadBack taken = Frame();
    // Leaves "Bo", which nobody has. The next letters make "Boby", so a name that merely begins
    // with a taken one is accepted.
    Key(K_VK_BACK);
    EXPECT_FALSE(create->GetOkButton()->IsDisabled());
    EXPECT_FALSE(create->IsNameTaken());
    Type(u"by");
    EXPECT_EQ(create->GetNameBox()->GetText(), u"Boby");
    ClickCentre(create->GetOkButton());

    // Checked before Settle: the player is stored, made current and listed by the click itself,
    // not at the end of the fade-out.
    EXPECT_EQ(Profiles().GetUserCount(), 3);
    EXPECT_EQ(Profiles().GetCurrentUserName(), u"Boby");
    EXPECT_EQ(Lines(players), (std::vector<std::u16string>{u"Ann", u"Bob", u"Boby"}));
    EXPECT_EQ(players->GetList()->GetSelected(), 2);
    Settle();
    EXPECT_EQ(Open<CCreateUserDialog>(CCreateUserDialog::kDialogId), nullptr);

    // Select another line and close with Select.
    ClickLine(players, 0);
    EXPECT_EQ(players->GetList()->GetSelected(), 0);
    ClickLine(players, 1);
    Click(Manager().GetLastMouseX(), Manager().GetLastMouseY(), 2);
    EXPECT_EQ(players->GetList()->GetSelected(), 1) << "a double click changes nothing";
    Screenshot("kaldoran_dialog_players.png");
    ClickCentre(players->GetButton(CUserManagerDialog::kSelectButtonId));
    EXPECT_EQ(Profiles().GetCurrentUserName(), u"Bob");
    Settle();
    EXPECT_EQ(Open<CUserManagerDialog>(CUserManagerDialog::kDialogId), nullptr);
}

TEST_F(PlayerDialogsTest, DeletingAPlayerAsksFirstAndRefillsTheList) {
    Start({u"Ann", u"Bob"});
    CUserManagerDialog* players = OpenPlayerManager();
    ASSERT_NE(players, nullptr);
    ClickLine(players, 1);
    ClickCentre(players->GetButton(CUserManagerDialog::kDeleteButtonId));
    Settle();
    auto* confirm = Open<CDeleteUserDialog>(CDeleteUserDialog::kDialogId);
    ASSERT_NE(confirm, nullptr);
    // Centred on the 768 pixel high screen and then moved down by 125. A dialog 200 high would
    // start at 384 - 100 + 125 = 409.
    EXPECT_EQ(confirm->Y(), 768 / 2 - confirm->Height() / 2 + 125);
    Screenshot("kaldoran_dialog_delete_player.png");
    testsupport::ReadBack frame = Frame();
    EXPECT_GT(dialogtest::WhitePixels(frame, confirm->X() + 20, confirm->Y() + 51,
                                      confirm->X() + confirm->Width() - 20, confirm->Y() + 140),
              100)
        << "the question";

    ClickCentre(confirm->GetNoButton());
    // No leaves both players in place. The dialog must then be gone before Delete is clicked a
    // second time.
    EXPECT_EQ(Profiles().GetUserCount(), 2);
    Settle();
    EXPECT_EQ(Open<CDeleteUserDialog>(CDeleteUserDialog::kDialogId), nullptr);

    ClickCentre(players->GetButton(CUserManagerDialog::kDeleteButtonId));
    Settle();
    confirm = Open<CDeleteUserDialog>(CDeleteUserDialog::kDialogId);
    ASSERT_NE(confirm, nullptr);
    ClickCentre(confirm->GetYesButton());
    EXPECT_FALSE(Profiles().UserExists(u"Bob"));
    // The list of the manager underneath is refilled by the Yes click, before the confirmation has
    // faded out.
    EXPECT_EQ(Lines(players), (std::vector<std::u16string>{u"Ann"}));
    Settle();

    // The current player gone, nothing is selected and Delete opens nothing.
    ClickLine(players, 0);
    ClickCentre(players->GetButton(CUserManagerDialog::kDeleteButtonId));
    Settle();
    ClickCentre(Open<CDeleteUserDialog>(CDeleteUserDialog::kDialogId)->GetYesButton());
    Settle();
    EXPECT_EQ(Profiles().GetUserCount(), 0);
    EXPECT_TRUE(Lines(players).empty());
    ClickCentre(players->GetButton(CUserManagerDialog::kDeleteButtonId));
    Settle();
    EXPECT_EQ(Open<CDeleteUserDialog>(CDeleteUserDialog::kDialogId), nullptr);
}

TEST_F(PlayerDialogsTest, TheListOpensWithTheCurrentPlayerSelectedAndScrolledIntoView) {
    struct Case {
        int current;
        int scroll;
    };
    // Twenty players, made in reverse order; the list sorts them.
    std::vector<std::u16string> names;
    for (int i = 19; i >= 0; --i)
        names.push_back(std::u16string(u"P") + static_cast<char16_t>(u'A' + i));
    for (const Case& c : {Case{7, 3}, Case{2, 0}, Case{4, 0}, Case{12, 8}}) {
        Start(names);
        Profiles().SelectUser(names[static_cast<size_t>(19 - c.current)]);
        app->ShowUserManagerDialog();
        auto* players = Open<CUserManagerDialog>(CUserManagerDialog::kDialogId);
        ASSERT_NE(players, nullptr);
        EXPECT_EQ(players->GetList()->GetSelected(), c.current);
        EXPECT_EQ(players->GetList()->GetLine(c.current), names[static_cast<size_t>(19 - c.current)]);
        EXPECT_EQ(players->GetScrollbar()->GetValue(), c.scroll) << "current at " << c.current;
        Stop();
    }
}

TEST_F(PlayerDialogsTest, DuringTheFadeTheButtonsTakeNoClicks) {
    Start({u"Ann", u"Bob"});
    app->ShowUserManagerDialog();
    auto* players = Open<CUserManagerDialog>(CUserManagerDialog::kDialogId);
    // Ten updates leave the dialog in its fade-in: it can already be found, but it must not react
    // yet.
    Steps(10);
    ClickCentre(players->GetButton(CUserManagerDialog::kNewPlayerButtonId));
    EXPECT_EQ(Open<CCreateUserDialog>(CCreateUserDialog::kDialogId), nullptr);
    EXPECT_FALSE(players->GetList()->IsMouseVisible());
    Settle();
    EXPECT_TRUE(players->GetList()->IsMouseVisible());
    ClickCentre(players->GetButton(CUserManagerDialog::kNewPlayerButtonId));
    EXPECT_NE(Open<CCreateUserDialog>(CCreateUserDialog::kDialogId), nullptr);
}

TEST_F(PlayerDialogsTest, TheDifficultyChosenBeforeTheFirstGameIsStoredOnThePlayer) {
    struct Case {
        int button;
        const char* stored;
    };
    for (const Case& c : {Case{CSelectDifficultyDialog::kCasualButtonId, "casual"},
                          Case{CSelectDifficultyDialog::kAdvancedButtonId, "advanced"}}) {
        // Each round starts the game anew with a player who has no difficulty, since Play would
        // not ask again once one is stored.
        Start({u"Ann"});
        ClickCentre(Menu()->GetButton(Ember::CMainMenu::kPlayButtonId));
        auto* difficulty = Open<CSelectDifficultyDialog>(CSelectDifficultyDialog::kDialogId);
        ASSERT_NE(difficulty, nullptr) << "Play asks first";
        Settle();
        Ember::CMyButton* button = c.button == CSelectDifficultyDialog::kCasualButtonId
                                       ? difficulty->GetCasualButton()
                                       : difficulty->GetAdvancedButton();
        EXPECT_EQ(button->Y() - difficulty->Y(),
                  c.button == CSelectDifficultyDialog::kCasualButtonId ? 100 : 280);
        if (c.button == CSelectDifficultyDialog::kCasualButtonId) {
            // The label's height is known only after a drawing, so a frame is drawn before it is
            // read.
            Frame();
            EXPECT_GT(difficulty->GetCasualLabelHeight(), 0) << "measured by the first drawing";
            MoveTo(button->X() + 5, button->Y() + 5);
            Screenshot("kaldoran_dialog_difficulty.png");
            testsupport::ReadBack frame = Frame();
            EXPECT_GT(dialogtest::WhitePixels(frame, difficulty->X() + 30, difficulty->Y() + 50,
                                              difficulty->X() + difficulty->Width() - 30,
                                              difficulty->Y() + 90),
                      100)
                << "the title";
        }
        ClickCentre(button);
        EXPECT_EQ(Profiles().GetCurrentUser()->GetDifficulty(), c.stored) << "stored before the fade-out";
        Settle();
        EXPECT_EQ(Open<CSelectDifficultyDialog>(CSelectDifficultyDialog::kDialogId), nullptr);
        Stop();
    }
}

TEST_F(PlayerDialogsTest, WithoutACurrentPlayerTheDifficultyChoiceOnlyClosesTheDialog) {
    // Not over the menu, which would ask for a player.
    Start({}, Ember::CGameApp::kSplashScreensLevel);
    app->ShowSelectDifficultyDialog();
    auto* difficulty = Open<CSelectDifficultyDialog>(CSelectDifficultyDialog::kDialogId);
    ASSERT_NE(difficulty, nullptr);
    Settle();
    ClickCentre(difficulty->GetAdvancedButton());
    // Without a player there is nowhere to store the choice, yet the click must still start the
    // fade-out. It is checked before Settle, while the dialog still exists.
    EXPECT_TRUE(difficulty->GetFade().closing);
    EXPECT_EQ(Profiles().GetUserCount(), 0);
}

} // namespace player_dialogs_test
