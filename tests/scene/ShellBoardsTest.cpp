// The shell's boards: the splash screens' fades and their skip by a click, the main menu's buttons
// and what each does, the load screens' bars and the episode load screen's preloading, on the
// recording shell and host of the board tests, with the frame time as the clock.
#include "scenes/shell/ShellBoards.h"
#include "framework/EmberAppBase.h"
#include "framework/Log.h"
#include "framework/PathUtil.h"
#include "game/GameGlobals.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/ShellDialogs.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "kit/KInputEvent.h"
#include "kit/KWindow.h"
#include "scene/animation/AnimationCache.h"
#include "scene/board/ObjectList.h"
#include "scenes/shell/BoardCursorShell.h"
#include "scenes/shell/EpisodeLoadScreen.h"
#include "scenes/shell/LoadScreen.h"
#include "scenes/shell/MainMenu.h"
#include "scenes/shell/SplashSceensBoard.h"
#include "tests/scene/BoardTestSupport.h"
#include "tests/support/ReadBack.h"
#include "tests/support/RecordingFont.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shell_boards_test {

using namespace scenetest;

// The line that the recording shell logs when the main menu is asked for. The tests compare whole
// lines, so it must match to the letter.
const std::string kMainMenu = "shell change level data/levels/main_menu/mainmenu.xml";

// Stands in for the game's shell: some calls become log lines, others answer from public fields
// that a test sets. One player is the default, so that the menu does not ask for a new one unless
// a test wants it.
class ShellTestShell : public RecordingShell {
public:
    using RecordingShell::RecordingShell;
    // Logs the alpha on the scale of 0 to 255, which the splash test compares with the cover times
    // 255.
    void DrawScreenFaderWithAlpha(Ember::Graphics& g, float alpha) override {
        log.push_back("black " + Num(alpha));
    }
    int GetPlayerCount() override { return players; }
    void Shutdown() override { log.push_back("shutdown"); }
    void ShowOptionsDialog(bool overBoard) override {
        log.push_back(std::string("options") + (overBoard ? " over a board" : ""));
    }
    int CountCachedImages() override { return cachedImages; }
    // Hands out a pointer to a member, so the font lives as long as this shell. Any other
    // descriptor gets null.
    Ember::Font* GetFont(const std::string& descriptorPath) override {
        return descriptorPath == "fonts/simplefont.txt" ? &simpleFont : nullptr;
    }
    testsupport::RecordingFont simpleFont;
    int players = 1;
    int cachedImages = 0;
};

// Logs the requests and opens or closes nothing. A test that needs a dialog to count as open says
// so itself with OpenDialog and takes it back with CloseDialog.
class RecordingDialogs : public Ember::ShellDialogs {
public:
    explicit RecordingDialogs(Log& log) : log(log) {}
    void OpenDialog(int id) override { log.push_back("open dialog " + std::to_string(id)); }
    void CloseDialogNow(int id) override { log.push_back("close dialog " + std::to_string(id)); }
    // A reference to the fixture's log, so dialog requests and shell calls stand in one list in
    // the order in which they came.
    Log& log;
};

class ShellBoardsTest : public BoardTest {
protected:
    // Puts the recorders in place of the global shell and dialogs. Both take the log of the base
    // class, which is built before them.
    ShellBoardsTest() : menuShell(log), dialogs(log) {
        Ember::SetBoardShell(&menuShell);
        Ember::SetShellDialogs(&dialogs);
        savedFrameTime = Ember::gFrameTime;
        // One update lasts a hundredth of a second, so 100 updates make one second. The step
        // counts in the tests below rest on this.
        Ember::gFrameTime = 0.01f;
        Ember::gGameSettings.have_more_games = false;
    }
    // Takes the dialogs out of the global before the member they point to is destroyed, and puts
    // back the frame time and startup data so that the next test starts from the usual state.
    ~ShellBoardsTest() override {
        Ember::SetShellDialogs(nullptr);
        Ember::gFrameTime = savedFrameTime;
        Ember::ResetStartupData();
        Ember::gCurrentEpisode.clear();
    }
    // The number of the update (from 1) that first logs the line; 0 when none does in `limit`.
    template <class Board> int UpdatesUntil(Board& board, const std::string& line, int limit) {
        for (int i = 1; i <= limit; ++i) {
            // Only lines added by this update are searched, so the same line from an earlier
            // update does not count as a hit.
            const size_t before = log.size();
            board.Update();
            if (std::find(log.begin() + static_cast<long>(before), log.end(), line) != log.end()) return i;
        }
        return 0;
    }
    // Searches the whole log since it was last cleared, unlike UpdatesUntil, which looks at new
    // lines only.
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // Must run before the splash board is built, since the board looks for its logos in its
    // constructor.
    void AddLogos(std::initializer_list<int> numbers) {
        for (int n : numbers)
            host.images["logos/logo_" + std::to_string(n)] = SolidImage(4, 4);
    }

