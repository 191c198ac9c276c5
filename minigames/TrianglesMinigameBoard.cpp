/*
 * Ties the level's circle and triangle objects to the rules, which alone decide where a circle
 * belongs. A click turns the rules at once and the objects then glide to the centres of their new
 * places. Each puzzle update passes the gliding places and the hovered triangle to the rules, and
 * solves the frame when enough places are correct. Drawing reads the glow and highlight strengths
 * back from the rules. Place centres are the circles' positions at load, so they must be taken
 * before anything moves.
 */
#include "minigames/TrianglesMinigameBoard.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Transform.h"
#include "framework/TwisterRandom.h"
#include "game/BoardShell.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

namespace Ember {

namespace {

const char kTrianglesImages[] = "images/ep_6/trianglesMinigame/";
const char kTrianglesSounds[] = "sounds/ep_6/trianglesminigame/";

std::string NumberedObject(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

} // namespace

// MakeRules fills the other members while mRules is being initialised, so mRules has to stay the
// last member declared. Placed earlier, the arrays' own initialisers would run afterwards and wipe
// the circles, centres and images just stored.
CTrianglesMinigameBoard::CTrianglesMinigameBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)), mRules(MakeRules(*this)) {
    // The hidden doors open from the first visit on, solved or not; written on every entry.
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        profile->SetFlag("need_open_hidden_doors_ep6", "yes");
}

// Runs once the shared frame has read the level, before the rules exist.
TriangleRotation CTrianglesMinigameBoard::MakeRules(CTrianglesMinigameBoard& board) {
    WorldHost& host = GetWorldHost();
    board.mArrows[0] = host.GetImage(std::string(kTrianglesImages) + "arrow1", true, false);
    board.mArrows[1] = host.GetImage(std::string(kTrianglesImages) + "arrow2", true, false);
    std::array<bool, TriangleRotation::kPlaces> present{};
    for (int n = 1; n <= TriangleRotation::kPlaces; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        CDrawableObject* circle = board.FindObject(NumberedObject("circle_", n));
        board.mCircles[i] = circle;
        present[i] = circle != nullptr;
        // A missing circle leaves its centre at the default and its glow image null. The rules
        // mark the place empty, so no turn sends a circle there.
        if (circle == nullptr) continue;
        board.mCentres[i] = circle->GetPosition();
        board.mGlowImages[i] =
            host.GetImage(circle->GetImageFolder() + circle->GetName() + "_active", true, false);
    }
    for (int n = 1; n <= TriangleRotation::kTriangles; ++n)
        board.mTriangleObjects[static_cast<size_t>(n - 1)] = board.FindObject(NumberedObject("triangle_", n));
    return TriangleRotation(present);
}

bool CTrianglesMinigameBoard::AnyCircleMoving() const {
    for (const CDrawableObject* circle : mCircles)
        if (circle != nullptr && circle->IsMoving()) return true;
    return false;
}

void CTrianglesMinigameBoard::MouseDown(int x, int y, int clickCount) {
    // One turn at a time: every circle must have arrived before the next turn is taken.
    if (mFrame.mSolved || AnyCircleMoving()) return;
    CDrawableObject* hit = ObjectAt(x, y, false);
    if (hit == nullptr) return;
    for (int t = 1; t <= TriangleRotation::kTriangles; ++t) {
        if (GetTriangle(t) != hit) continue;
        // A successful turn means all three places hold circles, and the rules only know circles
        // whose objects were found, so GetCircle below cannot give null.
        if (!mRules.Turn(t)) return;
        // The rules have already turned, so each place is asked for its new circle. After the
        // first turn of triangle 1, place 3 holds circle 1, which glides to the centre of place 3.
        for (int place : mRules.GetTriangle(t).places) {
            const CVector2 centre = GetPlaceCentre(place);
            GetCircle(mRules.GetPlace(place).circle)->MoveTo(centre.x, centre.y, kGlideSpeed, 0.0f);
        }
        PlayOnce(std::string(kTrianglesSounds) + (RandomInt(100) >= 50 ? "move_2" : "move_1"));
        return;
    }
}

