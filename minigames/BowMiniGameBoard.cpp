/*
 * Connects the bow's rules to the scene. The constructor finds the objects and starts the tension
 * sound, and each Update feeds the mouse to mAim and carries its state over to the bow, the arrow,
 * the camera and the volume. MouseDown and MouseUp only press and release; a shot that leaves
 * becomes a move of the arrow, which UpdateFlight follows until ArrowLanded counts it and brings
 * the arrow back. Scene objects and the sight picture may be absent, so their uses are guarded.
 */
#include "minigames/BowMiniGameBoard.h"

#include "framework/Graphics.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/SceneGlobals.h"

namespace Ember {

namespace {

const char kBowSounds[] = "sounds/ep_7/bow_minigame/";
const char kHiveHitAnimation[] = "data/animations/ep_7/itaka_coast/beehive_hit.anm";
// The beehive's picture after one, two and three hits.
const char* const kHivePictures[] = {"beehive_one_arrow", "beehive_two_arrows", "beehive_three_arrow"};

void PlayBowSound(const char* name) {
    PlayOnce(std::string(kBowSounds) + name);
}

} // namespace

CBowMiniGameBoard::CBowMiniGameBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)),
      mAim(CVector2(static_cast<float>(gLastMouseX), static_cast<float>(gLastMouseY))) {
    ReadLevel();
    mSightImage = GetWorldHost().GetImage("images/ep_7/bow_minigame/bow_sight", true, false);
    mBowAndHand = FindObject("bow_and_hand");
    StartLevelSound("sounds/ep_7/itaka_coast/bees", 0.0f);
    // The rest positions are the base to which Update adds the offset afresh each time, so the
    // wobble never accumulates.
    if (mBowAndHand != nullptr) {
        mBowRest = mBowAndHand->GetPosition();
        PinToScreen(*mBowAndHand);
    }
    mArrow = FindObject("arrow");
    if (mArrow != nullptr) {
        mArrowRest = mArrow->GetPosition();
        PinToScreen(*mArrow);
    }
    mBeehive = FindObject("beehive");
    // Started once and kept for the board's life: Update only changes its volume, and the
    // destructor stops it. A channel of -1 means there is no sound to steer.
    mTensionChannel = GetWorldHost().PlaySound(std::string(kBowSounds) + "tension", true, 1, false);
}

CBowMiniGameBoard::~CBowMiniGameBoard() {
    if (mTensionChannel != -1) GetWorldHost().StopSound(mTensionChannel);
}

void CBowMiniGameBoard::ReadLevel() {
    std::unique_ptr<CXmlNode> level = LoadMinigameLevelTree();
    if (!level) return;
    if (const CXmlAttribute* zones = level->FindAttribute("transfert_zones")) LoadZones(zones->value);
}

// Takes the object out of the camera's zoom and shift, so that the bow and arrow keep their screen
// places while the scene behind them zooms.
void CBowMiniGameBoard::PinToScreen(CDrawableObject& object) {
    object.cameraZoomApplies = false;
    object.cameraOffsetApplies = false;
}

void CBowMiniGameBoard::Update() {
    // Set before the early return below, so the camera keeps the bow's zoom even in a frame that
    // goes no further. The value is the one mAim reached in its previous update.
    gCameraScale = mAim.GetZoom();
    gCameraScaleCentre = CVector2(BowAim::kZoomCentreX, BowAim::kZoomCentreY);
    if (!UpdateFrameBase()) return;
    UpdateSkipCountdown();
    UpdateHelp();
    // The bow goes on aiming in the frame the wait after solving has passed, and after it.
    UpdateCompletion();
    // Comes before mAim.Update, so the bow already slackens in this frame.
    if (mFrame.mSolved) mAim.Lift();

    const int sightWidth = mSightImage != nullptr ? mSightImage->GetWidth() : 0;
    const int sightHeight = mSightImage != nullptr ? mSightImage->GetHeight() : 0;
    if (mAim.Update(gLastMouseX, gLastMouseY, sightWidth, sightHeight)) PlayBowSound("start_tension");
    const CVector2 offset = mAim.GetOffset();
    if (mBowAndHand != nullptr) mBowAndHand->SetPosition(mBowRest.x + offset.x, mBowRest.y + offset.y);
    // Only a resting arrow follows the bow; placing a flying one here would pull it back from its
    // move. The tension shifts it right and down by up to 100 pixels against the bow.
    if (mArrow != nullptr && !mAim.IsArrowFlying()) {
        const CVector2 tension = mAim.GetTension();
        mArrow->SetPosition(mArrowRest.x + offset.x + tension.x, mArrowRest.y + offset.y + tension.y);
    }
    if (BowAim::InAimArea(gLastMouseX, gLastMouseY)) GetBoardShell().SetCursorKind(kHiddenCursor);
    if (mTensionChannel != -1)
        GetWorldHost().SetSoundVolume(mTensionChannel, static_cast<int>(mAim.GetTensionVolume()));
    UpdateFlight();
}

