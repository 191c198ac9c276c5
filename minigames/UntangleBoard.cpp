/*
 * Runs the untangling puzzle on screen: mStages holds the lines, crossings and fades, while this
 * board owns the link from point numbers to scene objects and supplies their positions. The
 * constructor reads the stages and starts the first. A press picks a point, updates move it with
 * the mouse, drags refresh the crossings, and the release decides whether the stage is cleared.
 * The update then fades the stage out and starts the next, until none is left and the frame is
 * solved. Line numbers index mPoints, so both are rebuilt together.
 */
#include "minigames/UntangleBoard.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Transform.h"
#include "game/GameGlobals.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

#include <algorithm>
#include <cmath>

namespace Ember {

namespace {

const char kUntangleImages[] = "images/ep_5/untangle_minigame/";
const char kPoint[] = "point_";
constexpr float kPointFadeIn = 2.5f;

bool IsPoint(const CDrawableObject& object) {
    return object.GetName().find(kPoint) != std::string::npos;
}

} // namespace

CUntangleBoard::CUntangleBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)) {
    // Each attribute of "pairs" is one stage, played in attribute order; its name is not used.
    // Without the level tree or that node the list stays empty, and StartStage solves the puzzle
    // at once.
    std::vector<std::string> stages;
    if (std::unique_ptr<CXmlNode> level = LoadMinigameLevelTree()) {
        if (const CXmlNode* pairs = level->FindChild("pairs"))
            for (unsigned i = 0; i < pairs->GetAttributeCount(); ++i)
                stages.push_back(pairs->AttributeAt(i)->value);
    }
    mStages = UntangleStages(std::move(stages));
    mLineBlack = HudImage(kUntangleImages + std::string("line_black"));
    mLineRed = HudImage(kUntangleImages + std::string("line_red"));
    mLineGreen = HudImage(kUntangleImages + std::string("line_green"));
    StartStage();
    // Only the points can be picked.
    for (const std::unique_ptr<CDrawableObject>& object : mObjects)
        if (!IsPoint(*object)) object->SetHitTestable(false);
}

std::pair<CDrawableObject*, CDrawableObject*> CUntangleBoard::GetLinePoints(size_t line) const {
    const UntangleStages::Line& l = mStages.GetLines().at(line);
    return {mPoints[static_cast<size_t>(l.first)], mPoints[static_cast<size_t>(l.second)]};
}

CVector2 CUntangleBoard::PositionOf(int point) const {
    return mPoints[static_cast<size_t>(point)]->GetPosition();
}

void CUntangleBoard::ComputeCrossings() {
    mStages.ComputeCrossings([this](int point) { return PositionOf(point); });
}

void CUntangleBoard::StartStage() {
    mPoints.clear();
    // NextStage drops the old lines just as mPoints is emptied, so no line is left naming a point
    // that is gone.
    const auto pairs = mStages.NextStage();
    if (!pairs) {
        mFrame.Solve();
        return;
    }
    // Every stage starts from the places the scene gives the points.
    for (const std::unique_ptr<CDrawableObject>& object : mObjects) {
        if (!IsPoint(*object)) continue;
        object->Hide(0.0f);
        object->SetAlpha(0.0f);
        // The first stage records each point's place; later the emplace finds the entry and
        // inserts nothing, so the recorded place is restored, undoing the player's drags.
        auto [start, inserted] = mStartPositions.emplace(object.get(), object->GetPosition());
        if (!inserted) object->SetPosition(start->second.x, start->second.y);
    }
    // Gives a point its index in mPoints, adding it when first met, so a point shared by several
    // lines keeps one number. Pairs 1 2 and 2 3 make three points and two lines.
    auto number = [this](CDrawableObject* point) {
        auto it = std::find(mPoints.begin(), mPoints.end(), point);
        if (it != mPoints.end()) return static_cast<int>(it - mPoints.begin());
        mPoints.push_back(point);
        return static_cast<int>(mPoints.size()) - 1;
    };
    for (const auto& [first, second] : *pairs) {
        CDrawableObject* a = FindObject(kPoint + first);
        CDrawableObject* b = FindObject(kPoint + second);
        if (a == nullptr || b == nullptr) continue;
        // C++ leaves open which argument is numbered first, so a new pair may become 0, 1 or 1, 0.
        // Either works, because the line and mPoints agree.
        mStages.AddLine(number(a), number(b));
        for (CDrawableObject* point : {a, b}) {
            point->Show();
            point->FadeIn(kPointFadeIn, 0.0f, true);
            point->boundsHitTest = true;
        }
    }
    ComputeCrossings();
}