void CTrianglesMinigameBoard::UpdatePuzzle() {
    int hovered = 0;
    CDrawableObject* over = GetHoveredObject();
    // The null test keeps an empty hover from matching a triangle the level lacks, since both
    // would be null.
    for (int t = 1; t <= TriangleRotation::kTriangles; ++t)
        if (over != nullptr && GetTriangle(t) == over) hovered = t;
    if (hovered != 0 && !mFrame.mSolved) GetBoardShell().SetCursorKind(kTriangleCursor);
    std::array<bool, TriangleRotation::kPlaces> moving{};
    for (int p = 1; p <= TriangleRotation::kPlaces; ++p) {
        const int circle = mRules.GetPlace(p).circle;
        // Indexed by place, not by circle: after circle 1 has been turned to place 3, its glide is
        // reported in moving[2].
        moving[static_cast<size_t>(p - 1)] = circle != 0 && GetCircle(circle)->IsMoving();
    }
    // The count follows the rules, not the objects on screen, so the puzzle can be solved while
    // the last three circles are still gliding.
    if (mRules.Step(moving, hovered, mFrame.mSolved, gFrameTime) >= TriangleRotation::kCorrectToWin)
        mFrame.Solve();
}

void CTrianglesMinigameBoard::DrawPuzzle(Graphics& g) {
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(true);
    for (int p = 1; p <= TriangleRotation::kPlaces; ++p) {
        const TriangleRotation::Place& place = mRules.GetPlace(p);
        if (place.circle == 0 || place.glow <= 0.0f) continue;
        EmberImage* glow = mGlowImages[static_cast<size_t>(place.circle - 1)];
        if (glow == nullptr) continue;
        // The strength belongs to the place but the image and position belong to the circle, so
        // the glow travels with a gliding circle. A glow of 0.5 gives alpha 127.
        const CVector2 at = GetCircle(place.circle)->GetPosition();
        g.SetColor(Color(255, 255, 255, static_cast<int>(place.glow * 255.0f)));
        Transform transform;
        g.DrawImageTransform(glow, transform, at.x, at.y);
    }
    for (int t = 1; t <= TriangleRotation::kTriangles; ++t) {
        const TriangleRotation::Triangle& triangle = mRules.GetTriangle(t);
        EmberImage* arrow = mArrows[triangle.arrow - 1];
        // The rules hold all nine triangles even when the level lacks an object, so the object is
        // tested before its position is read.
        if (triangle.highlight <= 0.0f || arrow == nullptr || GetTriangle(t) == nullptr) continue;
        const CVector2 at = GetTriangle(t)->GetPosition();
        g.SetColor(Color(255, 255, 255, static_cast<int>(triangle.highlight * 255.0f)));
        Transform transform;
        g.DrawImageTransform(arrow, transform, at.x, at.y);
    }
}

void CTrianglesMinigameBoard::EndGlides() {
    for (CDrawableObject* circle : mCircles) {
        if (circle == nullptr || !circle->IsMoving()) continue;
        // The target is copied out first, because it is zeroed once the circle stands on it.
        const CVector2 end = circle->GetMoveTarget();
        circle->SetPosition(end.x, end.y);
        circle->moveTargetX = circle->moveTargetY = 0.0f;
    }
}

void CTrianglesMinigameBoard::SkipPuzzle() {
    // A glide left running would carry its circle on from the laid-out place to where the last
    // turn sent it.
    EndGlides();
    // With a circle missing this changes nothing: the circles stay where their glides ended, and
    // the puzzle is still marked solved below. Otherwise every place holds a circle, for example
    // circle 3 on place 2, and the objects are set there without a glide.
    if (mRules.LayOutSolution()) {
        for (int p = 1; p <= TriangleRotation::kPlaces; ++p) {
            const CVector2 centre = GetPlaceCentre(p);
            GetCircle(mRules.GetPlace(p).circle)->SetPosition(centre.x, centre.y);
        }
    }
    mFrame.Solve();
}

} // namespace Ember
