/*
 * Runs a find-the-animal puzzle in which an AnimalQueue decides whose turn it is and the board
 * plays the queue's steps on screen. The constructor collects the icons, tells the queue which
 * animals the scene has and asks for the first step. After that each correct click asks for the
 * next one through ShowNextIcon, until a step reports the puzzle solved and the shared frame
 * handles the wait and the exit. Queue indices are positions in mIcons, so that list must not
 * change once the queue exists.
 */
#include "minigames/IdentificationBoard.h"

#include "framework/Graphics.h"
#include "framework/Log.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/UserProfile.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

namespace Ember {

namespace {

const char* const kPalace = "data/levels/ep_4/palace_inside/palace_inside.xml";

} // namespace

CIdentificationBoard::CIdentificationBoard(const std::string& levelPath)
    : CMinigameHudBoard(levelPath, *FindMinigameKind(kBoardType), HintHudOptions{}) {
    SetUpStoryOnce();
    for (int k = 1; k <= AnimalQueue::kAnimalCount; ++k) {
        CDrawableObject* icon = FindObject("icon_" + std::to_string(k));
        if (icon == nullptr) continue;
        icon->SetPosition(518.0f, 712.0f);
        // The HUD draws the icons over itself.
        icon->SetDrawnByOwner(true);
        // Hidden until its turn; ShowNextIcon calls Show before fading it in.
        icon->Hide(0.0f);
        mIcons.push_back(icon);
    }
    std::vector<bool> present;
    // One entry per collected icon. An animal with no scene object gets false, so the queue can
    // pass over a turn that no click could finish.
    for (size_t i = 0; i < mIcons.size(); ++i)
        present.push_back(FindObject(AnimalQueue::AnimalName(static_cast<int>(i))) != nullptr);
    mQueue = std::make_unique<AnimalQueue>(static_cast<int>(mIcons.size()), present);
    ShowNextIcon();
}

void CIdentificationBoard::SetUpStoryOnce() {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile == nullptr || profile->GetFlag("to_puzlle_ep4_enabled") == "yes") return;
    // Later entries see this flag and return above, so the items and the task are given once per
    // profile.
    profile->SetFlag("to_puzlle_ep4_enabled", "yes");
    profile->EnableZone(kPalace, "to_move_table_ep4", 0.0f);
    profile->AddOnGroundItem(kPalace, "sail_ep4");
    profile->AddOnGroundItem(kPalace, "puzzle_part_1_ep4");
    profile->CompleteTask(3743);
}

void CIdentificationBoard::ShowNextIcon() {
    const AnimalQueue::Step step = mQueue->ShowNext();
    // A negative index means no icon; cast to size_t unchecked, it would point far outside mIcons.
    if (step.fadeOut >= 0) mIcons[static_cast<size_t>(step.fadeOut)]->FadeOut(2.5f, 0.0f, true);
    for (int passed : step.passedOver)
        LogLine("Identification: no animal \"" + AnimalQueue::AnimalName(passed) + "\" in " + mLevelPath +
                "; its turn is passed over");
    if (step.show >= 0) {
        CDrawableObject* icon = mIcons[static_cast<size_t>(step.show)];
        icon->Show();
        icon->FadeIn(2.5f, 0.0f, true);
    }
    if (step.solved) mFrame.Solve();
}

void CIdentificationBoard::MouseDown(int x, int y, int clickCount) {
    if (mFrame.mSolved) return;
    // A press that closes the task list is used up by that, and counts neither as a find nor as a
    // wrong click.
    if (mHintHud.CloseTaskListOnMouseDown()) return;
    CDrawableObject* object = ObjectAt(x, y, false);
    if (object != nullptr && mQueue->IsWanted(object->GetName())) {
        PlayOnce("sounds/game_sounds/ho_click_right");
        // The queue moves on before the animal starts to fade, so the click is matched against the
        // old wanted name and the new icon fades in while the animal fades out.
        ShowNextIcon();
        object->FadeOut(2.5f, 0.0f, true);
    } else if (AnimalQueue::IsWrongClick(clickCount, mAdvanced)) {
        mWrongClickAges.push_back(0.0f);
    }
}

HintTarget CIdentificationBoard::ChooseHintTarget() {
    HintTarget target;
    if (!mQueue->IsSolved()) target.firstObject = FindObject(mQueue->GetWantedAnimalName());
    return target;
}

void CIdentificationBoard::Update() {
    if (!UpdateFrameBase()) return;
    // The help never opens by itself here: the constructor's frame leaves it asked for already.
    UpdateHelp();
    mHintHud.Update();
    UpdateCompletion();
}

void CIdentificationBoard::Draw(Graphics& g) {
    CBaseBoard::Draw(g);
    mHintHud.DrawUnderHud(g);
    mHintHud.DrawHudBack(g);
    for (CDrawableObject* icon : mIcons)
        icon->DrawNow(g);
}

void CIdentificationBoard::DrawOverlay(Graphics& g) {
    mHintHud.DrawOverlayHud(g);
    mHintHud.DrawHelpParticles(g);
    DrawPenaltyCursor(g);
    DrawOverlayEnd(g);
}

} // namespace Ember
