/*
 * Connects the piece rules in DoorPieces to the scene objects and the mouse. The constructor
 * collects the pieces, and from then on an index means the same piece in mPieces and in
 * mObjectsOfPieces. A press only marks a piece as held; the swaps happen in Update, which asks the
 * rules at each step what to do with the piece under the pointer. The rules own the positions, and
 * PlacePieces copies them to the objects after a change.
 */
#include "minigames/CirceDoorsBoard.h"

#include "framework/Graphics.h"
#include "framework/Transform.h"
#include "framework/TwisterRandom.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/UserProfile.h"
#include "media/EmberImage.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

#include <algorithm>

namespace Ember {

namespace {

const char kMove1[] = "sounds/ep_4/circe_doors_minigame/move_1";
const char kMove2[] = "sounds/ep_4/circe_doors_minigame/move_2";
constexpr int kDoorsTask = 3746;

} // namespace

CCirceDoorsBoard::CCirceDoorsBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)) {
    mSelectionImage = HudImage("images/ep_4/circe_doors_minigame/selection");
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            CDrawableObject* piece =
                FindObject("circe_puzzle_" + std::to_string(row) + "_" + std::to_string(column));
            // A cell without its object is left out of both lists, so their indexes still agree.
            if (piece == nullptr) continue;
            mPieces.Add(row, column, piece->GetPosition());
            mObjectsOfPieces.push_back(piece);
        }
    }
    mPieces.Shuffle();
    PlacePieces();
    // The task is completed as soon as the board opens, not when the doors are solved.
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        if (profile->IsTaskActive(kDoorsTask)) profile->CompleteTask(kDoorsTask);
}

void CCirceDoorsBoard::PlacePieces() {
    const std::vector<DoorPieces::Piece>& pieces = mPieces.GetPieces();
    for (size_t i = 0; i < pieces.size(); ++i)
        mObjectsOfPieces[i]->SetPosition(pieces[i].point.x, pieces[i].point.y);
}

int CCirceDoorsBoard::PieceAt(int x, int y) const {
    CDrawableObject* object = ObjectAt(x, y, false);
    if (object == nullptr) return -1;
    const auto it = std::find(mObjectsOfPieces.begin(), mObjectsOfPieces.end(), object);
    return it == mObjectsOfPieces.end() ? -1 : static_cast<int>(it - mObjectsOfPieces.begin());
}

// Does nothing when no piece is held, so the mouse release may come after Update has already let
// the piece go.
void CCirceDoorsBoard::LetGo() {
    if (mHeld < 0) return;
    mObjectsOfPieces[mHeld]->SetHitTestable(true);
    mHeld = -1;
}

void CCirceDoorsBoard::MouseDown(int x, int y, int clickCount) {
    if (mFrame.mSolved) return;
    // A press with a piece still in hand drops it; taking another at once would leave the first
    // out of hit testing.
    if (mHeld >= 0) {
        LetGo();
        return;
    }
    mHeld = PieceAt(x, y);
    // The pointer now finds the pieces beneath the held one.
    if (mHeld >= 0) mObjectsOfPieces[mHeld]->SetHitTestable(false);
}

void CCirceDoorsBoard::MouseUp(int x, int y) {
    LetGo();
}

void CCirceDoorsBoard::Update() {
    if (!UpdateFrameBase()) return;
    mPieces.Tick();
    UpdateSkipCountdown();
    UpdateHelp();
    // Read before PlacePieces runs, so the frame shows where the piece stood after the previous
    // update.
    if (mLastHeld >= 0) mSelectionPoint = mObjectsOfPieces[mLastHeld]->GetPosition();
    if (mHeld >= 0) {
        mLastHeld = mHeld;
        const int hovered = PieceAt(gLastMouseX, gLastMouseY);
        if (hovered >= 0) {
            const DoorPieces::HoverResult result = mPieces.HoverOver(mHeld, hovered);
            if (result.soundDue) PlayOnce(RandomInt(100) <= 50 ? kMove2 : kMove1);
            if (result.what == DoorPieces::Hover::LetGo) LetGo();
        }
    }
    mPieces.Glide();
    PlacePieces();
    if (mPieces.IsSolved()) mFrame.Solve();
    UpdateCompletion();
}

void CCirceDoorsBoard::Draw(Graphics& g) {
    CMinigameBoard::Draw(g);
    // No frame until a piece has been held.
    if (mSelectionPoint == CVector2()) return;
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(false);
    Transform identity;
    g.DrawImageTransform(mSelectionImage, identity, mSelectionPoint.x, mSelectionPoint.y);
}

void CCirceDoorsBoard::SkipPuzzle() {
    mFrame.Solve();
    // SendHome changes only the rules' points, so the objects have to be moved after it.
    mPieces.SendHome();
    PlacePieces();
}

} // namespace Ember