    ShellTestShell menuShell;
    RecordingDialogs dialogs;
    float savedFrameTime = 0.01f;
    Ember::Graphics g;
};

// ---- The splash screens

TEST_F(ShellBoardsTest, SplashLogosFadeInHoldFadeOutAndEndAtTheMainMenu) {
    AddLogos({1, 2, 4});
    Ember::CSplashSceensBoard splash("data/levels/splash_screens/splash_screens.xml");
    EXPECT_EQ(splash.GetCurrentLogo(), host.images["logos/logo_1"].get());
    EXPECT_EQ(splash.GetBoardType(), 28);
    EXPECT_TRUE(std::count(host.requested.begin(), host.requested.end(), "logos/logo_3") == 1);
    EXPECT_TRUE(std::count(host.requested.begin(), host.requested.end(), "logos/logo_4") == 0)
        << "the first missing number ends the search";

    // 100 steps up out of black, 2.5 s held, 100 steps back into black.
    int steps = 0;
    // Counts the updates until the board moves on from logo 1. The limit of 1000 ends the loop if
    // it never does.
    for (; steps < 1000 && splash.GetCurrentLogo() == host.images["logos/logo_1"].get(); ++steps)
        splash.Update();
    // At 0.01 s an update the fades take 100 updates each and the hold of 2.5 s takes 250,
    // together 450. The tolerance of 3 covers rounding in the added times and the updates at the
    // phase changes.
    EXPECT_NEAR(steps, 100 + 250 + 100, 3);
    EXPECT_EQ(splash.GetCurrentLogo(), host.images["logos/logo_2"].get()) << "logo 4 is never seen";
    EXPECT_FALSE(Logged(kMainMenu));
    // Logo 2 takes another 450 updates, and the menu is asked for when its fade-out ends.
    const int more = UpdatesUntil(splash, kMainMenu, 1000);
    EXPECT_NEAR(more, 450, 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), kMainMenu), 1);
}

TEST_F(ShellBoardsTest, AClickEndsTheHoldOnceTheLogoIsFullyVisible) {
    AddLogos({1, 2});
    struct Case {
        int clickAt; // update after which the click comes
        int nextLogoAt;
    };
    // A click during the fade-in is remembered; one during the hold ends it at once.
    for (const Case& c : {Case{30, 201}, Case{150, 251}, Case{0, 451}}) {
        Ember::CSplashSceensBoard splash("data/levels/splash_screens/splash_screens.xml");
        int steps = 0;
        while (steps < 1000 && splash.GetCurrentLogo() == host.images["logos/logo_1"].get()) {
            splash.Update();
            if (++steps == c.clickAt) splash.MouseDown(10, 10, 1);
        }
        EXPECT_NEAR(steps, c.nextLogoAt, 2) << "click after " << c.clickAt;
    }
}

TEST_F(ShellBoardsTest, TheSplashWaitsWhileTheWindowIsInTheBackgroundOrTheFaderRuns) {
    AddLogos({1});
    Ember::CSplashSceensBoard splash("data/levels/splash_screens/splash_screens.xml");
    menuShell.focus = false;
    Update(splash, 50);
    // A cover of 1 is full black: the 50 updates in the background have not moved the fade at all.
    EXPECT_FLOAT_EQ(splash.GetCover(), 1.0f);
    menuShell.focus = true;
    menuShell.faderIdle = false;
    Update(splash, 50);
    EXPECT_FLOAT_EQ(splash.GetCover(), 1.0f);
    menuShell.faderIdle = true;
    Update(splash, 50);
    // The waiting time is not made up for. Just the last 50 updates count, half of the 100 that
    // the fade-in takes.
    EXPECT_NEAR(splash.GetCover(), 0.5f, 0.01f);

    splash.Draw(g);
    // The black must be the last thing logged, because drawn before the logo it would not darken
    // it.
    EXPECT_EQ(log.back(), "black " + Num(splash.GetCover() * 255.0f)) << "the black goes over the logo";
}

TEST_F(ShellBoardsTest, WithoutLogosTheMainMenuIsAskedForAtTheFirstUpdateNotWhileBuilding) {
    Ember::CSplashSceensBoard splash("data/levels/splash_screens/splash_screens.xml");
    EXPECT_FALSE(Logged(kMainMenu)) << "the level change that builds the board still runs";
    EXPECT_EQ(splash.GetCurrentLogo(), nullptr);
    // Even in the background the request comes at the first update. The wait for focus holds back
    // the logos, not a board that has none.
    menuShell.focus = false;
    EXPECT_EQ(UpdatesUntil(splash, kMainMenu, 5), 1);
    Update(splash, 5);
    EXPECT_EQ(std::count(log.begin(), log.end(), kMainMenu), 1);
}

