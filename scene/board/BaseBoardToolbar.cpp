// The board's inventory toolbar: its places, scrolling, arrow buttons and drawing.
#include "scene/board/BaseBoard.h"

#include "framework/Dialog.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "framework/Transform.h"
#include "game/BoardShell.h"
#include "game/FontDrawing.h"
#include "game/GameUtil.h"
#include "game/HudBars.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/TextLayout.h"
#include "game/UserProfile.h"
#include "media/EmberImage.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ItemFlight.h"
#include "scene/board/SceneGlobals.h"
#include "scene/board/TransfertZone.h"
#include "scene/board/WaypointWalker.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include <algorithm>
#include <cmath>

namespace Ember {

namespace {

const char* const kClickSound = "sounds/game_sounds/button_click";
const char* const kCounterFont = "fonts/foundItemsFont.txt";
const char* const kCaptionFont = "fonts/itemsTextFont.txt";
constexpr float kSlotMoveSpeed = 3.0f;
// Top left corner of the lock image. DrawToolbar draws it here and CaptionCentreClearOfLock tests
// captions against the same corner, so both must use these constants.
constexpr float kLockX = 492.0f;
constexpr float kLockY = 640.0f;
// Room left between a caption's back and the lock it was moved off: the tab around the lock.
constexpr float kCaptionLockGap = 20.0f;

// The scroll that shows the last of `count` places at the window's right end.
int LowestScroll(int count) {
    // Scroll values run from zero at the first item down to this negative limit. Three places more
    // than the window holds give -3; a count that fits gives 0, which leaves nothing to scroll.
    return count > CBaseBoard::kVisibleToolbarSlots ? CBaseBoard::kVisibleToolbarSlots - count : 0;
}

} // namespace

// Without a user the inventory counts as empty.
int CBaseBoard::CountToolbarItems() const {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    return profile != nullptr ? static_cast<int>(profile->GetItems().size()) : 0;
}

// Runs once per update: it settles the scroll value first, then moves the slots toward the places
// that follow from it, and last lets a held arrow ask for the next step.
void CBaseBoard::UpdateToolbarSlots() {
    if (GetBoardShell().GetCurrentUser() == nullptr) return;
    const int items = CountToolbarItems();
    if (mItemFlights.empty()) {
        // Items may have left the inventory.
        mToolbarScroll = std::max(mToolbarScroll, LowestScroll(items));
    } else if (const int newItems = CountNewItemsInFlight(); newItems > 0) {
        // One place per update toward the end, until the last new place is in the window.
        --mToolbarScroll;
        // The places for new items still in flight are counted as well, so the window can reach a
        // place before its item has landed.
        mToolbarScroll = std::max(mToolbarScroll, LowestScroll(items + newItems));
    }

    // Assumed true until some slot has not reached its target in this update.
    mSlotsSettled = true;
    for (int k = 0; k < kToolbarSlotCount; ++k) {
        ToolbarSlot& slot = mToolbarSlots[static_cast<size_t>(k)];
        // The namespace qualifier is needed: inside the class the plain name finds the member
        // GetToolbarSlotPosition, which takes an index and returns the current place, not the
        // target.
        const CVector2 target = Ember::GetToolbarSlotPosition(mToolbarScroll + k, 0.0f);
        // A slot never placed jumps to its place; the others glide there together.
        if (slot.x == 0.0f && slot.y == 0.0f) {
            slot.x = target.x;
            slot.y = target.y;
            continue;
        }
        CVector2 place(slot.x, slot.y);
        if (!MovePointTowards(&place, target.x, target.y, mSlotMoveSpeed)) mSlotsSettled = false;
        slot.x = place.x;
        slot.y = place.y;
    }
    // A different speed set before this update applies to this one alone; from the next update on
    // the usual speed is back.
    mSlotMoveSpeed = kSlotMoveSpeed;

    // A held arrow scrolls one place each time the slots come to rest.
    if (mSlotsSettled) {
        if (mRightArrowHeld)
            ScrollToolbarRight();
        else if (mLeftArrowHeld)
            ScrollToolbarLeft();
    }
}

// Scrolling right lowers the value, since the slots move left. Every item in flight counts as a
// place here. Passing the end puts the scroll back on the limit and drops both held arrows, which
// ends the repeat in UpdateToolbarSlots.
void CBaseBoard::ScrollToolbarRight() {
    --mToolbarScroll;
    const int lowest = LowestScroll(CountToolbarItems() + static_cast<int>(mItemFlights.size()));
    if (mToolbarScroll < lowest) {
        mToolbarScroll = lowest;
        mRightArrowHeld = mLeftArrowHeld = false;
    }
}

// The mirror of ScrollToolbarRight: the upper limit is always zero, whatever the number of items.
void CBaseBoard::ScrollToolbarLeft() {
    ++mToolbarScroll;
    if (mToolbarScroll > 0) {
        mToolbarScroll = 0;
        mRightArrowHeld = mLeftArrowHeld = false;
    }
}

// Gives the slot's place at this moment, which may be halfway through a glide. An index out of
// range gives 0, 0, the same value as a slot not yet placed, so callers cannot tell the two apart.
CVector2 CBaseBoard::GetToolbarSlotPosition(int index) const {
    if (index < 0 || index >= kToolbarSlotCount) return CVector2(0.0f, 0.0f);
    const ToolbarSlot& slot = mToolbarSlots[static_cast<size_t>(index)];
    return CVector2(slot.x, slot.y);
}

void CBaseBoard::ButtonPress(int id) {
    if (id == kRightArrowId) {
        // The flag is set before the scroll call because that call clears it when the end is
        // reached. In the other order the arrow would stay held at the end. The press itself
        // scrolls one place, and UpdateToolbarSlots repeats it while the flag stands.
        mRightArrowHeld = true;
        PlayOnce(kClickSound);
        ScrollToolbarRight();
    } else if (id == kLeftArrowId) {
        mLeftArrowHeld = true;
        PlayOnce(kClickSound);
        ScrollToolbarLeft();
    }
}

void CBaseBoard::ButtonDepress(int id) {
    // Releasing any button ends the scrolling, not just releasing an arrow.
    mRightArrowHeld = mLeftArrowHeld = false;
    if (id == kMenuButtonId) {
        PlayOnce(kClickSound);
        GetBoardShell().ShowOptionsDialog(true);
    }
}

void CBaseBoard::ButtonMouseEnter(int id) {
    if (mButtonHoverSound) PlayOnce("sounds/game_sounds/button_enter");
    // The mouse is over a button now, so nothing in the scene behind it may stay marked as
    // hovered.
    mHoveredObject = nullptr;
    mHoveredZone = nullptr;
}

void CBaseBoard::ButtonMouseLeave(int id) {
    // Leaving the button with the mouse still down must stop the repeat as well.
    mRightArrowHeld = mLeftArrowHeld = false;
}

// Draws from back to front: the panel, the lock, the arrows, the slot backs, `extra`, then the
// icons with their part counters. `yOffset` slides the panel, lock, slots and items together, and
// `alpha` runs from 0 to 1. Captions are drawn separately by DrawToolbarCaptions.
void CBaseBoard::DrawToolbar(Graphics& g, float yOffset, const AnimatedToolbarItem* animated,
                             CDrawableObject* extra, float alpha) {
    if (alpha == 0.0f) return;
    BoardShell& shell = GetBoardShell();
    CUserProfile* profile = shell.GetCurrentUser();
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(false);
    // Filtered only while it slides.
    g.SetImageFiltering(yOffset != 0.0f && yOffset != gToolbarHideOffset);
    // Colours use 0 to 255, so an alpha of 0.5 becomes 127.
    const int boardAlpha = static_cast<int>(alpha * 255.0f);
    if (alpha != 1.0f) {
        g.SetColorizeImages(true);
        g.SetColor(White(boardAlpha));
    }
    g.DrawImageF(mToolbarPanelImage, 0.0f, 640.0f + yOffset);
    // Without a user the toolbar is shown as unlocked and without items.
    const bool locked = profile != nullptr && profile->IsToolbarLocked();
    g.DrawImageF(locked ? mLockedImage : mUnlockedImage, kLockX, kLockY + yOffset);
    if (mRightArrowButton) mRightArrowButton->DrawAtOwnPosition(g);
    if (mLeftArrowButton) mLeftArrowButton->DrawAtOwnPosition(g);

    const Rect savedClip = g.GetClipRect();
    // Slots scrolled out of the window still exist and are drawn, so the clip is what keeps them
    // from showing beside the panel's window.
    g.SetClipRect(204, 0, 617, 768);
    for (const ToolbarSlot& slot : mToolbarSlots) {
        Transform transform;
        transform.Translate(slot.x, slot.y + yOffset);
        g.DrawImageTransform(mSlotBackImage, transform, 0.0f, 0.0f);
    }
    g.clipRect = savedClip;

    // Drawn with the caller's clip back in place, so it is not cut at the slot window, and before
    // the icons, so they cover it.
    if (extra != nullptr) extra->DrawNow(g);

    // The icons get a slightly wider window than the slot backs: it starts at 200 and is 626 wide,
    // against 204 and 617.
    g.SetClipRect(200, 0, 626, 768);
    if (profile != nullptr) {
        Font* counterFont = shell.GetFont(kCounterFont);
        const std::vector<InventoryItem>& items = profile->GetItems();
        // Items past the last slot have no place to show in.
        const size_t shown = std::min(items.size(), mToolbarSlots.size());
        for (size_t k = 0; k < shown; ++k) {
            const InventoryItem& item = items[k];
            const float x = mToolbarSlots[k].x;
            const float y = mToolbarSlots[k].y + yOffset;
            const bool opaqueIcon = item.iconAlpha == 255.0f;
            g.SetColorizeImages(!opaqueIcon);
            if (!opaqueIcon) g.SetColor(White(static_cast<int>(item.iconAlpha * alpha)));
            Transform transform;
            // Only the item named by `animated` takes the animation's scale and offset. Scaling
            // comes before the translation, otherwise the slot's position would be scaled too.
            if (animated != nullptr && animated->animation != nullptr && animated->itemName == item.name) {
                g.SetImageFiltering(true);
                const auto [px, py] = animated->animation->GetPosition();
                const auto [sx, sy] = animated->animation->GetScale();
                transform.Scale(sx, sy);
                transform.Translate(x + px, y + py);
            } else {
                if (alpha != 1.0f) {
                    g.SetColorizeImages(true);
                    g.SetColor(White(boardAlpha));
                }
                transform.Translate(x, y);
            }
            g.DrawImageTransform(item.icon, transform, 0.0f, 0.0f);
            if (!opaqueIcon) g.SetColorizeImages(false);
            // A counter appears only while the two part lists differ in size: two parts out of
            // five show "2/5", and a complete item or one without parts shows none.
            if (item.haveParts.size() != item.needParts.size()) {
                g.SetColor(White(boardAlpha));
                DrawFontString(g, counterFont, static_cast<int>(x - 35.0f), static_cast<int>(y + 25.0f),
                               NarrowToWide(StrFormat("%i/%i", static_cast<int>(item.haveParts.size()),
                                                      static_cast<int>(item.needParts.size()))));
            }
        }
    }
    g.clipRect = savedClip;
}

// Walks the same items and slots as DrawToolbar, so a caption stands over its icon. A caption
// whose fade is zero is skipped and leaves the slot's stored width alone.
void CBaseBoard::DrawToolbarCaptions(Graphics& g, float yOffset) {
    BoardShell& shell = GetBoardShell();
    CUserProfile* profile = shell.GetCurrentUser();
    if (profile == nullptr) return;
    Font* font = shell.GetFont(kCaptionFont);
    const std::vector<InventoryItem>& items = profile->GetItems();
    const size_t shown = std::min(items.size(), mToolbarSlots.size());
    for (size_t k = 0; k < shown; ++k) {
        const InventoryItem& item = items[k];
        if (item.captionFade == 0.0f) continue;
        ToolbarSlot& slot = mToolbarSlots[k];
        const float y = slot.y + yOffset - 25.0f;
        // The same top, y - 48, goes to the overlap test and to DrawCaption; if one changes, the
        // other must follow.
        const float x = CaptionCentreClearOfLock(g, font, item.caption, slot.x, y - 48.0f, yOffset);
        // Centred by the width the back had on the previous frame.
        slot.captionBackWidth = DrawCaption(g, font, x, y - 48.0f, item.caption,
                                            White(static_cast<int>(item.captionFade)).alpha, slot.captionBackWidth);
    }
}

float CBaseBoard::CaptionCentreClearOfLock(Graphics& g, Font* font, const std::u16string& caption, float x,
                                           float top, float yOffset) const {
    // The lock button sits between two slots, level with their captions: a caption that would
    // cover it moves aside, off the lock on its own slot's side.
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    // The same choice of image as in DrawToolbar, because the lock's width and height come from
    // it.
    const EmberImage* lock = profile != nullptr && profile->IsToolbarLocked() ? mLockedImage : mUnlockedImage;
    if (lock == nullptr || font == nullptr) return x;
    const float lockLeft = kLockX;
    const float lockRight = kLockX + static_cast<float>(lock->GetWidth());
    const float lockBottom = kLockY + yOffset + static_cast<float>(lock->GetHeight());
    // A caption that starts below the lock cannot cover it. Both heights contain yOffset, so the
    // result does not change while the toolbar slides.
    if (top >= lockBottom) return x;
    // Half the width of the back, measured for the text width plus 50.
    const float half = static_cast<float>(DrawTextBack(
                           g, 0.0f, 0.0f, static_cast<float>(font->StringWidth(caption) + 50), true)) /
                       2.0f;
    // With a lock 40 wide, it spans 492 to 532. A caption at x = 470 with a half width of 60 spans
    // 410 to 530 and overlaps; one that merely touches an edge does not.
    if (x - half >= lockRight || x + half <= lockLeft) return x;
    // In that example the lock's middle is 512, so 470 moves left to 492 - 20 - 60 = 412 and the
    // caption ends at 472. From x = 530 it would move right to 532 + 20 + 60 = 612. Rounding goes
    // away from the lock, so the gap never shrinks.
    if (x < (lockLeft + lockRight) / 2.0f) return std::floor(lockLeft - kCaptionLockGap - half);
    return std::ceil(lockRight + kCaptionLockGap + half);
}

} // namespace Ember
