// The walking board's pointer: what lies under it, and clicks on ground items, objects, zones
// and the toolbar.
#include "scenes/WalkBoard.h"

#include "framework/Dialog.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/Transform.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DataPath.h"
#include "game/FontDrawing.h"
#include "game/GameApp.h"
#include "game/GameGlobals.h"
#include "game/GameImageCache.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/TextLayout.h"
#include "game/UserProfile.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/CloseUpWindow.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ItemFlight.h"
#include "scene/board/TransfertZone.h"
#include "scene/hints/HintHud.h"
#include "scene/hints/PassLevelHintController.h"
#include "scene/particles/MP_Emitter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Ember {

// Ground items are matched by name, not by pointer, and a null object gives false, so callers can
// pass mHoveredObject unchecked.
bool CWalkBoard::IsOnGroundItem(const CDrawableObject* object) const {
    return object != nullptr && mOnGroundItems.count(object->GetName()) != 0;
}

// The vertical band slides with mHudOffset while the horizontal one is fixed. The x bounds are
// inclusive and the y bounds exclusive: with an offset of 0, rows 654 to 693 count.
bool CWalkBoard::IsCursorOverLockButton() const {
    const float top = 653.0f + mHudOffset;
    const float bottom = 694.0f + mHudOffset;
    return gLastMouseX >= 493 && gLastMouseX <= 530 && gLastMouseY > top && gLastMouseY < bottom;
}

// The strip excludes the spot where mHudBack is hit, and an open task list switches the strip off
// altogether. IsCursorOverHud adds the mHudBack area again, so the two tests differ exactly there.
bool CWalkBoard::IsCursorInHudStrip() const {
    if (mTaskListOpen) return false;
    if (mHudBack && mHudBack->HitTest(gLastMouseX, gLastMouseY, true)) return false;
    return static_cast<float>(gLastMouseY) >= 665.0f + mHudOffset;
}

bool CWalkBoard::IsCursorOverHud() const {
    return IsCursorInHudStrip() || IsCursorOverLockButton() ||
           (mHudBack && mHudBack->HitTest(gLastMouseX, gLastMouseY, true));
}

// Masks mHoveredObject without changing it: the stored pointer stays set while the cursor is over
// the lock button or the strip.
CDrawableObject* CWalkBoard::GetHoveredObject() {
    if (IsCursorOverLockButton() || IsCursorInHudStrip()) return nullptr;
    return mHoveredObject;
}

// A zone is offered only when nothing with a higher claim is in the way: the HUD, the tutorial,
// busy objects, blocked input, the task list, one of five dialogs, or a ground item lying on top.
// Among the zones the first hit in mZones order wins, so the order of that list decides overlaps.
CTransfertZone* CWalkBoard::PickZone() {
    if (IsCursorOverHud() || mTutorialAlpha > 0 || !mBusyObjects.empty() || IsInputBlocked() ||
        mTaskListOpen || IsOnGroundItem(mHoveredObject))
        return nullptr;
    for (int id : {kHelpDialog, kFoundItemDialog, kCloseUpDialog, kRoundTableDialog, kChestDialog})
        if (IsDialogOpen(id)) return nullptr;
    for (const auto& zone : mZones)
        if (zone->HitTest(gLastMouseX, gLastMouseY, mHoveredObject)) return zone.get();
    return nullptr;
}

// Returns the name of the item whose 80 by 64 cell, centred on its slot, holds the cursor, or an
// empty string. The cursor must also be over the HUD, so a part of a cell that sticks out above it
// does not answer.
std::string CWalkBoard::GetToolbarItemUnderCursor() {
    if (!IsCursorOverHud() || mTaskListOpen || mProfile == nullptr) return {};
    const std::vector<InventoryItem>& items = mProfile->GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const CVector2 slot = GetToolbarSlotPosition(static_cast<int>(i));
        const int x = static_cast<int>(slot.x - 40.0f);
        const int y = static_cast<int>(mHudOffset + slot.y - 32.0f);
        // Cells that are not wholly between 210 and 817 are skipped, as for items scrolled partly
        // out of view. A slot centre of 250 gives x = 210 and passes, while 249 gives 209 and does
        // not; on the right 777 is the last centre that passes.
        if (x < 210 || x + 80 > 817) continue;
        // The right and bottom edges are exclusive, so two cells lying 80 apart never both claim
        // the same pixel.
        if (gLastMouseX >= x && gLastMouseX < x + 80 && gLastMouseY >= y && gLastMouseY < y + 64)
            return items[i].name;
    }
    return {};
}

// The results are cached here, and MouseDown acts on the cached mHoveredZone rather than picking
// again. The base handler runs first because PickZone reads mHoveredObject.
void CWalkBoard::MouseMove(int x, int y) {
    CBaseBoard::MouseMove(x, y);
    mHoveredZone = PickZone();
    mHoveredToolbarItem = GetToolbarItemUnderCursor();
}

