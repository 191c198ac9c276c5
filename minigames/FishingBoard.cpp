/*
 * Turns the state that FishingLine computes into the rod, the float, the line, the sound and the
 * fades. Update steps the water and the rod, then hands the mouse button and the float's cell
 * state to StepPhase, and Apply carries out the events that come back. The number of fish caught
 * is kept both in mLine and in the profile, and Catch brings the two into step. The rod, the float
 * and the profile may each be missing, and the code checks for them before use.
 */
#include "minigames/FishingBoard.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameUtil.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

#include <algorithm>
#include <cmath>

namespace Ember {

namespace {

const char kRiverside[] = "data/levels/ep_2/riverside/riverside.xml";
const char* const kFish[] = {"raw_fish_1_ep2", "raw_fish_2_ep2", "raw_fish_3_ep2"};
// The inside of the strain gauge on the background.
const Rect kStrainGauge(46, 250, 32, 296);

} // namespace

CFishingBoard::CFishingBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)), mLine(0) {
    mFloat = FindObject("float");
    if (mFloat != nullptr) {
        // The float's cells stand still until a bite and stop at the last one.
        mFloat->SetAnimationSpeed(0.0f);
        mFloat->SetCellLoop(false);
        mFloat->SetTransformedDraw(true);
        mFloat->animationTransforms = true;
    }
    ApplyStoryState();
    mLine.NewBiteDelay();
    mRod = FindObject("fishing_rod");
    if (mRod != nullptr) {
        mRod->SetAnimationSpeed(0.0f);
        mRod->SetFrame(0.0f, false);
    }
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile != nullptr && !profile->GetFlag(kCaughtFlag).empty())
        mLine.SetFishCaught(TextToInt(profile->GetFlag(kCaughtFlag)));
    RestoreDisabledObjects();
    mFloatDrift = std::make_unique<CMeshAnimation>(kDriftAnimation);
    // Comes after the look-up of the rod, without which nothing would be cast.
    Cast();
    // The sound starts with the board and its channel is kept: Update sets the volume and the
    // destructor stops it.
    mReelChannel = GetWorldHost().PlaySound(kReelSound, true, 1, false);
}

CFishingBoard::~CFishingBoard() {
    GetWorldHost().StopSound(mReelChannel);
}

// Makes its changes once for a profile: the flag is set along with them, and a later call returns
// on finding it.
void CFishingBoard::ApplyStoryState() {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile == nullptr || profile->GetFlag(kStoryFlag) == "yes") return;
    profile->SetFlag(kStoryFlag, "yes");
    for (const char* fish : kFish)
        profile->AddOnGroundItem(kRiverside, fish);
    for (const char* fish : kFish)
        profile->EnableObject(kRiverside, fish, false, true, 0.0f, 3.0f);
    profile->CompleteTask(3720);
    profile->AddTask(3721, 3719);
    profile->AddTask(3722, 3719);
}

void CFishingBoard::Cast() {
    if (mRod == nullptr) return;
    // The drop is followed by the catch animation, the one in which Update takes the rod's frame
    // from the line's state.
    mRod->PlayAnimation(kDropAnimation, false, true, false);
    mRod->SetNextAnimation(kCatchAnimation, false);
}

bool CFishingBoard::IsLeftButtonDown() const {
    return GetManager() != nullptr && GetManager()->IsLeftButtonDown();
}

FishingLine::FloatCells CFishingBoard::ReadFloat() const {
    FishingLine::FloatCells cells;
    if (mFloat != nullptr) {
        cells.direction = mFloat->GetCellDirection();
        cells.finished = mFloat->IsAnimationFinished();
    }
    return cells;
}

// The drift animation gives positions as fractions of a 1024 by 768 area: 0.5, 0.5 becomes 512,
// 384.
CVector2 CFishingBoard::Drift() const {
    const auto [x, y] = mFloatDrift->GetPosition();
    return {x * 1024.0f, y * 768.0f};
}

void CFishingBoard::Update() {
    if (!UpdateBase()) return;
    mLine.StepWater();
    GetWorldHost().SetSoundVolume(mReelChannel, mLine.StepReelVolume());
    if (mRod != nullptr) {
        if (!mRod->HasAnimation()) {
            mRod->SetAnimation(kCatchAnimation, false, true);
        } else {
            CMeshAnimation* animation = mRod->GetAnimation();
            const bool onCatch = PathsEqual(animation->GetPath(), kCatchAnimation);
            // The rules choose the frame only in the catch animation; setting it during the drop
            // or the break would disturb their own run.
            if (onCatch) mRod->SetFrame(mLine.RodFrame(animation->GetFrameCount()), false);
            mLine.StepLineAlpha(onCatch);
            animation->BuildRotatedVertices(FishingLine::kPivotX, FishingLine::kPivotY, mLine.GetTension());
        }
    }
    // The water, the reel and the rod go on under the help; the rest of the board waits.
    if (IsFrameIdle()) return;
    mFloatDrift->Advance();
    UpdateSkipCountdown();
    UpdateHelp();
    mLine.StepBob(mFloat != nullptr ? mFloat->GetCellIndex() : 0);
    mLine.StepFades();
    const bool leftDown = IsLeftButtonDown();
    // The events are applied before IsSolved is asked, because Catch writes the new count into
    // mLine.
    Apply(mLine.StepPhase(leftDown, ReadFloat(), !mImageFlights.empty()));
    if (mLine.IsSolved()) mFrame.Solve();
    mLine.StepWaves(leftDown);
    if (mFloat != nullptr) {
        const CVector2 at = mLine.FloatPosition(Drift());
        mFloat->SetPosition(at.x, at.y);
        mFloat->SetAlpha(mLine.GetLineAlpha() * 255.0f);
        mFloat->Show();
    }
    UpdateCompletion();
    mLine.ClampTension();
}