// ---- The main menu

class TestMenu : public Ember::CMainMenu {
public:
    using CBaseBoard::mMenuButton;
    using CBaseBoard::mPendingLevelPath;
    using CMainMenu::CMainMenu;
};

// Builds real main menus on the recording shell and host. The written level files let the menu
// accept its targets, and the button image of 260 by 60 gives the buttons their size. The current
// player starts without a difficulty or a saved level.
class MainMenuTest : public ShellBoardsTest {
protected:
    MainMenuTest() : profile(nullptr, u"anna") {
        WriteData("data/levels/main_menu/mainmenu.xml", "<level level_type='main_menu'/>");
        WriteData(TestMenu::kFirstStoryLevel, "<level level_type='cut_scene'/>");
        WriteData("data/levels/demo/yard.xml", "<level level_type='walking'/>");
        host.images["images/interface/main_menu/button"] = SolidImage(260, 60);
        menuShell.user = &profile;
    }
    ~MainMenuTest() override {
        // The manager holds a plain pointer to the menu, so it is taken out before the menu is
        // destroyed. A test that has already reset the menu leaves nothing to do here.
        if (menu) manager.RemoveWidget(menu.get());
    }
    // Each call builds a new menu and destroys the one before. A test that builds several
    // therefore removes the old one from the manager first, and the returned reference is good
    // until the next call or a reset.
    TestMenu& Menu() {
        menu = std::make_unique<TestMenu>("data/levels/main_menu/mainmenu.xml");
        menu->Resize(0, 0, 1024, 768);
        manager.AddWidget(menu.get());
        return *menu;
    }
    Ember::CUserProfile profile;
    std::unique_ptr<TestMenu> menu;
};

TEST_F(MainMenuTest, ButtonsTable) {
    struct Row {
        int id;
        std::u16string label;
        int y;
        int yWithMoreGames; // -1: not made
    };
    // Without the extra button the rows are 88 pixels apart. With it, buttons 1, 2 and 4 move up
    // by 88, for example 443 to 355, button 3 stays at 619, and button 5 takes the free row at
    // 531.
    const Row rows[] = {{1, u"text 1", 443, 355},
                        {2, u"text 4", 531, 443},
                        {3, u"text 2", 619, 619},
                        {4, u"text 3", 257, 169},
                        {5, u"text 5", -1, 531}};
    for (bool moreGames : {false, true}) {
        // Set before the menu is built, since the menu makes and places its buttons while it is
        // being set up.
        Ember::gGameSettings.have_more_games = moreGames;
        TestMenu& m = Menu();
        EXPECT_FALSE(m.mMenuButton->IsVisible()) << "the menu has no in-game menu button";
        for (const Row& row : rows) {
            const int y = moreGames ? row.yWithMoreGames : row.y;
            Ember::CMyButton* button = m.GetButton(row.id);
            if (y < 0) {
                EXPECT_EQ(button, nullptr);
                continue;
            }
            ASSERT_NE(button, nullptr) << row.id;
            EXPECT_EQ(button->GetRect(), (Ember::Rect{25, y, 260, 60}))
                << row.id << " more games " << moreGames;
            EXPECT_EQ(button->mLabel, row.label);
            EXPECT_TRUE(button->additiveLabel);
            EXPECT_TRUE(manager.HasWidget(button));
        }
        // Removing the menu must take its buttons out of the manager as well. The menu itself is
        // kept until the loop below has asked it for each button.
        manager.RemoveWidget(menu.get());
        for (const Row& row : rows) {
            if (m.GetButton(row.id) != nullptr) {
                EXPECT_FALSE(manager.HasWidget(m.GetButton(row.id)));
            }
        }
        menu.reset();
    }
}

