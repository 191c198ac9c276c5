#pragma once
// The board every minigame derives from: around the puzzle it runs the shared frame (the menu
// button in the top right corner, the skip button with its countdown bar, the how-to-play button,
// the help that opens by itself on the first visit, the wait after solving, the one story call and
// the way to the next level, and the cheat key), configured by the kind's row. A board draws and
// plays its puzzle in the hooks and calls the update's steps in its own order where it needs to.
#include "game/MyButton.h"
#include "minigames/MinigameFrame.h"
#include "minigames/MinigameKinds.h"
#include "scene/board/BaseBoard.h"

#include <memory>
#include <string>

namespace Ember {

class CXmlNode;

class CMinigameBoard : public CBaseBoard {
public:
    // The skip button, whose visible flag the frame writes alone: no redraw request and no new look
    // at what the mouse is over.
    class SkipButton : public CMyButton {
    public:
        using CMyButton::CMyButton;
        void SetVisibleFlag(bool visible) { mVisible = visible; }
    };

    static constexpr int kSkipButtonId = 1;
    static constexpr int kHowToPlayButtonId = 2;
    static constexpr int kMenuLabelText = 30;
    static constexpr int kHowToPlayLabelText = 31;
    static constexpr int kSkipLabelText = 32;

    CMinigameBoard(const std::string& levelPath, const MinigameKind& kind);
    ~CMinigameBoard() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void DrawOverlay(Graphics& g) override;
    void KeyDown(int keyCode) override;
    // The base board's hover picking does not run on minigames.
    void MouseMove(int x, int y) override {}
    void MouseDrag(int x, int y) override {}
    void MouseUp(int x, int y) override {}
    void MouseDown(int x, int y, int clickCount) override {}
    int GetBoardType() const override { return mKind.type; }
    void ButtonDepress(int id) override;

    const MinigameKind& GetKind() const { return mKind; }
    const MinigameFrame& GetFrame() const { return mFrame; }
    SkipButton* GetSkipButton() const { return mSkipButton.get(); }
    CMyButton* GetHowToPlayButton() const { return mHowToPlayButton.get(); }
    CMyButton* GetMenuButton() const { return mMenuButton.get(); }
    const std::string& GetNextLevelPath() const { return mNextLevelPath; }

protected:
    // "background" and "next_level" of the board's level file; a file that cannot be read (refused,
    // missing, cut short or unreadable) leaves both unset and has its path logged.
    void LoadMinigameLevel();
    // The same, giving the boards with readers of their own the tree for their further elements;
    // null when the file cannot be read.
    std::unique_ptr<CXmlNode> LoadMinigameLevelTree();

    // The steps of the update, in the order the usual board runs them.
    // The base board's update, then the request to redraw the board in every frame unless `redraw`
    // is false; false when the window lacks the focus, and then nothing more of the board runs.
    bool UpdateBase(bool redraw = true);
    // The found-item, options or help dialog is open: the frame's timers stand still.
    bool IsFrameIdle() const;
    // Both: false when the frame's timers stand still in this update.
    bool UpdateFrameBase();
    void UpdateSkipCountdown();
    void UpdateHelp();
    // False when the rest of the update is to be skipped (the frame the wait has passed in).
    bool UpdateCompletion();

    // The puzzle's part of the update and of the drawing.
    virtual void UpdatePuzzle() {}
    virtual void DrawPuzzle(Graphics& g) {}
    // The skip button's action; by default the puzzle counts as solved.
    virtual void SkipPuzzle() { mFrame.Solve(); }
    // The cheat key's action.
    virtual void SolvePuzzle() { mFrame.Solve(); }
    // The skip back, and while the countdown runs the bar with the skip label over it.
    void DrawSkipBar(Graphics& g);
    void OpenHelp();
    // One of two sounds of the same thing, picked at random, unless one of them is playing already.
    static void PlayOneOf(const char* first, const char* second);

    const MinigameKind mKind;
    MinigameFrame mFrame;
    std::unique_ptr<SkipButton> mSkipButton;
    std::unique_ptr<CMyButton> mHowToPlayButton;
    EmberImage* mSkipBarLeft = nullptr;
    EmberImage* mSkipBarRight = nullptr;
    EmberImage* mSkipBarCenter = nullptr;
    EmberImage* mSkipBack = nullptr;
};

// The kind's factory of a board built from its level path alone.
template <class Board> MadeBoard MakeMinigameBoard(const std::string& levelPath) {
    auto* board = new Board(levelPath);
    return {board, board};
}

} // namespace Ember
