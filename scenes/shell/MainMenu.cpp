/*
 * Builds the main menu's buttons, fades them out while the player is idle and turns their presses
 * into level changes or dialogs. The menu owns the buttons and the widget manager only gets plain
 * pointers, so they are added and removed together with the board. Update drives the idle timer,
 * which mouse events reset, and it also finishes a Play press that had to wait for a difficulty to
 * be chosen.
 */
#include "scenes/shell/MainMenu.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/PathUtil.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/FontDrawing.h"
#include "game/GameUtil.h"
#include "game/MyButton.h"
#include "game/ShellDialogs.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "kit/KInputEvent.h"
#include "media/EmberImage.h"

namespace Ember {

namespace {

constexpr int kButtonX = 25;
// The buttons move up by this much to make room for More games.
constexpr int kMoreGamesShift = 88;
constexpr int kQuitY = 619;

struct MenuButtonRow {
    int id;
    int textId;
    int baseY;
};

// In the order they are built and added to the widget manager.
constexpr MenuButtonRow kRows[] = {
    {CMainMenu::kPlayButtonId, 1, 443},      {CMainMenu::kOptionsButtonId, 4, 531},
    {CMainMenu::kQuitButtonId, 2, 707},      {CMainMenu::kChangePlayerButtonId, 3, 257},
    {CMainMenu::kMoreGamesButtonId, 5, 619},
};

// The button may be null, as More games is when it is switched off, or may no longer be in the
// manager; both cases are passed over.
void RemoveButton(WidgetManager* manager, CMyButton* button) {
    if (manager != nullptr && button != nullptr && manager->HasWidget(button)) manager->RemoveWidget(button);
}

} // namespace

CMainMenu::CMainMenu(const std::string& levelPath) : CBaseBoard(levelPath) {
    LoadLevelBackground();
}

CMainMenu::~CMainMenu() = default;

// Gives null for an unknown id, and also for a button that has not been built.
CMyButton* CMainMenu::GetButton(int id) const {
    switch (id) {
    case kPlayButtonId:
        return mPlayButton.get();
    case kOptionsButtonId:
        return mOptionsButton.get();
    case kQuitButtonId:
        return mQuitButton.get();
    case kChangePlayerButtonId:
        return mChangePlayerButton.get();
    case kMoreGamesButtonId:
        return mMoreGamesButton.get();
    default:
        return nullptr;
    }
}

// The same picture serves all three states, so hovering shows only in the label, which goes from
// white to grey. A missing picture gives a button of size 0, which leaves nothing to click.
std::unique_ptr<CMyButton> CMainMenu::MakeMenuButton(int id, int textId, int y) {
    auto button = std::make_unique<CMyButton>(id, this);
    EmberImage* image = GetWorldHost().GetImage("images/interface/main_menu/button", true, true);
    button->mButtonImage = image;
    button->mOverImage = image;
    button->mDownImage = image;
    button->Resize(kButtonX, y, image != nullptr ? image->GetWidth() : 0,
                   image != nullptr ? image->GetHeight() : 0);
    button->mLabel = GetWorldHost().GetText(textId);
    button->SetFont(GetBoardShell().GetFont("fonts/mainmenufont.txt"));
    button->SetColor(ButtonWidget::kColorLabel, Color(255, 255, 255));
    button->SetColor(ButtonWidget::kColorLabelOver, Color(180, 180, 180));
    button->additiveLabel = true;
    return button;
}

// With More games the rows move up by 88: Change player 169, Play 355, Options 443, More games 531
// and Quit 619. Without it they keep their base positions, except that Quit takes 619 instead of
// 707, so Quit ends up at the same height in both layouts.
void CMainMenu::AddedToManager(WidgetManager* manager) {
    CBaseBoard::AddedToManager(manager);
    const bool moreGames = gGameSettings.have_more_games;
    for (const MenuButtonRow& row : kRows) {
        if (row.id == kMoreGamesButtonId && !moreGames) continue;
        int y = moreGames ? row.baseY - kMoreGamesShift : row.baseY;
        if (row.id == kQuitButtonId && !moreGames) y = kQuitY;
        std::unique_ptr<CMyButton> button = MakeMenuButton(row.id, row.textId, y);
        // The manager gets the raw pointer before ownership moves into the member below; the move
        // does not change the button's address.
        manager->AddWidget(button.get());
        switch (row.id) {
        case kPlayButtonId:
            mPlayButton = std::move(button);
            break;
        case kOptionsButtonId:
            mOptionsButton = std::move(button);
            break;
        case kQuitButtonId:
            mQuitButton = std::move(button);
            break;
        case kChangePlayerButtonId:
            mChangePlayerButton = std::move(button);
            break;
        default:
            mMoreGamesButton = std::move(button);
            break;
        }
    }
    if (mMenuButton) mMenuButton->SetVisible(false);
}

// Takes the buttons out of the manager but does not destroy them: they live on in their members
// until the menu goes or new ones replace them.
void CMainMenu::RemovedFromManager(WidgetManager* manager) {
    CBaseBoard::RemovedFromManager(manager);
    for (CMyButton* button : {mPlayButton.get(), mQuitButton.get(), mChangePlayerButton.get(),
                              mOptionsButton.get(), mMoreGamesButton.get()})
        RemoveButton(manager, button);
}

void CMainMenu::Update() {
    CBaseBoard::Update();
    MarkDirty();
    BoardShell& shell = GetBoardShell();
    // Without focus nothing below runs, so the idle time stands still and the buttons keep their
    // present alpha.
    if (!shell.HasFocus()) return;

    WidgetManager* manager = GetManager();
    // Checked on every update, so the dialog comes back for as long as there is no player.
    if (shell.GetPlayerCount() == 0 && !IsDialogOpen(ShellDialogs::kCreateUserDialog))
        GetShellDialogs().OpenDialog(ShellDialogs::kCreateUserDialog);

    // An open dialog keeps the menu awake and also holds back a waiting Play press, which goes on
    // once the last dialog has closed.
    if (manager != nullptr && manager->GetDialogCount() > 0) {
        mIdleTime = 0.0f;
    } else if (mPlayPending) {
        // Cleared before the press is repeated, because ButtonDepress sets it again if the player
        // still has no difficulty.
        mPlayPending = false;
        mPlayResumed = true;
        ButtonDepress(kPlayButtonId);
    }

    // The mouse's moves over a button reach the button alone, and a pointer resting on a lit
    // button is a player about to click it: the buttons must not fade away under it, or the
    // click that follows would only wake the menu.
    if (PointerOnButton()) mIdleTime = 0.0f;
    mIdleTime += gFrameTime;
    // Fading out takes a second and fading in a third of one. With a frame time of 0.02 the alpha
    // falls by 0.02 or rises by 0.06 per update.
    const float step = mIdleTime > kIdleSeconds ? -gFrameTime : 3.0f * gFrameTime;
    for (CMyButton* button : Buttons()) {
        if (button == nullptr) continue;
        // The clamp ends on exactly 1.0, which is what makes the equality test below dependable.
        button->alphaMultiplier = Clamp(button->alphaMultiplier + step, 0.0f, 1.0f);
        // A fading button cannot be clicked.
        button->SetMouseVisible(button->alphaMultiplier == 1.0f);
    }
}

// Entries may be null, so each caller has to check them.
std::array<CMyButton*, 5> CMainMenu::Buttons() const {
    return {mPlayButton.get(), mOptionsButton.get(), mQuitButton.get(), mChangePlayerButton.get(),
            mMoreGamesButton.get()};
}

bool CMainMenu::PointerOnButton() const {
    for (const CMyButton* button : Buttons())
        if (button != nullptr && button->IsOver()) return true;
    return false;
}

// Play needs a player with a difficulty. It resumes that player's active level, or starts at
// kFirstStoryLevel when there is none yet.
void CMainMenu::ButtonDepress(int id) {
    if (!mPlayResumed) GetWorldHost().PlaySound("sounds/game_sounds/button_click", false, 100, false);
    BoardShell& shell = GetBoardShell();
    switch (id) {
    case kQuitButtonId:
        shell.Shutdown();
        break;
    case kPlayButtonId: {
        // Nothing to play for while no player is chosen (the last one may just have been deleted).
        const CUserProfile* user = shell.GetCurrentUser();
        if (user == nullptr) break;
        if (!user->GetDifficulty().empty()) {
            const std::string& active = user->GetActiveLevel();
            ChangeLevel(active.empty() ? std::string(kFirstStoryLevel) : active, 0.0f);
        } else {
            // The press is not lost: mPlayPending makes Update repeat it after the dialog has
            // closed.
            GetShellDialogs().OpenDialog(ShellDialogs::kSelectDifficultyDialog);
            mPlayPending = true;
        }
        break;
    }
    case kChangePlayerButtonId:
        GetShellDialogs().OpenDialog(ShellDialogs::kUserManagerDialog);
        break;
    case kOptionsButtonId:
        shell.ShowOptionsDialog(false);
        break;
    case kMoreGamesButtonId:
        GetShellDialogs().OpenDialog(ShellDialogs::kMoreGamesDialog);
        break;
    default:
        break;
    }
}

void CMainMenu::Draw(Graphics& g) {
    CBaseBoard::Draw(g);
    g.SetColor(Color(255, 255, 255));
    WidgetManager* manager = GetManager();
    const CUserProfile* user = GetBoardShell().GetCurrentUser();
    // A developer aid: the per-user folder, for the cheat player while F1 is held.
    if (manager != nullptr && manager->IsKeyDown(K_VK_F1) && user != nullptr &&
        user->GetName() ==
            std::u16string(gGameSettings.cheats_player_name.begin(), gGameSettings.cheats_player_name.end()))
        DrawFontString(g, GetBoardShell().GetFont("fonts/simplefont.txt"), 15, 25, GetAppDataFolder());
}

void CMainMenu::DrawOverlay(Graphics& g) {
    CBaseBoard::DrawOverlay(g);
    DrawDimmer(g);
}

// Does nothing but restart the idle time, which brings faded buttons back; drags come through here
// as well.
void CMainMenu::MouseMove(int x, int y) {
    mIdleTime = 0.0f;
}

// A press that reaches the board itself also dismisses the more-games screen, wherever it lands.
void CMainMenu::MouseDown(int x, int y, int clickCount) {
    mIdleTime = 0.0f;
    if (IsDialogOpen(ShellDialogs::kMoreGamesDialog))
        GetShellDialogs().CloseDialogNow(ShellDialogs::kMoreGamesDialog);
}

void CMainMenu::MouseDrag(int x, int y) {
    MouseMove(x, y);
}

} // namespace Ember
