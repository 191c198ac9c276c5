/*
 * Lets the player turn and swap the fountain's parts, with FountainPieces holding the rules and
 * state and the scene objects only mirroring it. Each mouse handler changes the pieces, plays the
 * sounds their result asks for and calls ShowPieces to copy position, angle, grey and selection to
 * the objects. A part's number is its index both in mPieces and in mPartObjects, so the two must
 * be filled in step. Update also moves swapped pieces and drives the two cue images.
 */
#include "minigames/RepairFountainBoard.h"

#include "framework/Graphics.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/UserProfile.h"
#include "media/EmberImage.h"
#include "minigames/DoorRings.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

namespace Ember {

namespace {

const char kGameClick[] = "sounds/game_sounds/game_click";
const char kMoving[] = "sounds/ep_4/repair_fontan_minigame/moving_piece";
const char kInPlace[] = "sounds/ep_4/repair_fontan_minigame/piece_on_right_place";
const char kForest[] = "data/levels/ep_4/forest/forest.xml";
// What is finished, and the scene around the puzzle, is shown a little grey.
constexpr Color kFountainDoneColor = Color(200, 200, 200, 255);

bool IsPieceName(const std::string& name) {
    return name.find("button") != std::string::npos;
}

} // namespace

CRepairFountainBoard::CRepairFountainBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)) {
    // The flag limits these story changes to the first visit of a profile.
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser();
        profile != nullptr && profile->GetFlag("bone_ep4_added") != "yes") {
        profile->SetFlag("bone_ep4_added", "yes");
        profile->DisableZone(kForest, "to_monkeys");
        profile->AddTask(3745, -1);
        profile->SetFlag("monkey_must_throw_bone", "yes");
    }
    // The discs come first and so take the lowest part numbers. They also have to be registered
    // before the loop below, or FindPart would not know them and they would be greyed as scenery.
    for (const char* name : {"circle_1", "circle_2"}) {
        CDrawableObject* disc = FindObject(name);
        // A missing disc is skipped in both lists, which keeps the part numbers matching.
        if (disc == nullptr) continue;
        mPieces.AddDisc(disc->GetPosition(), AngleDrag::StartAngle());
        mPartObjects.push_back(disc);
    }
    for (const std::unique_ptr<CDrawableObject>& object : mObjects) {
        if (IsPieceName(object->GetName())) {
            mPieces.AddPiece(object->GetPosition(), AngleDrag::StartAngle());
            mPartObjects.push_back(object.get());
        } else if (FindPart(object.get()) < 0) {
            object->SetColor(kFountainDoneColor);
        }
    }
    // Sized once all parts are known and before the first ShowPieces, which indexes it by part
    // number.
    mShownGrey.assign(mPartObjects.size(), false);
    mRotateCue = HudImage("images/ep_4/repair_fountain_minigame/rotate");
    mMoveCue = HudImage("images/ep_4/repair_fountain_minigame/move");
    mPieces.ShufflePieces();
    ShowPieces();
}

CDrawableObject* CRepairFountainBoard::GetPartObject(int part) const {
    // Indexes outside the list, −1 included, give null, so callers can pass a selected or rotating
    // number that stands for no part.
    if (part < 0 || part >= static_cast<int>(mPartObjects.size())) return nullptr;
    return mPartObjects[static_cast<size_t>(part)];
}

int CRepairFountainBoard::FindPart(const CDrawableObject* object) const {
    for (size_t i = 0; i < mPartObjects.size(); ++i)
        if (mPartObjects[i] == object) return static_cast<int>(i);
    return -1;
}

void CRepairFountainBoard::ShowPieces() {
    for (int i = 0; i < mPieces.Count(); ++i) {
        const FountainPieces::Part& part = mPieces.Get(i);
        CDrawableObject* object = mPartObjects[static_cast<size_t>(i)];
        object->SetPosition(part.point.x, part.point.y);
        object->SetAngle(part.angle);
        // Grey goes one way: the colour is set once per part and never taken back here.
        if (part.grey && !mShownGrey[static_cast<size_t>(i)]) {
            object->SetColor(kFountainDoneColor);
            mShownGrey[static_cast<size_t>(i)] = true;
        }
    }
    const int selected = mPieces.GetSelected();
    // Scales are touched only when the selection changes; in other frames a scale animation, such
    // as the one SkipPuzzle starts, is left alone.
    if (selected == mShownSelected) return;
    if (CDrawableObject* old = GetPartObject(mShownSelected)) old->SetScale(1.0f);
    if (CDrawableObject* now = GetPartObject(selected)) now->SetScale(FountainPieces::kSelectedScale);
    mShownSelected = selected;
}

