// The hidden-object board's pointer and keys: picking, dragging and combining objects, the cheat key.
#include "scenes/HOBoard.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/StrFormat.h"
#include "framework/Transform.h"
#include "framework/TwisterRandom.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/FontDrawing.h"
#include "game/GameApp.h"
#include "game/GameGlobals.h"
#include "game/GameImageCache.h"
#include "game/GameUtil.h"
#include "game/HudBars.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/board/TransfertZone.h"
#include "scenes/FoundObjectFlight.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Ember {

namespace {

constexpr float kReturnSpeed = 10.0f;
constexpr int kCheatKey = 10;

} // namespace

void CHOBoard::MouseMove(int x, int y) {
    CBaseBoard::MouseMove(x, y);
    // The mouse is here now, not only from the next update on: a tap, or a click in the same frame
    // as a quick move, must find the zone under the piece in hand where it lands.
    gLastMouseX = x;
    gLastMouseY = y;
    FollowMouse();
    // Looked up after FollowMouse has moved the carried object, because ZoneUnderCursor also tests
    // that object's bounds.
    mHoveredZone = ZoneUnderCursor();
}

// The offset is the object's position minus the mouse at the moment of picking up. An object at x
// 300 taken with the mouse at 290 gets offset 10, so with the mouse at 350 it stands at 360 and
// does not jump to the cursor.
void CHOBoard::FollowMouse() {
    if (mDraggedObject != nullptr)
        mDraggedObject->SetPosition(static_cast<float>(gLastMouseX) + mGrabOffsetX,
                                    static_cast<float>(gLastMouseY) + mGrabOffsetY);
}

// Two passes: a zone under the cursor itself wins, and only when there is none does a carried
// object count with its whole bounds. The first match in mZones order is returned, or null.
CTransfertZone* CHOBoard::ZoneUnderCursor() const {
    if (IsDialogOpen(kCloseUpDialog) || IsDialogOpen(kOptionsDialog) || mPenaltyRunning || mTaskListOpen)
        return nullptr;
    for (const auto& zone : mZones)
        if (zone->HitTest(gLastMouseX, gLastMouseY, mHoveredObject)) return zone.get();
    if (mDraggedObject != nullptr) {
        const Rect bounds = mDraggedObject->GetBounds();
        for (const auto& zone : mZones)
            if (zone->IsEnabled() && zone->GetRect().Intersects(bounds)) return zone.get();
    }
    return nullptr;
}

// Layers are searched from the highest number down, starting one above kHighestLayer, and within a
// layer from the end of mObjects, so the later of two overlapping objects is picked.
CDrawableObject* CHOBoard::ObjectAtAnyLayer(int x, int y) const {
    for (int layer = kHighestLayer + 1; layer >= kLowestLayer; --layer) {
        for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it) {
            if ((*it)->GetRenderQueue() == layer && (*it)->HitTest(x, y, false)) return it->get();
        }
    }
    return nullptr;
}