TEST_F(MainMenuTest, EachButtonsEffect) {
    struct Case {
        int id;
        std::string difficulty;
        std::string activeLevel;
        bool player;
        std::string expected;
    };
    // Button 1 depends on the player: a saved level is entered, without one the first story level
    // is, without a difficulty the dialog comes first, and without a player nothing happens. The
    // other buttons have one effect each.
    const Case cases[] = {
        {1, "casual", "data/levels/demo/yard.xml", true, "change data/levels/demo/yard.xml"},
        {1, "advanced", "", true, std::string("change ") + TestMenu::kFirstStoryLevel},
        {1, "", "", true, "open dialog 9"},
        {1, "casual", "", false, "nothing"},
        {2, "", "", true, "options"},
        {3, "", "", true, "shutdown"},
        {4, "", "", true, "open dialog 3"},
        {5, "", "", true, "open dialog 10"},
    };
    for (const Case& c : cases) {
        // Button 5 exists only with this setting, so it is on for all the cases.
        Ember::gGameSettings.have_more_games = true;
        Ember::CUserProfile player(nullptr, u"bo");
        if (!c.difficulty.empty()) player.SetDifficulty(c.difficulty);
        player.SetActiveLevel(c.activeLevel);
        menuShell.user = c.player ? &player : nullptr;
        TestMenu& m = Menu();
        // Drops what building the menu has logged, so that the first line must be the click sound.
        log.clear();
        m.ButtonDepress(c.id);
        // A level change shows in the pending path and not in the log, so it is turned into text
        // here to be compared like the other effects. A matching log line replaces it, and the
        // last one wins.
        std::string seen = m.mPendingLevelPath.empty() ? "" : "change " + m.mPendingLevelPath;
        for (const std::string& line : log)
            if (line == "options" || line == "shutdown" || line.rfind("open dialog", 0) == 0) seen = line;
        EXPECT_EQ(seen.empty() ? "nothing" : seen, c.expected) << "button " << c.id;
        // The sound comes first for each button, even when the click has no further effect.
        EXPECT_EQ(log.front(), "sound sounds/game_sounds/button_click once 100");
        manager.RemoveWidget(menu.get());
        menu.reset();
    }
}

TEST_F(MainMenuTest, PlayStaysOnTheMenuWhenTheSavedLevelCannotBeEnteredAndKeepsIt) {
    // The three targets fail in different ways: gone.xml is never written, cut.xml breaks off
    // inside its tag, and text.xml is not XML at all.
    WriteData("data/levels/demo/cut.xml", "<level level_type='walking' backgro");
    WriteData("data/levels/demo/text.xml", "a level, it said");
    profile.SetDifficulty("casual");
    for (const std::string level :
         {"data/levels/demo/gone.xml", "data/levels/demo/cut.xml", "data/levels/demo/text.xml"}) {
        SCOPED_TRACE(level);
        profile.SetActiveLevel(level);
        TestMenu& m = Menu();
        // A new capture for each level, so the count below covers this round only.
        testsupport::LogCapture lines;
        m.ButtonDepress(TestMenu::kPlayButtonId);
        // A hundred further updates show that a refused change is not tried again, as the refusal
        // must be logged exactly once.
        Update(m, 100);
        EXPECT_TRUE(m.mPendingLevelPath.empty());
        EXPECT_EQ(profile.GetActiveLevel(), level);
        EXPECT_EQ(std::count_if(lines.lines().begin(), lines.lines().end(),
                                [&](const std::string& line) {
                                    return line.find("level change refused") != std::string::npos &&
                                           line.find(level) != std::string::npos;
                                }),
                  1);
        manager.RemoveWidget(menu.get());
        menu.reset();
    }
}

TEST_F(MainMenuTest, PlayWithoutADifficultyGoesOnByItselfOnceTheDialogIsClosed) {
    TestMenu& m = Menu();
    m.ButtonDepress(TestMenu::kPlayButtonId);
    // The recorder has only logged the request, so the dialog is marked as open by hand. The menu
    // then waits for it to close.
    OpenDialog(Ember::ShellDialogs::kSelectDifficultyDialog);
    Update(m, 5);
    EXPECT_TRUE(m.mPendingLevelPath.empty()) << "nothing while the dialog is open";
    // The choice is stored while the dialog is still open, as in the game. The menu must not go on
    // until the dialog is closed as well.
    profile.SetDifficulty("casual");
    CloseDialog(Ember::ShellDialogs::kSelectDifficultyDialog);
    // The Play click is remembered, so one update after the closing starts the level without a
    // second click.
    Update(m);
    EXPECT_EQ(m.mPendingLevelPath, TestMenu::kFirstStoryLevel);
    EXPECT_EQ(std::count(log.begin(), log.end(), "sound sounds/game_sounds/button_click once 100"), 1)
        << "no second click sound";
}