void CUntangleBoard::MouseDown(int x, int y, int clickCount) {
    // A cleared stage takes no input while it fades out, so no drag can reach into the next stage.
    if (mFrame.mSolved || mStages.IsCleared()) return;
    CDrawableObject* object = ObjectAt(x, y, false);
    if (object == nullptr || !IsPoint(*object)) return;
    PlayOnce("sounds/game_sounds/game_click");
    mDragPoint = object;
    const CVector2 at = object->GetPosition();
    // Keeps the point from jumping to the pointer. Grabbed at (108, 95) while standing at (100,
    // 100), the offset is (8, -5); with the mouse at (150, 120) the point goes to (142, 125).
    mGrabDX = static_cast<float>(x) - at.x;
    mGrabDY = static_cast<float>(y) - at.y;
}

void CUntangleBoard::MouseDrag(int x, int y) {
    // The point itself follows the mouse in the update.
    if (mDragPoint != nullptr && !mFrame.mSolved) ComputeCrossings();
}

void CUntangleBoard::MouseUp(int x, int y) {
    if (mFrame.mSolved || mStages.IsCleared() || mDragPoint == nullptr) return;
    mDragPoint = nullptr;
    // Judges the point where the last update put it, since the release itself does not move it.
    mStages.Release([this](int point) { return PositionOf(point); });
}

void CUntangleBoard::Update() {
    if (!UpdateFrameBase()) return;
    UpdateSkipCountdown();
    UpdateHelp();
    // Comes before the alpha loop, so that loop already works on the new stage's lines and points.
    if (mStages.StepFade(gFrameTime)) StartStage();
    for (const UntangleStages::Line& line : mStages.GetLines())
        for (int point : {line.first, line.second})
            mPoints[static_cast<size_t>(point)]->SetAlpha(mStages.GetFade() * 255.0f);
    // Stops the fade from growing past 1 during play; otherwise a stage played for ten seconds
    // would need about ten seconds to fade out.
    mStages.LimitFade();
    if (mDragPoint != nullptr)
        mDragPoint->SetPosition(static_cast<float>(gLastMouseX) - mGrabDX, static_cast<float>(gLastMouseY) - mGrabDY);
    mStages.StepGlow(gFrameTime);
    UpdateCompletion();
}

void CUntangleBoard::DrawLayerHook(Graphics& g, int layer) {
    // DrawLine scales by the red image's width, so without that image no line can be drawn at all.
    if (layer != kLineLayer || mLineRed == nullptr) return;
    g.SetColorizeImages(true);
    g.SetImageFiltering(true);
    for (const UntangleStages::Line& line : mStages.GetLines())
        DrawLine(g, line);
    g.SetColorizeImages(false);
    g.SetDrawMode(DRAWMODE_NORMAL);
}

void CUntangleBoard::DrawLine(Graphics& g, const UntangleStages::Line& line) {
    const CVector2 a = PositionOf(line.first), b = PositionOf(line.second);
    const CVector2 d = (a - b).GetNormalized();
    const float length = (a - b).GetLength();
    // Rounding may carry a unit vector's part just past 1.
    float angle = std::acos(std::clamp(d.x, -1.0f, 1.0f));
    if (d.y > 0.0f) angle = -angle;
    Transform transform;
    // Scaled before it is turned, so the stretch runs along the line. A length of 100 on an image
    // 50 wide gives 2; the black and green images share this scale and need the same width.
    transform.Scale(length / static_cast<float>(mLineRed->GetWidth()), 1.0f);
    transform.RotateRad(angle);
    // The middle of the line: half its length back from a towards b.
    const float mx = a.x - d.x * length / 2.0f, my = a.y - d.y * length / 2.0f;
    const float fade = mStages.GetFade() * 255.0f;
    auto draw = [&](EmberImage* image, int mode, float alpha) {
        if (image == nullptr) return;
        g.SetDrawMode(mode);
        g.SetColor(Color(255, 255, 255, static_cast<int>(alpha)));
        g.DrawImageTransform(image, transform, mx, my);
    };
    // Black is the base and the glows are added over it, each weakened by the stage's fade. With
    // fade and red both 0.5, black gets alpha 127 and red 63.
    draw(mLineBlack, DRAWMODE_NORMAL, fade);
    if (line.red > 0.0f) draw(mLineRed, DRAWMODE_ADDITIVE, line.red * fade);
    if (line.green > 0.0f) draw(mLineGreen, DRAWMODE_ADDITIVE, line.green * fade);
}

} // namespace Ember