void CFishingBoard::Apply(const FishingLine::Events& events) {
    if (mFloat != nullptr) {
        if (events.biteBegins) mFloat->SetAnimationSpeed(1.0f);
        if (events.floatRises) mFloat->ReverseCellDirection();
        if (events.biteEnds || events.reset) {
            mFloat->SetAnimationSpeed(0.0f);
            mFloat->SetFrame(0.0f, false);
            // The rise has turned the cells backwards; if they were not turned forwards again, the
            // next bite would start from the first cell in the wrong direction.
            if (mFloat->GetCellDirection() == -1) mFloat->ReverseCellDirection();
        }
    }
    if (events.lineBreaks) {
        PlayOnce(kBreakSound);
        if (mRod != nullptr) mRod->SetAnimation(kBreakAnimation, false, true);
        if (mFloat != nullptr) mFloat->FadeOut(3.5f, 0.0f, true);
    }
    if (events.caught) Catch();
    if (events.helpText != 0) ShowHelpDialog(events.helpText, 0.0f, 0.0f, 0.0f, false);
    // Comes last, so a new cast wins over a break animation set in the same call.
    if (events.reset) Cast();
}

void CFishingBoard::Catch() {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile != nullptr) {
        profile->IncrementFlag(kCaughtFlag);
        // Read back from the profile, so that mLine follows the stored number even if that did not
        // rise.
        mLine.SetFishCaught(TextToInt(profile->GetFlag(kCaughtFlag)));
    } else {
        mLine.SetFishCaught(mLine.GetFishCaught() + 1);
    }
    const int count = mLine.GetFishCaught();
    // Counts start at 1, so count 1 is kFish[0]. The limit must not exceed the number of names in
    // kFish.
    if (count < 1 || count > FishingLine::kFishToCatch) return;
    const std::string name = kFish[count - 1];
    if (profile != nullptr) profile->EnableObject(mLevelPath, name, true, true, 0.5f, 3.0f);
    if (CDrawableObject* fish = FindObject(name)) {
        const CVector2 at = fish->GetPosition();
        // The fish's picture flies from where the float was landed to its place in half a second.
        FlyObjectImage(fish, at.x, at.y, 0.5f, mLine.GetCatchPoint().x, mLine.GetCatchPoint().y);
    }
}

void CFishingBoard::SkipPuzzle() {
    // Goes on from the present count: with one fish landed, the first pass lands raw_fish_2_ep2.
    while (mLine.GetFishCaught() < FishingLine::kFishToCatch) {
        const int before = mLine.GetFishCaught();
        Catch();
        // A count the profile cannot raise (a flag that holds no number) lands no more.
        if (mLine.GetFishCaught() <= before) break;
    }
    mFrame.Solve();
}

void CFishingBoard::MouseDown(int x, int y, int clickCount) {
    if (mFrame.mSolved) return;
    // Only the press itself is passed on here; Update polls whether the button stays down.
    mLine.Press(ReadFloat());
}

CVector2 CFishingBoard::LineStart() const {
    if (mRod == nullptr || !mRod->HasAnimation()) return {0.0f, 0.0f};
    const auto [x, y] = mRod->GetAnimation()->GetVertexPosition(0);
    return {x, y};
}

CVector2 CFishingBoard::LineEnd() const {
    const CVector2 at = mLine.FloatPosition(Drift());
    // The bob offset goes into the line's end only; Update places the float without it.
    return {at.x, at.y + mLine.GetBobOffset()};
}

void CFishingBoard::Draw(Graphics& g) {
    CBaseBoard::Draw(g);
    // A strain of 0.5 gives a red of 127, and from 1 upwards it stays at 255.
    const int red = std::min(static_cast<int>(mLine.GetStrain() * 255.0f), 255);
    g.SetColor(Color(red, 0, 0, static_cast<int>(mLine.GetLineAlpha() * 255.0f)));
    const CVector2 from = LineStart(), to = LineEnd();
    g.DrawLine(TruncateToPixel(from.x), TruncateToPixel(from.y), TruncateToPixel(to.x),
               TruncateToPixel(to.y));
    // The strain gauge the background draws on the left fills from its bottom, green to red.
    const int strain = static_cast<int>(std::clamp(mLine.GetStrain(), 0.0f, 1.0f) * kStrainGauge.height);
    // Runs from 80, 200, 40 at no strain through 207, 105, 40 at half to 255, 9, 40 at full
    // strain.
    g.SetColor(Color(std::min(80 + red, 255), std::max(200 - red * 3 / 4, 0), 40, 255));
    // The bottom stays fixed at 546 while the top moves up: at half strain the bar is 148 high and
    // starts at 398.
    g.FillRect(kStrainGauge.x, kStrainGauge.y + kStrainGauge.height - strain, kStrainGauge.width, strain);
    // Back to white, so that the gauge's colour does not carry over into the skip bar.
    g.SetColor(Color(255, 255, 255, 255));
    DrawSkipBar(g);
}

void CFishingBoard::DrawOverlay(Graphics& g) {
    CBaseBoard::DrawOverlay(g);
    BoardShell& shell = GetBoardShell();
    if (mLine.GetBreakFade() != 0.0f) shell.DrawScreenFaderWithAlpha(g, mLine.GetBreakFade() * 255.0f);
    if (mLine.GetCatchFade() != 0.0f) shell.DrawScreenFaderWithAlpha(g, mLine.GetCatchFade() * 255.0f);
    // The dimmer is drawn over the fades, and left out while the close-up dialog is open.
    if (!IsDialogOpen(kCloseUpDialog)) DrawDimmer(g);
}

} // namespace Ember