// Returns false when the dialog is not open or the point lies inside it, edges included, and true
// for a point outside. A toolbar item under the cursor goes first and leaves the dialog open;
// otherwise a CloseUpWindow is told to close, provided it has finished opening and is not closing
// already.
bool CWalkBoard::ClickOutsideDialog(int id, int x, int y) {
    Dialog* dialog = mManager != nullptr ? mManager->GetDialog(id) : nullptr;
    if (dialog == nullptr) return false;
    const Rect r = dialog->GetRect();
    if (x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height) return false;
    const std::string item = GetToolbarItemUnderCursor();
    if (!item.empty()) {
        TakeToolbarItem(item);
        return true;
    }
    auto* view = dynamic_cast<CloseUpWindow*>(dialog);
    if (view != nullptr && !view->IsClosing() && view->IsFullyOpen()) view->Close(0.0f);
    return true;
}

// An item that the profile does not count as complete stays in the toolbar, and the false return
// lets MouseDown go on to its next case.
bool CWalkBoard::TakeToolbarItem(const std::string& itemName) {
    if (mProfile == nullptr || !mProfile->IsItemComplete(itemName)) return false;
    PlayOnce("sounds/game_sounds/take_tool_from_toolbar");
    PutItemInHand(itemName);
    return true;
}

// The checks run from the topmost layer down, and the first one that takes the click ends it:
// tutorial, task list, close-up, lock button, zone, object, toolbar. Moving one of them changes
// which layer wins where they overlap. A click count of -1 does nothing but put the held item
// back.
void CWalkBoard::MouseDown(int x, int y, int clickCount) {
    if (clickCount == -1) {
        if (!mTaskListOpen && !IsInputBlocked() && mPendingLevelPath.empty()) ReturnHeldItem();
        return;
    }
    if (clickCount != 1 && clickCount != 2) return;

    // The tutorial is told to go, but clicks are swallowed until its alpha has dropped to 0, so
    // the dismissing click does not also act on the board.
    mTutorialShowing = false;
    if (mTutorialAlpha > 0) return;
    if (mTaskListOpen) {
        mHud->CloseTaskList();
        return;
    }
    if (!mPendingLevelPath.empty() || IsInputBlocked()) return;

    // While this window is open the board beneath gets no click at all: one inside returns at
    // once, and one outside returns after the toolbar or the closing has been dealt with.
    if (IsDialogOpen(kCloseUpDialog)) {
        Dialog* closeUp = mManager->GetDialog(kCloseUpDialog);
        const Rect r = closeUp->GetRect();
        if (x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height) return;
        ClickOutsideDialog(kCloseUpDialog, x, y);
        return;
    }
    ClickOutsideDialog(kRoundTableDialog, x, y);
    ClickOutsideDialog(kChestDialog, x, y);
    if (!mBusyObjects.empty()) return;

    // The object is looked up afresh at the click point. Its click animation plays even if the
    // lock button or a zone then takes the click.
    CDrawableObject* clicked = ObjectAt(x, y, false);
    if (clicked != nullptr && clicked->HasClickAnimation()) clicked->PlayClickAnimation();

    // A click count of 2 is not accepted here, so a double click does not toggle the lock straight
    // back.
    if (clickCount == 1 && IsCursorOverLockButton()) {
        PlayOnce("sounds/game_sounds/game_click");
        if (mProfile != nullptr) mProfile->ToggleToolbarLock();
        return;
    }
    // Zones go before objects. PickZone has already refused a zone where a ground item was
    // hovered, so such items can still be picked up.
    if (mHoveredZone != nullptr) {
        ClickZone();
        return;
    }
    mHoveredObject = clicked;
    if (clicked != nullptr) {
        if (IsOnGroundItem(clicked)) {
            TakeGroundItem(clicked);
            return;
        }
        if (clicked->HasOpenedAnimation()) {
            clicked->ToggleOpenAnimation(true);
            return;
        }
        if (clicked->HasOpenedImage()) {
            clicked->ToggleOpened();
            return;
        }
    }
    const std::string toolbarItem = GetToolbarItemUnderCursor();
    if (!toolbarItem.empty() && TakeToolbarItem(toolbarItem)) return;

    // Getting here with an item in hand means that no zone, object or toolbar item has taken the
    // click.
    if (!mHeldItem.empty()) {
        // An item used where no zone takes it (the sea beside the water's zone, a place whose zone
        // has not woken yet) is refused in words; over the toolbar it is only put back.
        if (!IsCursorOverHud()) ShowRandomRemark();
        ReturnHeldItem();
        PlayOnce("sounds/game_sounds/ho_click_wrong");
    }
    // Counts every click that fell through, including one on an object that has just a click
    // animation.
    ++gWrongClickCount;
}