void CBowMiniGameBoard::UpdateFlight() {
    if (!mAim.IsArrowFlying()) return;
    // An arrow that has stopped moving has arrived. Without an arrow object the flight ends here
    // too, so mArrowFlying cannot stay set.
    if (mArrow != nullptr && mArrow->IsMoving()) {
        const CVector2 target = mArrow->GetMoveTarget();
        if (!BowAim::IsShotTooShort(target, mAim.GetShotStart())) {
            mArrow->SetScale(BowAim::FlightScale(mArrow->GetPosition(), target, mAim.GetShotStart()));
            return;
        }
        // A shot that starts on its target has no way to shrink along: it lands at once.
        mArrow->SetScale(BowAim::kFarScale);
        mArrow->SetPosition(target.x, target.y);
        mArrow->moveTargetX = mArrow->moveTargetY = 0.0f;
    }
    ArrowLanded();
}

void CBowMiniGameBoard::ArrowLanded() {
    // Land raises the count before it is read, so a hit gives at least 1 and hits - 1 is a valid
    // picture index; the test against kHitsToWin bounds it above.
    if (mAim.Land()) {
        const int hits = mAim.GetHits();
        if (mAim.IsSolved()) mFrame.Solve();
        if (mBeehive != nullptr) {
            if (hits <= BowAim::kHitsToWin) mBeehive->ChangeImage(kHivePictures[hits - 1], 0.0f, false);
            mBeehive->PlayAnimation(kHiveHitAnimation, false, true, false);
        }
    }
    // Hit or miss, the arrow returns at full size and fades in. MouseUp refuses a shot until its
    // alpha is back at 255, so the fade also sets the pause between shots.
    if (mArrow != nullptr) {
        mArrow->SetScale(1.0f);
        mArrow->ScaleTo(1.0f, 1.0f, 100.0f, 0.0f);
        mArrow->FadeIn(kArrowFadeInStep, 0.0f, true);
    }
}

// Presses anywhere are accepted, because mAim.Update checks on its own whether the mouse is in the
// aim area.
void CBowMiniGameBoard::MouseDown(int x, int y, int clickCount) {
    if (!mFrame.mSolved) mAim.Press();
}

void CBowMiniGameBoard::MouseUp(int x, int y) {
    if (mFrame.mSolved) return;
    // The arrow leaves only once it rests fully faded in on the bow.
    const bool arrowReady = mArrow != nullptr && mArrow->GetAlpha() == 255.0f;
    const CVector2 arrowAt = mArrow != nullptr ? mArrow->GetPosition() : CVector2();
    // Uses the same mouse globals as Update, so the release is judged by the position the bow was
    // aimed with.
    const BowAim::Shot shot = mAim.Release(gLastMouseX, gLastMouseY, arrowReady, arrowAt);
    if (!shot.leaves) return;
    // A shot leaves only when arrowReady was true, so mArrow is not null here. The shift is half
    // the arrow's size at the final scale of 0.1: a cell 200 pixels wide adds 10.
    mArrow->MoveTo(shot.target.x + 0.05f * static_cast<float>(mArrow->GetCellWidth()),
                   shot.target.y + 0.05f * static_cast<float>(mArrow->GetCellHeight()), kArrowSpeed, 0.0f);
    PlayBowSound(shot.hit ? "shoot_right" : "shoot_wrong");
}

void CBowMiniGameBoard::Draw(Graphics& g) {
    CBaseBoard::Draw(g);
    DrawSkipBar(g);
    // The sight shows just where Update hides the cursor, and it is drawn last so that it lies
    // over the scene.
    if (mSightImage == nullptr || !BowAim::InAimArea(gLastMouseX, gLastMouseY)) return;
    const CVector2 sight = mAim.GetSight();
    g.SetColorizeImages(false);
    g.DrawImage(mSightImage, TruncateToPixel(sight.x) - mSightImage->GetWidth() / 2,
                TruncateToPixel(sight.y) - mSightImage->GetHeight() / 2);
}

} // namespace Ember
