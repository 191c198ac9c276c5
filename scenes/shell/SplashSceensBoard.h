#pragma once
// The first level when the game settings ask for splash screens: it fades the numbered logo
// images ("logos/logo_1", "logos/logo_2", ... up to the first missing number) in from black,
// holds each for two and a half seconds or until a click, fades it out again and then goes to
// the main menu. It makes no HUD buttons.
#include "scene/board/BaseBoard.h"

#include <vector>

namespace Ember {

class EmberImage;

class CSplashSceensBoard : public CBaseBoard {
public:
    static constexpr int kBoardType = 28;
    static constexpr float kHoldSeconds = 2.5f;

    explicit CSplashSceensBoard(const std::string& levelPath);

    void AddedToManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void MouseDown(int x, int y, int clickCount) override;
    int GetBoardType() const override { return kBoardType; }

    // Shows the next logo, or leaves for the main menu after the last one.
    void NextLogo();

    EmberImage* GetCurrentLogo() const { return mCurrentLogo; }
    float GetCover() const { return mCover; }

private:
    std::vector<EmberImage*> mLogos;
    EmberImage* mCurrentLogo = nullptr;
    // The opacity of the black over the logo.
    float mCover = 1.0f;
    bool mClicked = false;
    // -1 while the logo comes up from black, 1 while it goes back.
    int mDirection = -1;
    float mHoldTime = 0.0f;
    // With no logo at all the main menu is asked for at the first update: asking while the level
    // change that builds this board still runs would leave two boards attached.
    bool mMainMenuDue = false;
};

} // namespace Ember
