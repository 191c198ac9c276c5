/*
 * Connects the level's scene and the player's mouse to a HorseStages, which holds the progress of
 * the puzzle. The constructor reads the stages, restores the saved objects and only then starts
 * them; after that each unblocked frame advances the stages and passes their solved state on to
 * mFrame. Skipping and the cheat both go through SolveAll, which settles the stages and the frame
 * together.
 */
#include "minigames/BuildHorseBoard.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "game/BoardShell.h"
#include "game/GameUtil.h"
#include "game/UserProfile.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/board/DrawableObject.h"

namespace Ember {

CBuildHorseBoard::CBuildHorseBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)) {
    // Raw pointers into mObjects, which keeps ownership. The list is filled before
    // RestoreAddedObjects runs, so objects added there are not in it.
    std::vector<CDrawableObject*> scene;
    std::unique_ptr<CXmlNode> level = LoadMinigameLevelTree();
    for (const std::unique_ptr<CDrawableObject>& object : mObjects)
        scene.push_back(object.get());
    mStages = std::make_unique<HorseStages>(scene, [this](const std::string& name) { return FindObject(name); });
    if (level) mStages->ReadStages(level->FindChild("contours"));
    RestoreDisabledObjects();
    RestoreAddedObjects();
    mStages->Start();
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    // The story task is completed by opening the board, not by solving it.
    if (profile != nullptr && profile->IsTaskActive(kStoryTask)) profile->CompleteTask(kStoryTask);
}

CBuildHorseBoard::~CBuildHorseBoard() = default;

void CBuildHorseBoard::Update() {
    // A pending level change holds the board as an open dialog does.
    if (!UpdateFrameBase() || IsLevelChangePending()) return;
    mStages->Update(gFrameTime);
    UpdateSkipCountdown();
    UpdateHelp();
    if (mStages->IsSolved()) mFrame.Solve();
    UpdateCompletion();
}

void CBuildHorseBoard::Draw(Graphics& g) {
    // The overlay pass is asked for here and once more by the base board: it is drawn twice.
    DeferOverlay(0);
    CBaseBoard::Draw(g);
    // Names are looked up anew for each drawing; one without an object, or with a layer outside
    // the two limits, is passed over.
    for (const std::string& name : mStages->GetStage()) {
        CDrawableObject* outline = FindObject(name);
        if (outline != nullptr && outline->GetRenderQueue() >= kLowestLayer &&
            outline->GetRenderQueue() <= kHighestLayer)
            outline->DrawNow(g);
    }
    DrawSkipBar(g);
    // Drawn last, so that the held part also covers the skip bar.
    if (CDrawableObject* held = mStages->GetHeld()) held->DrawNow(g);
}

void CBuildHorseBoard::DrawObjectOverlay(Graphics& g, CDrawableObject* object) {
    const auto glow = mStages->GetGlows().find(object->GetName());
    if (glow == mStages->GetGlows().end() || glow->second.mLevel == 0.0f) return;
    g.SetColorizeImages(true);
    // The glow level becomes the alpha: 0.5 gives 127, and 1 is fully opaque.
    g.SetColor(Color(255, 255, 255, static_cast<int>(glow->second.mLevel * 255.0f)));
    if (glow->second.mOverImage != nullptr) {
        const CVector2 topLeft = object->GetTopLeft();
        g.DrawImage(glow->second.mOverImage, TruncateToPixel(topLeft.x), TruncateToPixel(topLeft.y));
    }
    // Switched off again so that later images are not tinted with this alpha.
    g.SetColorizeImages(false);
}

void CBuildHorseBoard::MouseMove(int x, int y) {
    mStages->MouseMoved(x, y);
}

void CBuildHorseBoard::MouseDrag(int x, int y) {
    mStages->MouseMoved(x, y);
}

void CBuildHorseBoard::MouseDown(int x, int y, int clickCount) {
    // The left button only (a single or a double press).
    if ((clickCount != 1 && clickCount != 2) || IsLevelChangePending()) return;
    // With a part in hand the stages get null instead of the object under the mouse, and only the
    // position counts.
    mStages->Press(mStages->GetHeld() != nullptr ? nullptr : ObjectAt(x, y, false), x, y);
}

void CBuildHorseBoard::SolveAll() {
    mStages->SolveAll();
    mFrame.Solve();
}

void CBuildHorseBoard::SkipPuzzle() {
    // An already solved frame is left alone here, while SolvePuzzle runs SolveAll regardless.
    if (!mFrame.mSolved) SolveAll();
}

void CBuildHorseBoard::SolvePuzzle() {
    SolveAll();
}

} // namespace Ember
