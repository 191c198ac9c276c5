/*
 * Lets the player clear the piles with the mouse and adds sound, glow and fading to what CardPiles
 * decides. A click goes from the object under the mouse to ClickCard, whose result selects the
 * response, and emptying the piles solves the frame. Update watches for a table without a match
 * and ends in Restart, which stores the skip countdown in the profile and loads the same level
 * again; the constructor of the new board reads it back.
 */
#include "minigames/CardsBoard.h"

#include "framework/EmberAppBase.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameUtil.h"
#include "game/MyButton.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

namespace Ember {

namespace {

const char kShipInside[] = "data/levels/ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml";

// Hit testing ends at once, so the card no longer takes clicks while it is still fading over the
// one beneath.
void FadeAway(CDrawableObject* card) {
    card->SetHitTestable(false);
    card->FadeOut(CCardsBoard::kFadeStep, 0.0f, true);
}

} // namespace

CCardsBoard::CCardsBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)) {
    std::vector<CDrawableObject*> objects;
    for (const std::unique_ptr<CDrawableObject>& object : mObjects)
        objects.push_back(object.get());
    mPiles = std::make_unique<CardPiles>(objects);
    ApplyStoryState();
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    // Without a stored value the countdown set up by the base board stands.
    if (profile != nullptr && !profile->GetFlag(kSkipTimeFlag).empty())
        mFrame.mSkipCountdown = static_cast<float>(TextToInt(profile->GetFlag(kSkipTimeFlag)));
    // Without a single card there is nothing to clear: dealing again would only loop.
    if (mPiles->AllPilesEmpty()) mFrame.Solve();
}

CCardsBoard::~CCardsBoard() = default;

void CCardsBoard::ApplyStoryState() {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    // The flag makes this happen once per profile, so new deals and later visits do not repeat the
    // story changes.
    if (profile == nullptr || profile->GetFlag(kStoryFlag) == "yes") return;
    profile->SetFlag(kStoryFlag, "yes");
    profile->EnableZone(kShipInside, "to_agamemnon_after_cards", 0.0f);
    profile->RemoveItem("athena_roll");
    profile->CompleteTask(3704);
}

void CCardsBoard::AddedToManager(WidgetManager* manager) {
    CMinigameBoard::AddedToManager(manager);
    // A countdown brought back at 0 offers the skip button at once.
    if (mSkipButton && mFrame.mSkipCountdown <= 0.0f) mSkipButton->SetVisibleFlag(true);
    EmberImage* image = HudImage("images/interface/hud/button_how_play");
    // The width centres the button on x 512: an image 100 wide starts at 462. Without an image the
    // left edge itself is at 512.
    const int width = image != nullptr ? image->GetWidth() : 0;
    mRestartButton = MakeHudButton(kRestartButtonId, this, "images/interface/hud/button_how_play",
                                   "images/interface/hud/button_how_play_over",
                                   "images/interface/hud/button_how_play_over", 512 - width / 2, 0);
    mRestartButton->labelOffsetX = 0;
    mRestartButton->labelOffsetY = -3;
    mRestartButton->SetFont(GetBoardShell().GetFont("fonts/simplefont.txt"));
    mRestartButton->mLabel = GetWorldHost().GetText(kRestartLabelText);
    mRestartButton->SetColor(ButtonWidget::kColorLabel, Color::FromRGB(255, 255, 255));
    mRestartButton->SetColor(ButtonWidget::kColorLabelOver, Color::FromRGB(255, 255, 255));
    // The manager gets a plain pointer; mRestartButton stays the owner, which is why
    // RemovedFromManager has to take it out again.
    manager->AddWidget(mRestartButton.get());
}

void CCardsBoard::RemovedFromManager(WidgetManager* manager) {
    CMinigameBoard::RemovedFromManager(manager);
    if (manager != nullptr && mRestartButton && manager->HasWidget(mRestartButton.get()))
        manager->RemoveWidget(mRestartButton.get());
}

void CCardsBoard::Update() {
    if (!UpdateFrameBase()) return;
    UpdateSkipCountdown();
    UpdateHelp();
    // A cleared table has no match either, so the solved test keeps it from counting as a dead
    // end.
    if (!mPiles->HasMatch() && !mFrame.mSolved) {
        mDeadEndTimer += gFrameTime;
        if (mDeadEndTimer > kDeadEndDelay) {
            // The timer is not reset, so after the text has been shown the next frame that gets
            // this far deals again. The test for a pending change keeps Restart from being called
            // on every frame until the level is replaced.
            if (!mDeadEndTextShown) {
                mDeadEndTextShown = true;
                ShowHelpDialog(kDeadEndText, 0.0f, 0.0f, 0.0f, false);
            } else if (!IsLevelChangePending()) {
                Restart();
            }
        }
    }
    UpdateCompletion();
}

void CCardsBoard::MouseDown(int x, int y, int clickCount) {
    if (mFrame.mSolved) return;
    CDrawableObject* card = ObjectAt(x, y, false);
    switch (mPiles->ClickCard(card)) {
    case CardPiles::Click::Nothing:
        return;
    case CardPiles::Click::Chosen:
        PlayOnce(kClickSound);
        Choose(card);
        return;
    case CardPiles::Click::ChoiceMoved:
        PlayOnce(kClickSound);
        // A moved choice implies that a card was chosen before, so the pointer is not null here.
        mPiles->GetPreviousSelected()->SetGlow(0.0f);
        Choose(card);
        return;
    case CardPiles::Click::Pair:
        PlayOnce(kPairSound);
        // Only the first card of the pair was given a glow; the second goes straight to fading.
        mPiles->GetPreviousSelected()->SetGlow(0.0f);
        FadeAway(mPiles->GetPreviousSelected());
        FadeAway(card);
        // The piles are empty as soon as the last pair is taken out, so the frame is solved while
        // those two cards still fade.
        if (mPiles->AllPilesEmpty()) mFrame.Solve();
        return;
    }
}

void CCardsBoard::Choose(CDrawableObject* card) {
    card->Blink(nullptr, 1);
    card->SetGlow(1.0f);
}

void CCardsBoard::Restart() {
    // A new deal would drop the pending word to the story that the puzzle was solved.
    if (mFrame.mSolved) return;
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile != nullptr)
        profile->SetFlag(kSkipTimeFlag, std::to_string(static_cast<int>(mFrame.mSkipCountdown)));
    // The countdown has to be stored before this, as the newly loaded board starts from the
    // profile: 12.9 seconds come back as 12.
    ChangeLevel(mLevelPath, 0.0f);
}

void CCardsBoard::SkipPuzzle() {
    // Cards that are hidden, transparent or already fading are left out, so a running fade is not
    // started over. The piles keep their cards; the solved frame is what stops further clicks.
    for (const std::unique_ptr<CDrawableObject>& object : mObjects)
        if (object->IsVisible() && object->GetAlpha() != 0.0f && !object->fadingOut &&
            object->GetName().find(CardPiles::kCardWord) != std::string::npos)
            object->FadeOut(kFadeStep, 0.0f, true);
    mFrame.Solve();
}

void CCardsBoard::ButtonDepress(int id) {
    CMinigameBoard::ButtonDepress(id);
    if (id == kRestartButtonId && mRestartButton) Restart();
}

} // namespace Ember
