/*
 * Reads the pipe pieces from the level data and lets the player carry them one at a time between
 * their first places and the grid in PipeGrid. mHeldPiece decides what a click means: at -1 it
 * picks a piece up, otherwise it lays the held one down. In between, UpdatePuzzle moves the piece
 * with the pointer and DrawPuzzle draws it. mPipes and mPieceObjects must be filled together,
 * since one index serves both.
 */
#include "minigames/DistilleryBoard.h"

#include "framework/TwisterRandom.h"
#include "game/BoardShell.h"
#include "game/DataValues.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/UserProfile.h"
#include "game/XmlNode.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

namespace Ember {

namespace {

const char kDistillerySounds[] = "sounds/ep_6/distillery_mini_game/";
const char kInsideLevel[] = "data/levels/ep_6/distillery_inside/distillery_inside.xml";

void PlayDistillerySound(const std::string& name) {
    PlayOnce(kDistillerySounds + name);
}

} // namespace

CDistilleryBoard::CDistilleryBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)) {
    ReadLevel();
    // The pipes stand fitted in the distillery from the first visit on, solved or not.
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser();
        profile != nullptr && profile->GetFlag("pipes_ep6_on_right_place") != "yes") {
        profile->SetFlag("pipes_ep6_on_right_place", "yes");
        profile->EnableObject(kInsideLevel, "pipes", false, true, 0.0f, 3.0f);
    }
    mPipes.Rebuild();
}

void CDistilleryBoard::ReadLevel() {
    std::unique_ptr<CXmlNode> level = LoadMinigameLevelTree();
    if (!level) return;
    const CXmlNode* details = level->FindChild("details");
    if (details == nullptr) return;
    for (int i = 0; i < static_cast<int>(details->GetChildCount()); ++i) {
        const CXmlNode* detail = details->ChildAt(i);
        // A pipe without its name is never on the board; one without its size or its cells takes
        // no place on the grid.
        const CXmlAttribute* name = RequireDataAttribute(*detail, "name");
        for (const char* needed : {"size_x", "size_y", "collisions"})
            RequireDataAttribute(*detail, needed);
        CDrawableObject* object = name != nullptr ? FindObject(name->value) : nullptr;
        // Skipped before either list grows, so the piece and object indexes stay equal.
        if (object == nullptr) continue;
        PipePiece piece = PipeGrid::MakePiece(object->GetName(), ReadDataInt(*detail, "size_x").value_or(0),
                                              ReadDataInt(*detail, "size_y").value_or(0),
                                              detail->GetAttribute("collisions"));
        // The position at loading is the home that a piece returns to when it does not fit.
        const CVector2 home = object->GetPosition();
        mPipes.AddPiece(std::move(piece));
        mPieceObjects.push_back({object, home.x, home.y});
    }
}

// Gives null for an index out of range, -1 included, so callers use it as their test for a piece
// in hand.
CDrawableObject* CDistilleryBoard::GetPieceObject(int piece) const {
    if (piece < 0 || piece >= static_cast<int>(mPieceObjects.size())) return nullptr;
    return mPieceObjects[static_cast<size_t>(piece)].object;
}

void CDistilleryBoard::LetGo() {
    if (CDrawableObject* object = GetPieceObject(mHeldPiece)) object->SetDrawnByOwner(false);
    mHeldPiece = -1;
}

void CDistilleryBoard::MouseDown(int x, int y, int clickCount) {
    if (mFrame.mSolved) return;
    if (CDrawableObject* object = GetPieceObject(mHeldPiece)) {
        PlayDistillerySound(RandomInt(100) > 50 ? "place_pipe_1" : "place_pipe_2");
        mPipes.Rebuild(mHeldPiece);
        const CVector2 topLeft = object->GetTopLeft();
        // The cell comes from the piece's top left corner, not from the click. If column 3 and row
        // 2 fit, the corner is set to 3 and 2 times kCellSize, so the piece lines up with the
        // grid.
        const CellPoint cell = PipeGrid::CellOf(topLeft.x, topLeft.y);
        if (mPipes.Fits(mHeldPiece, cell.column, cell.row)) {
            object->SetTopLeftPoint(CVector2(static_cast<float>(cell.column * PipeGrid::kCellSize),
                                             static_cast<float>(cell.row * PipeGrid::kCellSize)));
            mPipes.SetCell(mHeldPiece, cell.column, cell.row);
        } else {
            const PieceObject& piece = mPieceObjects[static_cast<size_t>(mHeldPiece)];
            object->SetPosition(piece.homeX, piece.homeY);
            mPipes.SetCell(mHeldPiece, -1, -1);
        }
        LetGo();
        mPipes.Rebuild();
        if (mPipes.IsSolved()) mFrame.Solve();
        // The click that lays a piece down must not also pick up what lies under the pointer.
        return;
    }
    CDrawableObject* hit = ObjectAt(x, y, false);
    if (hit == nullptr) return;
    for (size_t i = 0; i < mPieceObjects.size(); ++i) {
        CDrawableObject* object = mPieceObjects[i].object;
        // The match is by name, so of two pieces with one name the first one read is taken.
        if (object->GetName() != hit->GetName()) continue;
        mHeldPiece = static_cast<int>(i);
        object->SetDrawnByOwner(true);
        const CVector2 position = object->GetPosition();
        // Keeps the piece from jumping to the pointer. Grabbed at x 300 with the piece at 280, the
        // offset is 20; with the pointer at 350 the piece then stands at 330.
        mGrabDX = static_cast<float>(x) - position.x;
        mGrabDY = static_cast<float>(y) - position.y;
        mPipes.Rebuild(mHeldPiece);
        PlayDistillerySound("take_pipe");
        return;
    }
}

void CDistilleryBoard::UpdatePuzzle() {
    if (CDrawableObject* object = GetPieceObject(mHeldPiece))
        object->SetPosition(static_cast<float>(gLastMouseX) - mGrabDX,
                            static_cast<float>(gLastMouseY) - mGrabDY);
}

void CDistilleryBoard::DrawPuzzle(Graphics& g) {
    if (CDrawableObject* object = GetPieceObject(mHeldPiece)) object->DrawNow(g);
}

void CDistilleryBoard::SkipPuzzle() {
    // UpdatePuzzle moves whatever is in hand, so a piece must be let go before it is put in its
    // final place.
    LetGo();
    mFrame.Solve();
    mPipes.LayOutSolution();
    for (size_t i = 0; i < mPieceObjects.size(); ++i) {
        const PipePiece& piece = mPipes.Pieces()[i];
        // A piece whose name has no target keeps its position.
        if (!PipeGrid::TargetOf(piece.name)) continue;
        mPieceObjects[i].object->SetTopLeftPoint(
            CVector2(static_cast<float>(piece.column * PipeGrid::kCellSize),
                     static_cast<float>(piece.row * PipeGrid::kCellSize)));
    }
}

} // namespace Ember