TEST_F(MainMenuTest, WithoutPlayersTheNewPlayerDialogOpensAgainUntilOneExists) {
    menuShell.players = 0;
    TestMenu& m = Menu();
    EXPECT_EQ(UpdatesUntil(m, "open dialog 5", 3), 1);
    // The request alone does not open the dialog here, so the menu still finds it closed and asks
    // again at its next update.
    EXPECT_EQ(UpdatesUntil(m, "open dialog 5", 3), 1) << "on every update while it is not open";
    OpenDialog(Ember::ShellDialogs::kCreateUserDialog);
    // Zero means that none of the three updates asked, because the dialog now counts as open.
    EXPECT_EQ(UpdatesUntil(m, "open dialog 5", 3), 0);
    CloseDialog(Ember::ShellDialogs::kCreateUserDialog);
    menuShell.focus = false;
    EXPECT_EQ(UpdatesUntil(m, "open dialog 5", 3), 0) << "not while the window is in the background";
    menuShell.focus = true;
    menuShell.players = 1;
    EXPECT_EQ(UpdatesUntil(m, "open dialog 5", 3), 0);
}

TEST_F(MainMenuTest, ButtonsFadeOutAfterTenIdleSecondsAndComeBackOnMouseMovement) {
    TestMenu& m = Menu();
    Ember::CMyButton* play = m.GetButton(TestMenu::kPlayButtonId);
    // 990 updates are 9.9 s, just short of the ten idle seconds.
    Update(m, 990);
    EXPECT_FLOAT_EQ(play->alphaMultiplier, 1.0f);
    EXPECT_TRUE(m.IsUserActive());
    // Now 10.5 s have passed, half a second into a fade that takes one second, so the alpha is
    // near 0.5.
    Update(m, 60);
    EXPECT_FALSE(m.IsUserActive());
    EXPECT_NEAR(play->alphaMultiplier, 0.5f, 0.03f);
    EXPECT_FALSE(play->IsMouseVisible()) << "a half-faded button cannot be clicked";
    Update(m, 60);
    EXPECT_FLOAT_EQ(play->alphaMultiplier, 0.0f);
    m.MouseMove(5, 5);
    // Coming back is three times as fast as going: 20 updates bring the alpha from 0 to about 0.6.
    // The 14 that follow would make it 1.02, and it stops at 1.
    Update(m, 20);
    EXPECT_NEAR(play->alphaMultiplier, 0.6f, 0.04f);
    Update(m, 14);
    EXPECT_FLOAT_EQ(play->alphaMultiplier, 1.0f);
    EXPECT_TRUE(play->IsMouseVisible());

    // An open dialog keeps the menu awake.
    OpenDialog(Ember::ShellDialogs::kUserManagerDialog);
    // Twelve seconds would be enough to fade the buttons fully if the open dialog did not keep the
    // idle time from running.
    Update(m, 1200);
    EXPECT_FLOAT_EQ(play->alphaMultiplier, 1.0f);
    CloseDialog(Ember::ShellDialogs::kUserManagerDialog);
}

// The mouse's moves over a button go to the button, not to the board; a pointer that rests on a
// lit button is a player about to click it. Either way the buttons stay, and the one click a player
// then makes lands, through the widget manager as the program's events arrive.
TEST_F(MainMenuTest, APointerOnAButtonKeepsTheMenuAwakeAndItsFirstClickCounts) {
    struct Case {
        const char* name;
        int restSteps; // updates between the arrival on Play and the click
        bool moveOnTheButton;
    };
    const Case cases[] = {
        {"click at once", 1, false},
        {"rest twelve seconds", 1200, false},
        {"rest a minute", 6000, false},
        {"move about on the button for twelve seconds", 1200, true},
    };
    // With a difficulty and no saved level, Play leads straight to the first story level, so one
    // click is enough to see whether it counted.
    profile.SetDifficulty("casual");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMenu& m = Menu();
        Ember::CMyButton* play = m.GetButton(TestMenu::kPlayButtonId);
        const int x = play->GetRect().x + 10, y = play->GetRect().y + play->GetRect().height / 2;
        // Sent through the manager and not to the menu, because the manager decides which widget
        // the pointer is over.
        manager.HandleMouseMotion(x, y);
        ASSERT_TRUE(play->IsOver());
        for (int step = 0; step < c.restSteps; ++step) {
            // Moves once in 100 updates, a second apart and one pixel further each time. Twelve
            // moves reach x + 11, still well inside the button, which is 260 wide.
            if (c.moveOnTheButton && step % 100 == 0) manager.HandleMouseMotion(x + step / 100, y);
            Update(m);
        }
        EXPECT_FLOAT_EQ(play->alphaMultiplier, 1.0f) << "the lit button stays under the pointer";
        EXPECT_TRUE(play->IsMouseVisible());
        EXPECT_TRUE(m.IsUserActive()) << "the cursor stays too";
        manager.OnMouseDown(x, y, 1);
        manager.OnMouseUp(x, y, 1);
        EXPECT_EQ(m.mPendingLevelPath, TestMenu::kFirstStoryLevel) << "the first click on Play was lost";
        manager.RemoveWidget(menu.get());
        menu.reset();
    }
}

