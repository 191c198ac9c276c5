#pragma once
// The card piles of the first episode: the frame around CardPiles dealt from the level's scene,
// with a restart button at the top. A chosen card blinks and glows, a pair fades away; when no
// pair is left among the top cards the board says so and deals again. Both new deals keep the
// skip countdown, in whole seconds, in the player's profile.
#include "minigames/CardPiles.h"
#include "minigames/MinigameBoard.h"

#include <memory>
#include <string>

namespace Ember {

class CCardsBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 24;
    static constexpr int kRestartButtonId = 3;
    static constexpr int kRestartLabelText = 35;
    static constexpr int kDeadEndText = 4301;
    static constexpr float kDeadEndDelay = 1.0f;
    static constexpr float kFadeStep = 3.5f;
    static constexpr const char* kSkipTimeFlag = "ep1_cards_minigame_scip_time";
    static constexpr const char* kStoryFlag = "agamemnon_must_give_ring";
    static constexpr const char* kClickSound = "sounds/ep_1/cards/click";
    static constexpr const char* kPairSound = "sounds/ep_1/cards/click_on_two_right";

    explicit CCardsBoard(const std::string& levelPath);
    ~CCardsBoard() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void MouseDown(int x, int y, int clickCount) override;
    void ButtonDepress(int id) override;

    const CardPiles& GetPiles() const { return *mPiles; }
    CMyButton* GetRestartButton() const { return mRestartButton.get(); }
    // The same level dealt anew, the countdown kept in the profile.
    void Restart();

protected:
    void SkipPuzzle() override;

private:
    void ApplyStoryState();
    void Choose(CDrawableObject* card);

    std::unique_ptr<CMyButton> mRestartButton;
    std::unique_ptr<CardPiles> mPiles;
    float mDeadEndTimer = 0.0f;
    bool mDeadEndTextShown = false;
};

} // namespace Ember