// An open task list or close-up takes the click for itself; after that zones come before objects,
// and a wanted object is found rather than picked up.
void CHOBoard::MouseDown(int x, int y, int clickCount) {
    if (mTaskListOpen) {
        mHud->CloseTaskList();
        return;
    }
    if (IsDialogOpen(kCloseUpDialog)) {
        if (WorldCloseUp* closeUp = GetWorldHost().GetCloseUp()) closeUp->Close(0.0f);
        return;
    }
    // A count of -1 sends the carried object home. It is tested before the penalty and the pending
    // level, so neither of them holds the return back.
    if (clickCount == -1) {
        DropDraggedObject();
        return;
    }
    if (clickCount != 1 && clickCount != 2) return;
    if (mPenaltyRunning || !mPendingLevelPath.empty()) return;

    // The zone is the stored one, not looked up from x and y here. Whatever it leads to ends the
    // click, so an object beneath it is not reached.
    if (mHoveredZone != nullptr) {
        CTransfertZone* zone = mHoveredZone;
        const std::string& target = zone->GetTargetLevel();
        if (target.empty()) {
            CombineOnZone();
        } else if (CTransfertZone::TargetIsCloseUp(target)) {
            OpenCloseUpDialog(target, true);
            // Forgotten so that another click does not act on the same zone before it has been
            // looked up again.
            mHoveredZone = nullptr;
        } else if (CTransfertZone::TargetIsCircTable(target)) {
            OpenCircTableDialog(target);
            mHoveredZone = nullptr;
        } else if (CTransfertZone::TargetIsChest(target)) {
            OpenChestDialog(target);
            mHoveredZone = nullptr;
        } else {
            ChangeLevel(target, 0.0f);
        }
        return;
    }

    CDrawableObject* object = ObjectAtAnyLayer(x, y);
    if (object == nullptr) return;
    // With a piece in hand, a click on an object only sends the piece home. mHomeX and mHomeY hold
    // a single home, so one piece must be let go before the next is taken.
    if (mDraggedObject != nullptr) {
        DropDraggedObject();
        return;
    }
    if (IsWantedPart(object)) {
        ObjectFound(object);
        PlayOnce("sounds/game_sounds/ho_click_right");
    } else if (IsUsableObject(object)) {
        mDraggedObject = object;
        const CVector2 home = object->GetPosition();
        mHomeX = home.x;
        mHomeY = home.y;
        object->SetDrawnByOwner(true);
        mGrabOffsetX = home.x - static_cast<float>(gLastMouseX);
        mGrabOffsetY = home.y - static_cast<float>(gLastMouseY);
    } else if (object->HasOpenedImage()) {
        object->ToggleOpened();
        mHoveredObject = nullptr;
        OpenedObjectReaction(object);
    } else if (object->HasOpenedAnimation()) {
        object->ToggleOpenAnimation(true);
        OpenedObjectReaction(object);
    } else {
        // The second click of a double click plays the sound but adds no entry, so a quick pair is
        // not counted twice.
        if (clickCount == 1 && mAdvanced) mWrongClickAges.push_back(0.0f);
        PlayOnce("sounds/game_sounds/ho_click_wrong");
    }
}

void CHOBoard::DropDraggedObject() {
    if (mDraggedObject == nullptr) return;
    mDraggedObject->MoveTo(mHomeX, mHomeY, kReturnSpeed, 0.0f);
    mReturningObjects.insert(mDraggedObject);
    mDraggedObject = nullptr;
}

// A zone with a usable item takes only the object of that name; an empty hand counts as the empty
// name and gets the help text. A zone without one accepts the click as it is, and a carried object
// goes home unused.
void CHOBoard::CombineOnZone() {
    CTransfertZone* zone = mHoveredZone;
    if (zone == nullptr) return;
    const std::string item = zone->GetFirstUsableItem();
    const std::string dragged = mDraggedObject != nullptr ? mDraggedObject->GetName() : std::string();
    if (!item.empty() && dragged != item) {
        float delay = 0.0f;
        const std::u16string text = zone->GetHelpTextForItem(dragged, &delay, nullptr);
        if (!text.empty()) ShowHelpText(text, delay);
        return;
    }
    if (!item.empty()) {
        // mDraggedObject cannot be null here: item is not empty and equals the dragged name, which
        // an empty hand would have left empty.
        mDraggedObject->Hide(0);
        zone->PlayUseSound(item);
    } else {
        DropDraggedObject();
        zone->PlayUseSound("any");
    }
    // Held as a copy, so the profile and the story below get the name without going back to the
    // zone.
    const std::string zoneName = zone->GetName();
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser()) profile->DisableZone(mLevelPath, zoneName);
    GetBoardStory().QuestCombineInScene(zoneName, *this);
    mDraggedObject = nullptr;
    mHoveredZone = nullptr;
}

void CHOBoard::KeyDown(int keyCode) {
    if (!gCheatMode || keyCode != kCheatKey) return;
    // Copied first: finding adds the flights' close-up copies to nothing, but keeps the loop safe.
    std::vector<CDrawableObject*> wanted;
    for (const auto& object : mObjects)
        if (IsWantedPart(object.get())) wanted.push_back(object.get());
    for (CDrawableObject* object : wanted)
        ObjectFound(object);
    for (WantedObject& line : mWantedObjects)
        line.completed = true;
}

} // namespace Ember