TEST_F(MainMenuTest, TheCursorFadesWithTheIdleMenu) {
    Ember::BoardCursorShell cursor;
    EXPECT_TRUE(cursor.IsMainMenuUserActive()) << "no board";
    TestMenu& m = Menu();
    // The cursor shell asks the host for the current board, so the menu has to be entered there.
    // It is taken out again at the end, before the fixture destroys the menu.
    host.board = &m;
    EXPECT_TRUE(cursor.IsMainMenuUserActive());
    // 10.1 s, just past the ten idle seconds, so the menu counts as idle although the buttons have
    // barely begun to fade.
    Update(m, 1010);
    EXPECT_FALSE(cursor.IsMainMenuUserActive());
    // A move with the button held down must wake the menu as a plain move does.
    m.MouseDrag(3, 3);
    EXPECT_TRUE(cursor.IsMainMenuUserActive());
    host.board = nullptr;
}

TEST_F(MainMenuTest, TheDataFolderShowsForTheCheatPlayerWhileF1IsHeld) {
    Ember::CUserProfile wizard(nullptr, u"wizards");
    struct Case {
        bool f1;
        Ember::CUserProfile* player;
        bool shown;
    };
    TestMenu& m = Menu();
    // The folder is drawn only when F1 is held and the player is the right one. The other rows
    // take away one condition each, and the last has no player at all, which the menu must bear.
    for (const Case& c : {Case{true, &wizard, true}, Case{false, &wizard, false}, Case{true, &profile, false},
                          Case{true, nullptr, false}}) {
        menuShell.user = c.player;
        // The key goes through the manager, so F1 stays down from one case to the next until a
        // case releases it.
        c.f1 ? manager.OnKeyDown(K_VK_F1) : manager.OnKeyUp(K_VK_F1);
        menuShell.simpleFont.drawn.clear();
        m.Draw(g);
        // An assertion and not an expectation, since the lines below read the first entry.
        ASSERT_EQ(menuShell.simpleFont.drawn.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(menuShell.simpleFont.drawn[0].text, Ember::GetAppDataFolder());
            EXPECT_EQ(menuShell.simpleFont.drawn[0].x, 15.0f);
            EXPECT_EQ(menuShell.simpleFont.drawn[0].y, 25.0f);
        }
    }
    manager.OnKeyUp(K_VK_F1);
}

TEST_F(MainMenuTest, AClickAnywhereClosesTheMoreGamesDialog) {
    TestMenu& m = Menu();
    // With the dialog not open, a click on the empty menu must not send a close request.
    m.MouseDown(500, 500, 1);
    EXPECT_FALSE(Logged("close dialog 10"));
    OpenDialog(Ember::ShellDialogs::kMoreGamesDialog);
    m.MouseDown(500, 500, 1);
    EXPECT_TRUE(Logged("close dialog 10"));
    CloseDialog(Ember::ShellDialogs::kMoreGamesDialog);
}

// ---- The load screens

TEST_F(ShellBoardsTest, TheLoadScreenBarFollowsTheCaches) {
    Ember::CLoadScreen screen("data/levels/load_screen/load_screen.xml");
    EXPECT_EQ(screen.GetBoardType(), 2);
    struct Case {
        int images;
        float fill;
    };
    for (const Case& c : {Case{0, 0.0f}, Case{10011 / 2, 0.5f}, Case{10011, 1.0f}, Case{20000, 1.0f}}) {
        // The bar counts a cached animation as 6 images. Animations left in the cache by other
        // tests are taken off here, so the sum is exactly c.images: with 2 in the cache and a sum
        // of 0, the image count is -12. The middle case is 5005 of 10011, close enough to one
        // half, and 20000 shows that the bar stops at full.
        menuShell.cachedImages = c.images - 6 * Ember::CAnimationCache::Instance()->GetCount();
        EXPECT_NEAR(Ember::CLoadScreen::Progress(), c.fill, 0.001f) << c.images;
    }
}

// Opens the pending level path to the tests, which read from it whether the target has been asked
// for.
class TestEpisodeScreen : public Ember::CEpisodeLoadScreen {
public:
    using CBaseBoard::mPendingLevelPath;
    using CEpisodeLoadScreen::CEpisodeLoadScreen;
};

