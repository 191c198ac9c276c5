#pragma once
// The main menu board: the scene of its level file with a column of buttons on the left (Play,
// Options, Change player, More games when the game settings offer it, and Quit). It makes sure a
// first player exists, asks a new player for the difficulty before the first game and fades its
// buttons out after ten seconds without mouse activity (a pointer on a button is activity).
#include "scene/board/BaseBoard.h"

#include <array>
#include <memory>

namespace Ember {

class CMyButton;

class CMainMenu : public CBaseBoard {
public:
    static constexpr int kBoardType = 5;
    static constexpr int kPlayButtonId = 1;
    static constexpr int kOptionsButtonId = 2;
    static constexpr int kQuitButtonId = 3;
    static constexpr int kChangePlayerButtonId = 4;
    static constexpr int kMoreGamesButtonId = 5;
    static constexpr float kIdleSeconds = 10.0f;
    static constexpr const char* kFirstStoryLevel = "data/levels/ep_1/start_cut_scene/start_cut_scene.xml";

    explicit CMainMenu(const std::string& levelPath);
    ~CMainMenu() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void DrawOverlay(Graphics& g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override;
    int GetBoardType() const override { return kBoardType; }
    void ButtonDepress(int id) override;

    // Whether the mouse moved, or rested on a button, in the last ten seconds; the cursor fades
    // with the buttons.
    bool IsUserActive() const { return mIdleTime < kIdleSeconds; }

    // The button of that id, null before the board is added to a widget manager (and for More
    // games when the settings do not offer it).
    CMyButton* GetButton(int id) const;

private:
    std::unique_ptr<CMyButton> MakeMenuButton(int id, int textId, int y);
    // The menu's buttons that fade when the player is idle (null where one is not made).
    std::array<CMyButton*, 5> Buttons() const;
    // Whether the mouse is over one of the buttons (lit under it).
    bool PointerOnButton() const;

    std::unique_ptr<CMyButton> mPlayButton;
    std::unique_ptr<CMyButton> mOptionsButton;
    std::unique_ptr<CMyButton> mChangePlayerButton;
    std::unique_ptr<CMyButton> mQuitButton;
    std::unique_ptr<CMyButton> mMoreGamesButton;
    float mIdleTime = 0.0f;
    // Play had to ask for the difficulty first; it is carried out once no dialog is open.
    bool mPlayPending = false;
    // The pending Play is being carried out by the menu itself (no second click sound).
    bool mPlayResumed = false;
};

} // namespace Ember