// The name is copied first because it is still needed after the object has been handed to the
// flight. A companion object named with "_shadow", such as "axe_shadow" for "axe", is disabled
// along with it.
void CWalkBoard::TakeGroundItem(CDrawableObject* object) {
    const std::string name = object->GetName();
    if (FindObject(name + "_shadow") != nullptr && mProfile != nullptr)
        mProfile->DisableObject(mLevelPath, name + "_shadow", false, false, 0.0f, true, 0.0f);
    FlyObjectToToolbar(object, 0.0f, true, true);
    PlayOnce("sounds/game_sounds/ho_click_right");
    // Such an item does not wait in the toolbar: its flight is completed at once, and only then is
    // it put in the hand.
    if (IsItemTakenIntoHand(name)) {
        CompleteItemFlight(name);
        PutItemInHand(name);
    }
}

// Several zones may stand for one person, some taking items and some not. With an item in hand the
// click goes to an enabled zone of that person that has usable items, and with an empty hand to
// one that has none. If there is no such zone, or the zone has no person, the clicked one answers.
CTransfertZone* CWalkBoard::ZoneAnswering(CTransfertZone& clicked, const std::string& held) const {
    const bool showing = !held.empty();
    if (clicked.GetPerson().empty() || clicked.HasUsableItems() == showing) return &clicked;
    for (const auto& zone : mZones)
        if (zone->IsEnabled() && zone->GetPerson() == clicked.GetPerson() &&
            zone->HasUsableItems() == showing)
            return zone.get();
    return &clicked;
}

// Takes one of three ways: a zone without usable items runs its action and may lead to another
// level or window, a zone that accepts the held item uses it, and the rest is a plain or refused
// click.
void CWalkBoard::ClickZone() {
    if (mHoveredZone == nullptr) return;
    // A copy, so that the later checks go by what was in hand at the moment of the click, whatever
    // the story does to mHeldItem.
    std::string held = mHeldItem;
    CTransfertZone* zone = ZoneAnswering(*mHoveredZone, held);
    float delay = 0.0f;
    bool itemSpecific = false;
    std::u16string text = zone->GetHelpTextForItem(held, &delay, &itemSpecific);
    BoardStory& story = GetBoardStory();
    // The story may change level, so the text goes to whichever board is on screen then.
    auto showText = [&]() {
        if (text.empty()) return;
        WorldBoard* current = GetWorldHost().GetCurrentBoard();
        auto* board = dynamic_cast<CBaseBoard*>(current != nullptr ? current : this);
        if (board != nullptr) board->ShowHelpText(text, delay);
    };

    if (!zone->HasUsableItems()) {
        ClickZoneThatTakesNoItems(*zone, held, text);
        zone->PlayUseSound(CTransfertZone::kAnyItem);
        zone->EnableLinkedZones();
        showText();
        const bool closeUpKind = zone->OpensCloseUp() || zone->OpensChest() || zone->OpensCircTable();
        const std::string target = zone->GetTargetLevel();
        // Zones that open a window leave the item in the hand. For the others it goes back to the
        // toolbar when there is no target level, and is simply dropped from the hand when the
        // level is about to change.
        if (!closeUpKind) {
            if (target.empty()) ReturnHeldItem();
            mHeldItem.clear();
        }
        if (target.empty()) return;
        if (!closeUpKind) {
            ChangeLevelKeepHintTimer(target);
            // The camera move shows before the fade the change began; a refused change began
            // none, and the screen stays lit.
            if (zone->PlayTransferAnimation()) GetBoardShell().DelayScreenFader(1.5f);
            return;
        }
        if (zone->OpensCloseUp())
            OpenCloseUpDialog(target, false);
        else if (zone->OpensCircTable())
            OpenCircTableDialog(target);
        else
            OpenChestDialog(target);
        // The window now covers the zone, so the cached pick is dropped; the next MouseMove picks
        // again.
        mHoveredZone = nullptr;
        return;
    }
    // The item is not put back on this way; what becomes of it is left to the story's handling of
    // the use.
    if (zone->AcceptsItem(held)) {
        zone->EnableLinkedZones();
        zone->PlayUseSound(held);
        story.QuestUseItemOnZone(*zone, held);
        showText();
        return;
    }
    // Taken before the story runs, so that comparing the counts tells whether the click had an
    // effect. With 12 changes before and 12 after, an item without its own text is refused with a
    // remark; with 13 after, there is no remark. In both cases the zone's general text is dropped.
    const int changes = CountWorldChanges();
    story.QuestClickZone(*zone, held);
    if (!held.empty() && !itemSpecific) {
        // A click whose answer changed the world worked: the item is not refused then.
        if (CountWorldChanges() == changes) ShowRandomRemark();
        text.clear();
    }
    ReturnHeldItem();
    showText();
}

} // namespace Ember