// Sets up an episode with 25 images and 12 animation files and a target level with its object
// list. The animation files do not exist, so the tests follow the counting of files and not their
// contents.
class EpisodeLoadTest : public ShellBoardsTest {
protected:
    EpisodeLoadTest() {
        WriteData("data/levels/ep_3/camp/camp.xml", "<level level_type='walking'/>");
        WriteData("data/levels/ep_3/camp/camp_background.xml",
                  "<objects><Object image='images/camp' pos='1 2'/></objects>");
        Ember::gCurrentEpisode = "ep_3";
        for (int i = 0; i < 25; ++i)
            Ember::gEpisodeImageLists["ep_3"].insert("images/ep3/picture_" + std::to_string(100 + i));
        for (int i = 0; i < 12; ++i)
            Ember::gEpisodeAnimationFiles.push_back("data/animations/ep_3/missing_" + std::to_string(i) +
                                                    ".anm");
    }
    // Counts requests and not different images, so an image loaded twice would show as one too
    // many.
    int ImagesRequested() const {
        return static_cast<int>(
            std::count_if(host.requested.begin(), host.requested.end(),
                          [](const std::string& p) { return p.rfind("images/ep3/", 0) == 0; }));
    }
};

TEST_F(EpisodeLoadTest, TenFilesBetweenTwoDrawsImagesFirstThenAnimationsThenTheTarget) {
    // Emptied first, so that the entry found below can come only from building this screen.
    Ember::ObjectListCache().clear();
    TestEpisodeScreen screen("data/levels/episode_load_screen/episode_load_screen.xml");
    screen.SetTargetLevel("data/levels/ep_3/camp/camp.xml");
    EXPECT_TRUE(Ember::ObjectListCache().count("data/levels/ep_3/camp/camp_background.xml"))
        << "the episode's object lists are read as the screen is built";
    EXPECT_EQ(Ember::CEpisodeLoadScreen::GetEpisodeObjectLists("ep_1").size(), 19u);
    // The total is 25 images plus 12 / 6 = 2 for the animations, 27 in all. The count starts at 1,
    // so the bar is not quite empty before the first file.
    EXPECT_FLOAT_EQ(screen.Progress(), 1.0f / 27.0f) << "images count from 1; 12 animations weigh 2 images";

    struct Step {
        int images;
        size_t animationsLeft;
    };
    // Each row is the state after one batch of ten files. The third batch takes the last 5 images
    // and then 5 animations, which leaves 7, and the fourth finishes those.
    const Step steps[] = {{10, 12}, {20, 12}, {25, 7}, {25, 0}};
    for (const Step& s : steps) {
        EXPECT_TRUE(screen.mPendingLevelPath.empty());
        // Three updates without a drawing still load one batch only. The Draw below allows the
        // next one, so the bar is shown between the batches.
        Update(screen, 3);
        EXPECT_EQ(ImagesRequested(), s.images);
        EXPECT_EQ(Ember::gEpisodeAnimationFiles.size(), s.animationsLeft);
        EXPECT_EQ(menuShell.cursorKind, 2) << "the cursor is hidden while loading";
        screen.Draw(g);
    }
    // 25 images from 1 and 12 animations as 2: 28 of 27.
    EXPECT_FLOAT_EQ(screen.Progress(), 1.0f);
    EXPECT_EQ(screen.mPendingLevelPath, "data/levels/ep_3/camp/camp.xml") << "asked for with the last file";
}

TEST_F(EpisodeLoadTest, NothingLoadsWhileTheFaderRunsAndAnEpisodeWithoutAnImageListGoesOnAtOnce) {
    menuShell.faderIdle = false;
    {
        TestEpisodeScreen screen("data/levels/episode_load_screen/episode_load_screen.xml");
        Update(screen, 3);
        EXPECT_EQ(ImagesRequested(), 0);
        EXPECT_TRUE(screen.mPendingLevelPath.empty());
    }
    menuShell.faderIdle = true;
    // The animation files from the fixture are still listed at this point. Building the screen for
    // an episode without an image list must throw them away.
    Ember::gEpisodeImageLists.clear();
    TestEpisodeScreen screen("data/levels/episode_load_screen/episode_load_screen.xml");
    screen.SetTargetLevel("data/levels/ep_3/camp/camp.xml");
    EXPECT_TRUE(Ember::gEpisodeAnimationFiles.empty()) << "nothing of an episode without images is loaded";
    // No Draw is needed first: with nothing to load, the first update asks for the target.
    Update(screen);
    EXPECT_EQ(screen.mPendingLevelPath, "data/levels/ep_3/camp/camp.xml");
}

