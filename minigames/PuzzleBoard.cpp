/*
 * Connects a FragmentPuzzle to the scene, the mouse and the player's profile. Construction loads
 * the puzzle and then records the story progress, so that progress comes from opening the board
 * and not from solving it. Mouse events go straight to the puzzle, while Update polls its state
 * and reports a solution to the frame. Without a puzzle every handler passes over it and the board
 * counts as solved.
 */
#include "minigames/PuzzleBoard.h"

#include "framework/Graphics.h"
#include "game/BoardShell.h"
#include "game/DataValues.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/UserProfile.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/board/DrawableObject.h"

namespace Ember {

namespace {

const char kYard[] = "data/levels/ep_1/building_yard/building_yard.xml";
const char kShip[] = "data/levels/ep_1/agamemnon_ship/agamemnon_ship.xml";

void DrawFragment(Graphics& g, const PuzzleFragment& fragment) {
    fragment.mObject->DrawNow(g);
    EmberImage* arrows = fragment.mArrowsImage;
    // With the arrows fully faded or absent, the colour state of g is left untouched.
    if (fragment.mHighlight <= 0.0f || arrows == nullptr) return;
    g.SetColorizeImages(true);
    g.SetDrawMode(DRAWMODE_NORMAL);
    // The highlight runs from 0 to 1 and becomes the alpha: 0.5 gives 127.
    g.SetColor(Color(255, 255, 255, static_cast<int>(fragment.mHighlight * 255.0f)));
    const CVector2 centre = fragment.mObject->GetPosition();
    g.DrawImage(arrows, TruncateToPixel(centre.x) - arrows->GetWidth() / 2,
                TruncateToPixel(centre.y) - arrows->GetHeight() / 2);
    // Switched off again so that images drawn later are not tinted with the arrows' alpha.
    g.SetColorizeImages(false);
}

} // namespace

CPuzzleBoard::CPuzzleBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)) {
    LoadLevel();
    ApplyStoryState();
}

CPuzzleBoard::~CPuzzleBoard() = default;

void CPuzzleBoard::LoadLevel() {
    std::unique_ptr<CXmlNode> level = LoadMinigameLevelTree();
    // Without a level tree mPuzzle stays null, which IsPuzzleSolved takes as solved.
    if (!level) return;
    if (const CXmlAttribute* zones = level->FindAttribute("transfert_zones")) LoadZones(zones->value);
    const int deviation = ReadDataInt(*level, "deviation").value_or(FragmentPuzzle::kDefaultDeviation);
    // Without a puzzles file the puzzle is empty and counts as solved.
    if (const CXmlAttribute* puzzles = level->FindAttribute("puzzles"))
        mPuzzle = std::make_unique<FragmentPuzzle>(
            puzzles->value, deviation, [this](const std::string& name) { return FindObject(name); });
}

void CPuzzleBoard::ApplyStoryState() {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    // The flag lets the changes below happen once per profile; opening the board again must not
    // add the tasks a second time.
    if (profile == nullptr || profile->GetFlag(kStoryFlag) == "yes") return;
    profile->SetFlag(kStoryFlag, "yes");
    profile->DisableZone(kYard, "to_woodworker");
    profile->EnableZone(kYard, "to_woodworker_show_roll", 0.0f);
    profile->DisableZone(kShip, "to_agamemnon_ship_inside_fake");
    profile->EnableZone(kShip, "to_agamemnon_ship_inside", 0.0f);
    profile->CompleteTask(3702);
    profile->AddTask(3703, -1);
    profile->AddTask(3711, -1);
}

CDrawableObject* CPuzzleBoard::GetHoveredFragment() const {
    return mPuzzle ? mPuzzle->GetHoveredFragment(gLastMouseX, gLastMouseY) : nullptr;
}

void CPuzzleBoard::Update() {
    if (!UpdateFrameBase()) return;
    UpdateSkipCountdown();
    UpdateHelp();
    if (mPuzzle) mPuzzle->UpdateHover(GetHoveredFragment());
    // This runs in each active frame once the puzzle is solved, so Solve has to bear repeated
    // calls. A board without a puzzle gets here in its first active frame.
    if (IsPuzzleSolved()) mFrame.Solve();
    // The frame that the wait runs out in says the last word; the board leaves once it is closed.
    if (!UpdateCompletion()) ShowHelpDialog(kFarewellText, 0.0f, 0.0f, 0.0f, false);
}

void CPuzzleBoard::MouseMove(int x, int y) {
    CBaseBoard::MouseMove(x, y);
    if (mPuzzle) mPuzzle->MouseMoved(x, y, false);
}

void CPuzzleBoard::MouseDrag(int x, int y) {
    // A drag also goes to the base as a plain move; only the puzzle is told, by the last argument,
    // that the button is down.
    CBaseBoard::MouseMove(x, y);
    if (mPuzzle) mPuzzle->MouseMoved(x, y, true);
}

void CPuzzleBoard::MouseDown(int x, int y, int clickCount) {
    if (mPuzzle) mPuzzle->MouseDown(x, y);
}

void CPuzzleBoard::MouseUp(int x, int y) {
    if (mPuzzle) mPuzzle->MouseUp();
}

void CPuzzleBoard::DrawPuzzle(Graphics& g) {
    if (!mPuzzle) return;
    // The held piece, if still loose, is drawn in this loop too and then once more below, which
    // puts it on top.
    for (const std::unique_ptr<PuzzleFragment>& fragment : mPuzzle->GetFragments())
        if (!fragment->mPlaced) DrawFragment(g, *fragment);
    // The held piece lies over every other.
    if (PuzzleFragment* held = mPuzzle->GetHeld()) DrawFragment(g, *held);
}

// Neither this nor SolvePuzzle tells the frame; the next active Update notices the finished puzzle
// and does so.
void CPuzzleBoard::SkipPuzzle() {
    if (mPuzzle && !mPuzzle->IsSolved()) mPuzzle->SolveAll();
}

void CPuzzleBoard::SolvePuzzle() {
    if (mPuzzle) mPuzzle->SolveAll();
}

} // namespace Ember