void CRepairFountainBoard::MouseDown(int x, int y, int clickCount) {
    if (mFrame.mSolved) return;
    CDrawableObject* object = ObjectAt(x, y, false);
    if (object == nullptr) return;
    // Scenery has no part number, so a press on it reaches the pieces as −1.
    const FountainPieces::PressResult result = mPieces.Press(FindPart(object));
    // Turning is measured from where the pointer went down, so the drag has to be aimed before the
    // first move.
    if (result.aim) mDrag.Aim(object->GetPosition(), CVector2(static_cast<float>(x), static_cast<float>(y)));
    if (result.click) PlayOnce(kGameClick);
    if (result.swapped) PlayOnce(kMoving);
    ShowPieces();
}

void CRepairFountainBoard::MouseDrag(int x, int y) {
    // Null while no part is being turned, which makes any other drag do nothing.
    CDrawableObject* turned = GetPartObject(mPieces.GetRotating());
    if (mFrame.mSolved || turned == nullptr) return;
    const AngleDrag::Step step = mDrag.Move(turned->GetPosition(), CVector2(static_cast<float>(x), static_cast<float>(y)),
                                            mPieces.Get(mPieces.GetRotating()).angle);
    if (!step.moved) return;
    mPieces.Turn(step.angle);
    ShowPieces();
    if (step.soundDue) PlayOneOf(DoorRings::kGrind1, DoorRings::kGrind2);
}

void CRepairFountainBoard::MouseUp(int x, int y) {
    // A release counts only when a turn is under way; one that follows a mere selection or swap
    // ends here.
    if (mFrame.mSolved || mPieces.GetRotating() < 0) return;
    const FountainPieces::ReleaseResult result = mPieces.Release();
    if (result.clicked) PlayOnce(kInPlace);
    // The final angle is shown before the frame is told of the solution.
    ShowPieces();
    if (result.solved) mFrame.Solve();
}

void CRepairFountainBoard::Update() {
    const bool active = UpdateFrameBase();
    // Swapped pieces glide on while the game stands still, as every scene object moves.
    mPieces.Glide();
    ShowPieces();
    if (!active) return;
    UpdateSkipCountdown();
    UpdateHelp();
    const CDrawableObject* selected = GetPartObject(mPieces.GetSelected());
    mCues.Step(selected != nullptr, selected != nullptr && selected->GetBounds().Contains(gLastMouseX, gLastMouseY));
    // Kept from the last selection, so that cues still fading after a deselection stay in place.
    if (selected != nullptr) mCuePosition = selected->GetPosition();
    // The wait over, the last help opens; the board leaves once it has been closed.
    if (!UpdateCompletion()) ShowHelpDialog(kSolvedHelpText, 0.0f, 0.0f, 0.0f, false);
}

void CRepairFountainBoard::Draw(Graphics& g) {
    CMinigameBoard::Draw(g);
    // Both cues carry their own alpha, already on the 0 to 255 scale, and need colouring switched
    // on; it is switched off below for whatever is drawn next.
    g.SetColorizeImages(true);
    g.SetDrawMode(DRAWMODE_NORMAL);
    if (mRotateCue != nullptr) {
        g.SetColor(Color(255, 255, 255, static_cast<int>(mCues.rotateAlpha)));
        // This cue hangs at a fixed offset, 60 pixels left and 95 up, while the move cue is
        // centred by its own size.
        g.DrawImage(mRotateCue, static_cast<int>(mCuePosition.x - 60), static_cast<int>(mCuePosition.y - 95));
    }
    if (mMoveCue != nullptr) {
        g.SetColor(Color(255, 255, 255, static_cast<int>(mCues.moveAlpha)));
        g.DrawImage(mMoveCue, static_cast<int>(mCuePosition.x) - mMoveCue->GetWidth() / 2,
                    static_cast<int>(mCuePosition.y) - mMoveCue->GetHeight() / 2);
    }
    g.SetColorizeImages(false);
}

void CRepairFountainBoard::SkipPuzzle() {
    // Marking the frame solved first also shuts the mouse handlers, which return at once when
    // mSolved is set.
    mFrame.Solve();
    mPieces.FinishAll();
    // GetPieces gives part numbers, so they index mPartObjects directly. Each piece eases back to
    // its normal size in case it was enlarged by selection.
    for (int piece : mPieces.GetPieces())
        mPartObjects[static_cast<size_t>(piece)]->ScaleTo(1.0f, 1.0f, 0.005f, 0.0f);
    ShowPieces();
}

} // namespace Ember