TEST_F(EpisodeLoadTest, WithoutAnEpisodeNothingIsPreloadedAndARefusedTargetIsAskedForOnce) {
    // The level picker can open the screen outside the episodes.
    Ember::gCurrentEpisode.clear();
    Ember::gEpisodeAnimationFiles.clear();
    // Real files are put into the animation folder, so a scan would fill the list and fail the
    // check below.
    WriteData("data/animations/ep_3/walk.anm", "");
    WriteData("data/animations/menu.anm", "");
    std::vector<std::string> lines;
    // Keeps the capture that was set before. The new one refers to the local vector, so the old
    // one has to be put back before this test ends.
    Ember::LogCapture previous =
        Ember::SetLogCapture([&](const std::string& line) { lines.push_back(line); });
    const struct {
        std::string target;
        std::string refusal;
    } cases[] = {
        {"", "ERROR : level change without a level path ignored"},
        {"data/levels/ep_3/nowhere.xml",
         "ERROR : level change refused, no level file: data/levels/ep_3/nowhere.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        lines.clear();
        TestEpisodeScreen screen("data/levels/episode_load_screen/episode_load_screen.xml");
        screen.SetTargetLevel(c.target);
        EXPECT_TRUE(Ember::gEpisodeAnimationFiles.empty()) << "no animation folder is scanned";
        // The screen is finished from the first update on, so a target asked for again at each
        // update would be refused up to 100 times instead of once.
        for (int i = 0; i < 100; ++i) {
            screen.Update();
            screen.Draw(g);
        }
        EXPECT_EQ(ImagesRequested(), 0);
        EXPECT_TRUE(screen.mPendingLevelPath.empty());
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.rfind(c.refusal, 0) == 0; }),
                  1);
    }
    Ember::SetLogCapture(std::move(previous));
}

TEST_F(EpisodeLoadTest, TheBarIsDrawnAtItsPlaceForTheProgress) {
    KWindow window;
    ASSERT_TRUE(window.createOffscreen(1024, 768));
    testsupport::ReadBack frame{window, 0xFF000000u};
    frame.Clear();
    // Each piece has its own colour, so the row read back below shows which piece was drawn at
    // each pixel.
    host.images["images/interface/load_screen/progress_left"] = SolidImage(4, 2, 0xFFFF0000u);
    host.images["images/interface/load_screen/progress_center"] = SolidImage(4, 2, 0xFF00FF00u);
    host.images["images/interface/load_screen/progress_right"] = SolidImage(4, 2, 0xFF0000FFu);
    Ember::gEpisodeAnimationFiles.clear();
    // Removes the first 15 of the 25 images. With no animations left either, the total is 10 and
    // the starting count of 1 fills a tenth of the bar.
    Ember::gEpisodeImageLists["ep_3"].erase(Ember::gEpisodeImageLists["ep_3"].begin(),
                                            std::next(Ember::gEpisodeImageLists["ep_3"].begin(), 15));
    TestEpisodeScreen screen("data/levels/episode_load_screen/episode_load_screen.xml");
    // 1 of 10: 38.4 pixels, so 7 middle pieces between the ends.
    screen.Draw(g);
    frame.Refresh();
    std::string row;
    for (int x = 318; x < 362; ++x)
        row += frame.At(x, 696) == 0xFFFF0000u   ? 'L'
               : frame.At(x, 696) == 0xFF00FF00u ? 'M'
               : frame.At(x, 696) == 0xFF0000FFu ? 'R'
                                                 : '.';
    // Three dark pixels after 318 put the bar's start at 321. The ends take 8 of the 38.4 pixels,
    // and the 30.4 between them hold 7 whole pieces of 4, so the bar is 4 + 28 + 4 = 36 wide.
    EXPECT_EQ(row, "...LLLLMMMMMMMMMMMMMMMMMMMMMMMMMMMMRRRR.....");
    // The pieces are 2 high, so the two rows hold 72 lit pixels across the whole width. More would
    // mean that something was drawn beside the bar.
    EXPECT_EQ(frame.Lit(0, 695, 1024, 697), 36 * 2);
    testsupport::SaveScreenshot(window, "kaldoran_episode_load_bar.png");
}

TEST_F(ShellBoardsTest, TheShellBoardsAreInTheLevelTypeTable) {
    // The boards are made through the level type table below, so they have to be registered in it
    // first.
    Ember::RegisterShellBoards();
    struct Case {
        int type;
        const char* path;
    };
    for (const Case& c : {Case{2, "data/levels/load_screen/load_screen.xml"},
                          Case{3, "data/levels/episode_load_screen/episode_load_screen.xml"},
                          Case{5, "data/levels/main_menu/mainmenu.xml"},
                          Case{28, "data/levels/splash_screens/splash_screens.xml"}}) {
        Ember::MadeBoard made = Ember::MakeBoard(c.type, c.path);
        ASSERT_NE(made.board, nullptr) << c.type;
        EXPECT_EQ(made.board->GetBoardType(), c.type);
        EXPECT_EQ(made.board->GetLevelPath(), c.path);
        // The caller owns what MakeBoard returns and frees it through the widget pointer. The
        // board pointer must not be used after this.
        delete made.widget;
    }
}

} // namespace shell_boards_test
