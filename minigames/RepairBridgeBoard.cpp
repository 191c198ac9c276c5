/*
 * Shows the progress kept in BridgeSections as a moving scene. The constructor reads the groups,
 * starts the first and measures the scenery's offsets; Update then advances the sections and pans
 * toward the place that belongs to the current group index. Background, scenery and section
 * objects all move by frame time, so a pan spreads over many frames. Mouse events are handed to
 * the sections, which keep the held piece.
 */
#include "minigames/RepairBridgeBoard.h"

#include "framework/EmberAppBase.h"
#include "game/BoardShell.h"
#include "game/UserProfile.h"
#include "game/XmlNode.h"
#include "scene/board/DrawableObject.h"

#include <algorithm>

namespace Ember {

namespace {

const char kBridge[] = "data/levels/ep_2/suspension_bridge/suspension_bridge.xml";

// The finished section's bridge and ropes, and the next section's, by section.
const char* const kSectionObjects[3][2] = {{"repair_bridge_1", "repair_bridge_1_ropes"},
                                           {"repair_bridge_2", "repair_bridge_2_ropes"},
                                           {"repair_bridge_3", "repair_bridge_3_ropes"}};

void SlideLeftOut(CDrawableObject* object, float step) {
    if (object == nullptr) return;
    const CVector2 at = object->GetPosition();
    // Moves on until x plus the full width falls below −100: an object 200 wide stops once its x
    // is under −300.
    if (at.x + static_cast<float>(object->GetCellWidth()) >= -100.0f) object->SetPosition(at.x - step, at.y);
}

void SlideIn(CDrawableObject* object, float step) {
    if (object == nullptr) return;
    const CVector2 topLeft = object->GetTopLeft();
    // Stops with the left edge exactly at 0; an object already there or further left is not moved.
    if (topLeft.x > 0.0f) object->SetTopLeft(std::max(topLeft.x - step, 0.0f), topLeft.y);
}

} // namespace

CRepairBridgeBoard::CRepairBridgeBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)) {
    mSections = std::make_unique<BridgeSections>([this](const std::string& name) { return FindObject(name); });
    if (std::unique_ptr<CXmlNode> level = LoadMinigameLevelTree()) mSections->ReadGroups(*level);
    mSections->NextGroup();
    ApplyStoryState();
    for (const char* name : {"water_01", "water_02", "waterfall_02"})
        AttachToBack(name);
    // A level without groups is whole from the start.
    if (mSections->IsSolved()) mFrame.Solve();
}

CRepairBridgeBoard::~CRepairBridgeBoard() = default;

void CRepairBridgeBoard::ApplyStoryState() {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    // The flag keeps a later visit from repeating these changes for the same profile.
    if (profile == nullptr || profile->GetFlag(kStoryFlag) == "yes") return;
    profile->DisableObject(kBridge, "bridge_2", true, false, 0.0f, true, 0.0f);
    profile->EnableObject(kBridge, "bridge_3", true, true, 0.0f, 3.0f);
    profile->DisableZone(kBridge, "another_side_text");
    profile->CompleteTask(3716);
    profile->SetFlag(kStoryFlag, "yes");
}

void CRepairBridgeBoard::AttachToBack(const char* name) {
    CDrawableObject* object = FindObject(name);
    CDrawableObject* back = FindObject(kBackground);
    // The offset is taken before any panning and stays fixed. Scenery at 1200 with the background
    // at 1000 gets 200, and lands on 1100 when the background reaches 900. If either object is
    // missing, nothing is tied.
    if (object != nullptr && back != nullptr) mAttached[object] = object->GetPosition().x - back->GetPosition().x;
}

void CRepairBridgeBoard::Update() {
    // The bridge asks for no redraw of its own.
    if (!UpdateBase(false)) return;
    // Called before the idle test, so the sections are still updated in frames where the rest
    // stands still.
    mSections->UpdateSection();
    if (IsFrameIdle()) return;
    UpdateSkipCountdown();
    UpdateHelp();
    if (mSections->IsSolved()) mFrame.Solve();
    // The panning goes on in the frame the wait runs out in.
    UpdateCompletion();
    PanScene();
}

void CRepairBridgeBoard::PanScene() {
    const int group = mSections->GetGroupIndex();
    CDrawableObject* back = FindObject(kBackground);
    if (back != nullptr && group != 3) {
        // Half of what the background has beyond the 1024 pixel screen is one step: a width of
        // 3072 gives 1024, so group 2 aims at −2048.
        const int unit = (back->GetCellWidth() - 1024) / 2;
        const float target = static_cast<float>(-group * unit);
        const CVector2 topLeft = back->GetTopLeft();
        // The speed grows with the step, so one step takes 1024 / 350, about 2.9 seconds, whatever
        // the width. The max stops the pan exactly on its target.
        const float x = std::max(topLeft.x - gFrameTime * static_cast<float>(unit) * kPanSpeed / 1024.0f, target);
        back->SetTopLeft(x, topLeft.y);
    }
    if (back != nullptr)
        for (auto& [object, offset] : mAttached)
            object->SetPosition(back->GetPosition().x + offset, object->GetPosition().y);
    // Index 3 means that all three sections are done; background and sections then stay where they
    // are.
    if (group == 3) return;
    const float step = kPanSpeed * gFrameTime;
    // Earlier sections are moved again in every frame, since one may still be on its way out when
    // the next is finished. The limit of 2 keeps i + 1 within the three rows of kSectionObjects.
    for (int i = 0; i < group && i < 2; ++i) {
        for (const std::unique_ptr<BridgePiece>& piece : mSections->GetGroups()[static_cast<size_t>(i)])
            SlideLeftOut(piece->mObject, step);
        for (const char* name : kSectionObjects[i])
            SlideLeftOut(FindObject(name), step);
        for (const char* name : kSectionObjects[i + 1])
            SlideIn(FindObject(name), step);
    }
}

void CRepairBridgeBoard::Draw(Graphics& g) {
    CBaseBoard::Draw(g);
    // Drawn after the scene so that it lies over the other pieces, but before the skip bar.
    if (BridgePiece* held = mSections->GetHeld()) held->mObject->DrawNow(g);
    DrawSkipBar(g);
}

void CRepairBridgeBoard::MouseMove(int x, int y) {
    mSections->MouseMoved(x, y);
}

void CRepairBridgeBoard::MouseDrag(int x, int y) {
    mSections->MouseMoved(x, y);
}

void CRepairBridgeBoard::MouseDown(int x, int y, int clickCount) {
    // While a piece is held no object is looked up, so whatever lies under the pointer plays no
    // part in this press.
    mSections->MouseDown(mSections->GetHeld() != nullptr ? nullptr : ObjectAt(x, y, false), x, y);
}

} // namespace Ember
