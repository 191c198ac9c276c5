// The more-games screen on the main menu of the demo with the screen switched on: its objects
// drawn in place, hover, clicks that open a link file's page through the system shell, links
// refused for a bad name, a bad address or a file that is no plain file of the game's folder,
// and its closing by the back button or a press on the menu.
#include "scenes/shell/MoreGamesDialog.h"
#include "game/MyButton.h"
#include "game/OptionsDialog.h"
#include "scene/board/DrawableObject.h"
#include "scenes/shell/MainMenu.h"
#include "tests/scene/DialogTestSupport.h"

#include <fstream>
#include <functional>

namespace more_games_dialog_test {

using Ember::CMoreGamesDialog;

// Binary mode keeps line ends as they are, so a file that is read and written back changes only
// where the test changed it. A file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the caller goes on. An existing file is replaced whole, a missing one created.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Changes the first match only. The ASSERT leaves just this helper, not the calling test, but it
// marks the test as failed, so a reworded data file cannot pass unnoticed.
void ReplaceIn(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = ReadText(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    WriteText(path, text.replace(at, from.size(), to));
}

class MoreGamesDialogTest : public dialogtest::DialogTest {
protected:
    // Runs before the test body, and each test calls Start itself, so the changed setting is on
    // disk by the time the game starts.
    void SetUp() override {
        // The shipped settings leave the screen off.
        ReplaceIn(root.path() + "/data/game_settings.xml", "have_more_games=\"0\"", "have_more_games=\"1\"");
    }
    // Null when the current board is not the main menu.
    Ember::CMainMenu* Menu() { return dynamic_cast<Ember::CMainMenu*>(app->GetCurrentBoard()); }
    // Goes the player's way, through the menu's button, and lets the opening finish before looking
    // the dialog up. The result is null if the button or the dialog is not there, so callers
    // ASSERT on it first.
    CMoreGamesDialog* OpenFromMenu() {
        Ember::CMyButton* button = Menu()->GetButton(Ember::CMainMenu::kMoreGamesButtonId);
        EXPECT_NE(button, nullptr);
        if (button == nullptr) return nullptr;
        Steps(100);
        ClickCentre(button);
        Settle();
        return Open<CMoreGamesDialog>(CMoreGamesDialog::kDialogId);
    }
    // The dialog keeps ownership. An unknown name gives null, which a comparison with ObjectAt
    // would match on an empty spot.
    Ember::CDrawableObject* Object(CMoreGamesDialog* dialog, const std::string& name) {
        for (const auto& object : dialog->GetObjects())
            if (object->GetName() == name) return object.get();
        return nullptr;
    }
    // A click in screen coordinates on the point of the dialog.
    void ClickIn(CMoreGamesDialog* dialog, int x, int y, int clickCount = 1) {
        // With the dialog at (162, 128), the point (190, 210) in it becomes (352, 338) on the
        // screen.
        Click(dialog->X() + x, dialog->Y() + y, clickCount);
    }
};

TEST_F(MoreGamesDialogTest, AClickOnAGameOpensItsLinkOnce) {
    Start();
    CMoreGamesDialog* games = OpenFromMenu();
    ASSERT_NE(games, nullptr);
    EXPECT_FALSE(games->IsModal());
    EXPECT_EQ(games->Width(), 700);
    // The dialog is 700 by 500 with its centre at (512, 378), which puts its corner at (162, 128).
    EXPECT_EQ(games->X(), 512 - 350);
    EXPECT_EQ(games->Y(), 378 - 250);
    ASSERT_EQ(games->GetObjects().size(), 3u);
    EXPECT_EQ(games->GetBackButton()->Y(), games->Y() + 500 - 65);

    MoveTo(games->X() + 500, games->Y() + 200);
    ASSERT_NE(games->GetHoveredObject(), nullptr);
    EXPECT_EQ(games->GetHoveredObject()->GetName(), "game_2");
    Steps(1);
    Screenshot("kaldoran_dialog_more_games.png");
    testsupport::ReadBack frame = Frame();
    EXPECT_NE(frame.At(games->X() + 190, games->Y() + 210), frame.At(games->X() + 30, games->Y() + 210))
        << "the first game's picture on the background";
    EXPECT_GT(dialogtest::WhitePixels(frame, games->GetBackButton()->X(), games->GetBackButton()->Y(),
                                      games->GetBackButton()->X() + 140, games->GetBackButton()->Y() + 30),
              10)
        << "the back button's label";

    struct Case {
        int clickCount;
        // The running total after the click, not the number opened by it: the right click leaves
        // the total at 1, and the double click adds a single page to make 2.
        size_t opened;
    };
    // A left click, a right click, a double click.
    for (const Case& c : {Case{1, 1}, Case{-1, 1}, Case{2, 2}}) {
        ClickIn(games, 190, 210, c.clickCount);
        EXPECT_EQ(shell.opened.size(), c.opened) << c.clickCount;
    }
    EXPECT_EQ(shell.opened.back(), "https://www.example.com/game_1");
    ClickIn(games, 30, 30);
    EXPECT_EQ(shell.opened.size(), 2u) << "the background opens nothing";

    ClickCentre(games->GetBackButton());
    // The dialog is inactive at once but goes away only after its fade, so Settle has to run
    // before the lookup can give null.
    EXPECT_FALSE(games->IsActive());
    Settle();
    EXPECT_EQ(Open<CMoreGamesDialog>(CMoreGamesDialog::kDialogId), nullptr);
}

TEST_F(MoreGamesDialogTest, LinksAreOpenedOnlyFromPlainFilesOfTheGamesFolderNamedByTheRules) {
    // A third game over the first, later in the file, in the same layer, whose name breaks the rules.
    std::filesystem::copy_file(root.path() + "/images/interface/more_games/game_1.png",
                               root.path() + "/images/interface/more_games/Game-3.png");
    // The link file exists and holds a good address, so only the object's name can be the cause of
    // the refusal. The object takes that name from its image file, in lower case: Game-3.png gives
    // game-3.
    WriteText(root.path() + "/game-3.url", "[InternetShortcut]\nURL=https://www.example.com/game_3\n");
    ReplaceIn(root.path() + "/data/levels/more_games/more_games_objects.xml", "</objects>",
              "<Object image=\"images/interface/more_games/Game-3.png\" pos=\"160 210\" render_queue=\"1\" />"
              "</objects>");
    Start();
    CMoreGamesDialog* games = OpenFromMenu();
    ASSERT_NE(games, nullptr);
    // This point lies on both pictures. The next one, (100, 150), is on the first game but left of
    // and above the added one, and -1 is off the dialog.
    EXPECT_EQ(games->ObjectAt(200, 250), Object(games, "game-3")) << "the later of one layer";
    EXPECT_EQ(games->ObjectAt(100, 150), Object(games, "game_1"));
    EXPECT_EQ(games->ObjectAt(-1, 150), nullptr);
    ClickIn(games, 200, 250);
    EXPECT_TRUE(shell.opened.empty()) << "a name outside a-z, 0-9 and _";

    const std::string link = root.path() + "/game_2.url";
    // Outside the game's folder but with a good https address, so the symbolic link is refused for
    // what it is and not for what it points to.
    const std::string elsewhere = home.path() + "/elsewhere.url";
    WriteText(elsewhere, "URL=https://www.example.com/elsewhere\n");
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* opened;
    };
    // The cases run in order on one open dialog, so the link file has to be read at each click and
    // not when the dialog opens. Only the first uses the shipped file; the others start with no
    // file there. The http case also shows that the section header is not needed.
    const Case cases[] = {
        {"the shipped link", [] {}, "https://www.example.com/game_2"},
        {"no link file", [&] { std::filesystem::remove(link); }, nullptr},
        {"a file address", [&] { WriteText(link, "[InternetShortcut]\nURL=file:///etc/passwd\n"); }, nullptr},
        {"a command", [&] { WriteText(link, "URL=javascript:alert(1)\n"); }, nullptr},
        {"a symbolic link", [&] { std::filesystem::create_symlink(elsewhere, link); }, nullptr},
        {"a folder", [&] { std::filesystem::create_directory(link); }, nullptr},
        {"an http link", [&] { WriteText(link, "URL=http://www.example.com/two\n"); },
         "http://www.example.com/two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        shell.opened.clear();
        ClickIn(games, 500, 200);
        if (c.opened == nullptr)
            EXPECT_TRUE(shell.opened.empty());
        else
            EXPECT_EQ(shell.opened, std::vector<std::string>{c.opened});
        // Clears the name for the next case, since creating the symbolic link would throw if
        // something were still there. It takes files and folders alike, accepts a missing path,
        // and removes a symbolic link without touching its target.
        std::filesystem::remove_all(link);
    }
}

TEST_F(MoreGamesDialogTest, WithTheOptionsOpenTheGamesAreNeitherLitNorClickable) {
    Start();
    CMoreGamesDialog* games = OpenFromMenu();
    ASSERT_NE(games, nullptr);
    app->ShowOptionsDialog(false);
    ASSERT_NE(Open<COptionsDialog>(COptionsDialog::kDialogId), nullptr);
    // Called on the dialog itself, in its own coordinates, so the result rests on the dialog's own
    // check and not on how the window routes the mouse. The point is on the first game, where a
    // click otherwise opens a page.
    games->MouseMove(190, 210);
    EXPECT_EQ(games->GetHoveredObject(), nullptr);
    games->MouseDown(190, 210, 1);
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(MoreGamesDialogTest, APressOnTheMenuOutsideClosesTheScreenOnce) {
    Start();
    CMoreGamesDialog* games = OpenFromMenu();
    ASSERT_NE(games, nullptr);
    // The point is left of and above the dialog, whose corner is at (162, 128). The dialog is not
    // modal, so the press can reach the menu.
    Click(5, 5);
    EXPECT_FALSE(games->IsActive());
    Steps(20);
    // After 20 steps the fade is under way. A close that started over would set its time back and
    // fail the check below.
    games->Close(0.0f);
    EXPECT_GT(games->GetFadeTime(), 0.1f) << "a second close changes nothing";
    Settle();
    EXPECT_EQ(Open<CMoreGamesDialog>(CMoreGamesDialog::kDialogId), nullptr);
    // Once the dialog is gone the keyboard focus has to be back on the board, or the menu would
    // stay without it.
    EXPECT_EQ(Manager().GetFocusWidget(), dynamic_cast<Ember::Widget*>(app->GetCurrentBoard()));
}

// A delay of 0.2 is 20 steps of 0.01. The checks sit at 19 and 21 steps, so float rounding at the
// exact step does not matter.
TEST_F(MoreGamesDialogTest, ADelayedCloseHappensWhenItRunsOut) {
    Start();
    CMoreGamesDialog* games = OpenFromMenu();
    ASSERT_NE(games, nullptr);
    games->Close(0.2f);
    Steps(19);
    EXPECT_TRUE(games->IsActive());
    Steps(2);
    EXPECT_FALSE(games->IsActive());
}

} // namespace more_games_dialog_test
