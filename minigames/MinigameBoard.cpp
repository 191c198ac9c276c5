/*
 * Surrounds a puzzle with the controls and the flow that minigames share, while MinigameFrame
 * keeps the timers and the solved state. The constructor reads the level and settles whether help
 * opens by itself; AddedToManager then builds the buttons, which need a manager. In each update
 * the base board runs first, then the skip countdown, the help, the puzzle's hook and the
 * completion step, which tells the story and changes the level. Derived boards fill in the hooks
 * or call the steps themselves, and the kind's row switches parts off, so the buttons and bar
 * images may be null.
 */
#include "minigames/MinigameBoard.h"

#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/TwisterRandom.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DataValues.h"
#include "game/GameGlobals.h"
#include "game/HudBars.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"

namespace Ember {

namespace {

const char* const kButtonFont = "fonts/simplefont.txt";
const char* const kHud = "images/interface/hud/";

std::string Hud(const char* name) {
    return kHud + std::string(name);
}

// Tolerates a button that was never made or is no longer in the manager, so removal can run for
// kinds without a skip button too.
void RemoveButton(WidgetManager* manager, CMyButton* button) {
    if (manager != nullptr && button != nullptr && manager->HasWidget(button)) manager->RemoveWidget(button);
}

// A frame button's label in the simple font, white in both states.
void SetFrameLabel(CMyButton& button, int textId) {
    button.SetFont(GetBoardShell().GetFont(kButtonFont));
    button.mLabel = GetWorldHost().GetText(textId);
    button.SetColor(ButtonWidget::kColorLabel, Color::FromRGB(255, 255, 255));
    button.SetColor(ButtonWidget::kColorLabelOver, Color::FromRGB(255, 255, 255));
}

} // namespace

CMinigameBoard::CMinigameBoard(const std::string& levelPath, const MinigameKind& kind)
    : CBaseBoard(levelPath), mKind(kind), mFrame(gCurrentSkipTime, kind.waitAfterSolving, kind.skipRule) {
    // A derived constructor can instead call LoadMinigameLevelTree itself to read further
    // elements, as CKeysBoard does.
    if (mKind.sharedReader) LoadMinigameLevel();
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    // A saved game resumes at the minigame.
    if (profile != nullptr) profile->SetActiveLevel(levelPath);
    if (mKind.hasSkipButton) {
        mSkipBarLeft = HudImage(Hud("button_skip_left"));
        mSkipBarRight = HudImage(Hud("button_skip_right"));
        mSkipBarCenter = HudImage(Hud("button_skip_center"));
        mSkipBack = HudImage(Hud("button_skip_back"));
    }
    // The flag is written at once, so that leaving before the help opens still counts as a visit.
    const std::string flag = mKind.helpShownFlag;
    if (!flag.empty() && profile != nullptr) {
        if (profile->GetFlag(flag) == "yes")
            mFrame.mShowHelp = false;
        else
            profile->SetFlag(flag, "yes");
    }
    // Comes last so that it overrules the flag: such a kind keeps its help closed even on a first
    // visit, though the visit has been recorded above.
    if (!mKind.helpOpensByItself) mFrame.mShowHelp = false;
}

CMinigameBoard::~CMinigameBoard() = default;

void CMinigameBoard::LoadMinigameLevel() {
    LoadMinigameLevelTree();
}

std::unique_ptr<CXmlNode> CMinigameBoard::LoadMinigameLevelTree() {
    std::unique_ptr<CXmlNode> level = LoadLevelFile(mLevelPath);
    if (!level) {
        // A null tree goes back to the caller, which has to check it before reading anything more.
        LogLine("Minigame level file missing or unreadable: " + mLevelPath);
        return level;
    }
    if (const CXmlAttribute* background = RequireDataAttribute(*level, "background"))
        LoadBackground(background->value);
    if (const CXmlAttribute* next = RequireNextLevel(*level)) mNextLevelPath = next->value;
    return level;
}

void CMinigameBoard::AddedToManager(WidgetManager* manager) {
    CBaseBoard::AddedToManager(manager);
    // The base call above must come first, since the code below restyles the menu button. Kinds
    // without a skip button leave here and get no how-to-play button either.
    if (!mKind.hasSkipButton) return;

    EmberImage* menu = HudImage(Hud("button_to_menu_minigame"));
    mMenuButton->mButtonImage = menu;
    mMenuButton->mOverImage = mMenuButton->mDownImage = HudImage(Hud("button_to_menu_minigame_over"));
    mMenuButton->labelOffsetX = mMenuButton->labelOffsetY = 0;
    const int menuWidth = menu != nullptr ? menu->GetWidth() : 0;
    // Aligned to the right edge of a 1024 wide screen: an image 120 wide puts the button at x 904.
    // A missing image gives a button of zero size.
    mMenuButton->Resize(1024 - menuWidth, 0, menuWidth, menu != nullptr ? menu->GetHeight() : 0);

    mSkipButton = std::make_unique<SkipButton>(kSkipButtonId, this);
    EmberImage* skip = HudImage(Hud("button_skip"));
    mSkipButton->mButtonImage = skip;
    mSkipButton->mOverImage = HudImage(Hud("button_skip_over"));
    mSkipButton->mDownImage = HudImage(Hud("button_skip_down"));
    mSkipButton->Resize(mKind.skipX, mKind.skipY, skip != nullptr ? skip->GetWidth() : 0,
                        skip != nullptr ? skip->GetHeight() : 0);
    // The manager gets a raw pointer while the board keeps ownership, so RemovedFromManager has to
    // take the button out again.
    manager->AddWidget(mSkipButton.get());
    SetFrameLabel(*mSkipButton, kSkipLabelText);
    // The countdown bar stands in its place until the countdown is out.
    mSkipButton->SetVisibleFlag(false);

    mHowToPlayButton = MakeHudButton(kHowToPlayButtonId, this, Hud("button_how_play"),
                                     Hud("button_how_play_over"), Hud("button_how_play_over"), 0, 0);
    manager->AddWidget(mHowToPlayButton.get());
    SetFrameLabel(*mHowToPlayButton, kHowToPlayLabelText);
}

void CMinigameBoard::RemovedFromManager(WidgetManager* manager) {
    CBaseBoard::RemovedFromManager(manager);
    RemoveButton(manager, mSkipButton.get());
    RemoveButton(manager, mHowToPlayButton.get());
}

bool CMinigameBoard::UpdateBase(bool redraw) {
    // Runs even without the focus; the result just tells the caller whether to go on with the
    // board's own steps.
    CBaseBoard::Update();
    if (redraw) MarkDirty();
    return GetBoardShell().HasFocus();
}

bool CMinigameBoard::IsFrameIdle() const {
    return IsDialogOpen(kFoundItemDialog) || IsDialogOpen(kOptionsDialog) || IsDialogOpen(kHelpDialog);
}

bool CMinigameBoard::UpdateFrameBase() {
    // UpdateBase stands first so that the base update and the redraw request still happen under an
    // open dialog; the other way round, the scene behind it would stop being updated.
    return UpdateBase() && !IsFrameIdle();
}

void CMinigameBoard::UpdateSkipCountdown() {
    // The countdown is stepped before the button is tested, so it advances even for a board that
    // has no skip button.
    if (mFrame.StepSkipCountdown() && mSkipButton) mSkipButton->SetVisibleFlag(true);
}

void CMinigameBoard::UpdateHelp() {
    if (mFrame.StepHelp()) OpenHelp();
}

bool CMinigameBoard::UpdateCompletion() {
    switch (mFrame.StepCompletion(IsLevelChangePending())) {
    case MinigameFrame::Completion::Waiting:
        return true;
    case MinigameFrame::Completion::Done:
        return false;
    case MinigameFrame::Completion::Leave:
        // The story hears of the solved puzzle before the level change is asked for, while this
        // board's path is still the current one.
        GetBoardStory().QuestMinigameSolved(mLevelPath);
        // A refused change (no next level, or no file there) is logged by the base board; the
        // board stays and the menu still leads out.
        ChangeLevel(mNextLevelPath, 0.0f);
        return true;
    }
    return true;
}

void CMinigameBoard::Update() {
    if (!UpdateFrameBase()) return;
    UpdateSkipCountdown();
    UpdateHelp();
    UpdatePuzzle();
    // Last, so a puzzle solved in UpdatePuzzle is noticed in the same update. The result can be
    // ignored because nothing follows.
    UpdateCompletion();
}

void CMinigameBoard::OpenHelp() {
    ShowHelpDialog(mKind.helpText, 0.0f, 0.0f, 0.0f, false);
}

void CMinigameBoard::PlayOneOf(const char* first, const char* second) {
    WorldHost& host = GetWorldHost();
    // Both sounds are checked, so neither can start over the other; quick repeated calls stay
    // silent until the current one ends.
    if (host.IsSoundPlaying(first, nullptr) || host.IsSoundPlaying(second, nullptr)) return;
    PlayOnce(RandomInt(100) > 50 ? first : second);
}

void CMinigameBoard::Draw(Graphics& g) {
    CBaseBoard::Draw(g);
    // The puzzle is drawn over the scene and under the skip bar; buttons are widgets and draw
    // themselves.
    DrawPuzzle(g);
    DrawSkipBar(g);
}

void CMinigameBoard::DrawSkipBar(Graphics& g) {
    if (!mKind.hasSkipButton) return;
    // The puzzle has just drawn with the same Graphics, so color and draw mode are set afresh to
    // keep its tint off the bar.
    g.SetColorizeImages(false);
    g.SetColor(Color::FromRGB(255, 255, 255));
    g.SetDrawMode(DRAWMODE_NORMAL);
    if (mSkipBack != nullptr) g.DrawImage(mSkipBack, mKind.skipX, mKind.skipY);
    // A visible button means the countdown is out, and the button then takes the bar's place.
    // Until then it is hidden and does not draw itself, so its label is drawn by hand below, after
    // the bar that would otherwise cover it.
    if (!mSkipButton || mSkipButton->IsVisible()) return;
    // The bar sits 8 pixels inside the back image on both axes: with the back at 20, 700 it starts
    // at 28, 708.
    DrawThreePartBar(g, static_cast<float>(mKind.skipX + 8), static_cast<float>(mKind.skipY + 8),
                     mFrame.SkipBarWidth(), mSkipBarLeft, mSkipBarCenter, mSkipBarRight);
    mSkipButton->DrawLabel(g);
}

void CMinigameBoard::DrawOverlay(Graphics& g) {
    CBaseBoard::DrawOverlay(g);
    if (!IsDialogOpen(kCloseUpDialog)) DrawDimmer(g);
}

void CMinigameBoard::KeyDown(int keyCode) {
    // No Tab moves: the base key handling does not run on minigames.
    if (MinigameFrame::IsCheatKey(keyCode, gCheatMode)) SolvePuzzle();
}

void CMinigameBoard::ButtonDepress(int id) {
    // The base board sees every button first; the branches below add just the two this board
    // creates.
    CBaseBoard::ButtonDepress(id);
    if (id == kSkipButtonId && mSkipButton) {
        SkipPuzzle();
    } else if (id == kHowToPlayButtonId && mHowToPlayButton) {
        // The frame is told before the dialog opens that the player asked for help.
        mFrame.HelpAsked();
        OpenHelp();
    }
}

} // namespace Ember
