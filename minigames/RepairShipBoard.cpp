/*
 * Carries hull parts by two presses: the first takes a part, frame updates keep it under the
 * pointer, and the second hands its top-left corner to the ShipHull rules, whose answer decides
 * where the scene object goes. The held index links input, update and drawing, and is −1 while the
 * hand is empty. Rule parts and scene objects are filled in step from the level data, so one index
 * serves both. The last fitting part, a skip and a solve request all end in solving the frame and
 * showing the hammer.
 */
#include "minigames/RepairShipBoard.h"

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

const char kTakePart[] = "sounds/ep_4/repair_ship_minigame/take_part";
const char kPlacePart[] = "sounds/ep_4/repair_ship_minigame/place_part";
const char kHammering[] = "sounds/ep_4/repair_ship_minigame/hammering";
const char kRefused[] = "sounds/game_sounds/game_click";
const char kHammer[] = "hammer";
const char kCoast[] = "data/levels/ep_4/coast/coast.xml";

} // namespace

CRepairShipBoard::CRepairShipBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)) {
    LoadLevel();
    ApplyStoryState();
    // Hidden until ShowHammer brings it out at the end.
    if (CDrawableObject* hammer = FindObject(kHammer)) hammer->Hide(0.0f);
}

void CRepairShipBoard::LoadLevel() {
    std::unique_ptr<CXmlNode> level = LoadMinigameLevelTree();
    // Without level data the hull has no parts. Such a board does not solve itself, because
    // completeness is tested only after a part has gone in.
    if (!level) return;
    const CXmlNode* details = level->FindChild("details");
    if (details == nullptr) return;
    for (size_t i = 0; i < details->GetChildCount(); ++i) {
        const CXmlNode* element = details->ChildAt(static_cast<int>(i));
        // A part without a picture stays in the list: it can never be picked up, so only the skip
        // button mends such a hull.
        CDrawableObject* object = FindObject(element->GetAttribute("image"));
        // Home is the object's position at load, so this must run before anything moves it. It is
        // not the top-left corner, which is why going home uses SetPosition and cells use
        // SetTopLeftPoint. A missing size counts as 0.
        mHull.AddDetail(ShipHull::MakeDetail(object != nullptr ? object->GetPosition() : CVector2(),
                                             ReadDataInt(*element, "size_x").value_or(0),
                                             ReadDataInt(*element, "size_y").value_or(0),
                                             element->GetAttribute("collide")));
        // Pushed even when null, otherwise later parts would be paired with the wrong objects.
        mDetailObjects.push_back(object);
    }
}

// Runs on entry. The dialog flag is set each time there is a profile, the changes to the coast and
// the tasks only while the second flag is not yet "yes".
void CRepairShipBoard::ApplyStoryState() {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile == nullptr) return;
    profile->SetFlag("need_dialog_after_repair_ship", "yes");
    // The mended ship stands on the coast from the first visit on, solved or not.
    if (profile->GetFlag("was_enabled_repaired_ship") == "yes") return;
    profile->SetFlag("was_enabled_repaired_ship", "yes");
    for (const char* name : {"sail", "sail_cut", "ropes", "ship_foreground", "mast_foregrnd", "mast_backgrnd"})
        profile->DisableObject(kCoast, name, false, false, 0.0f, true, 0.0f);
    profile->EnableObject(kCoast, "ropes_fixed", false, true, 0.0f, 3.0f);
    profile->AddOnGroundItem(kCoast, "ropes_fixed");
    for (const char* name : {"ship_foreground_fixed", "mast_foregrnd_fixed", "ship_backgrnd_fixed"})
        profile->EnableObject(kCoast, name, false, true, 0.0f, 3.0f);
    profile->CompleteTask(3741);
    profile->AddTask(3742, -1);
}

// The range check turns −1 into null, so callers can pass the held index without testing it first.
CDrawableObject* CRepairShipBoard::GetDetailObject(int detail) const {
    if (detail < 0 || detail >= static_cast<int>(mDetailObjects.size())) return nullptr;
    return mDetailObjects[static_cast<size_t>(detail)];
}

int CRepairShipBoard::FindDetail(const CDrawableObject* object) const {
    // The list may hold nulls, so without this test a click on nothing would match a part that has
    // no picture.
    if (object == nullptr) return -1;
    for (size_t i = 0; i < mDetailObjects.size(); ++i)
        if (mDetailObjects[i] == object) return static_cast<int>(i);
    return -1;
}

void CRepairShipBoard::MouseDown(int x, int y, int clickCount) {
    if (mFrame.mSolved) return;
    const CVector2 pointer(static_cast<float>(x), static_cast<float>(y));
    CDrawableObject* held = GetDetailObject(mHeldDetail);
    if (held == nullptr) {
        const int detail = FindDetail(ObjectAt(x, y, false));
        CDrawableObject* object = GetDetailObject(detail);
        if (object == nullptr) return;
        PlayOnce(kTakePart);
        mHeldDetail = detail;
        // The held part is drawn by DrawPuzzle instead, until the put-down clears this again.
        object->SetDrawnByOwner(true);
        // Keeps the part from jumping to the pointer: at (300, 200) grabbed from (310, 220) the
        // offset is (−10, −20), so a pointer at (400, 300) puts it at (390, 280).
        mGrabOffset = object->GetPosition() - pointer;
        // Must come before any fit test, or the part's own old cells would count as taken.
        mHull.TakeDetail(detail);
        return;
    }
    ShipHull::Cell cell;
    // The corner comes from where the last update left the object, not from this press's
    // coordinates.
    const ShipHull::Drop drop = mHull.PutDown(mHeldDetail, held->GetTopLeft(), cell);
    if (drop == ShipHull::Drop::Home) {
        const CVector2& home = mHull.GetDetails()[static_cast<size_t>(mHeldDetail)].mHome;
        held->SetPosition(home.x, home.y);
    } else {
        // Serves both a fit and a return to the old cell; PutDown has filled in the cell for
        // either.
        held->SetTopLeftPoint(ShipHull::CellToPosition(cell.column, cell.row));
    }
    if (drop == ShipHull::Drop::Placed)
        PlayOnce(kPlacePart);
    else
        PlayOnce(kRefused);
    held->SetDrawnByOwner(false);
    mHeldDetail = -1;
    // Only a part that went in can have finished the hull.
    if (drop == ShipHull::Drop::Placed && mHull.AllDetailsPlaced()) {
        mFrame.Solve();
        ShowHammer();
    }
}

void CRepairShipBoard::ShowHammer() {
    ShowObject(kHammer, true, true);
    PlayOnce(kHammering);
}

void CRepairShipBoard::UpdatePuzzle() {
    if (CDrawableObject* held = GetDetailObject(mHeldDetail))
        held->SetPosition(static_cast<float>(gLastMouseX) + mGrabOffset.x,
                          static_cast<float>(gLastMouseY) + mGrabOffset.y);
}

void CRepairShipBoard::DrawPuzzle(Graphics& g) {
    if (CDrawableObject* held = GetDetailObject(mHeldDetail)) held->DrawNow(g);
}

void CRepairShipBoard::SkipPuzzle() {
    // The parts stay where they are, a held one in the hand.
    if (mFrame.mSolved) return;
    mFrame.Solve();
    ShowHammer();
}

void CRepairShipBoard::SolvePuzzle() {
    // Each press hammers again.
    mFrame.Solve();
    ShowHammer();
}

} // namespace Ember
