// Items and images that fly to the board's toolbar or across the scene.
#include "scene/board/BaseBoard.h"

#include "framework/Dialog.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "framework/Transform.h"
#include "game/BoardShell.h"
#include "game/GameUtil.h"
#include "game/HudBars.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/TextLayout.h"
#include "game/UserProfile.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ItemFlight.h"
#include "scene/board/LevelSound.h"
#include "scene/board/ObjectZone.h"
#include "scene/board/SceneDialogs.h"
#include "scene/board/TransfertZone.h"
#include "scene/board/WaypointWalker.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include <algorithm>

namespace Ember {

namespace {

bool NeedsPart(const InventoryItem& item, const std::string& part) {
    return std::find(item.needParts.begin(), item.needParts.end(), part) != item.needParts.end();
}

} // namespace

int CBaseBoard::CountFlightsTakingItems() const {
    return static_cast<int>(std::count_if(mItemFlights.begin(), mItemFlights.end(),
                                          [](const auto& flight) { return flight->takeItem; }));
}

void CBaseBoard::FlyObjectToToolbar(CDrawableObject* object, float delay, bool disableObject, bool takeItem) {
    if (object == nullptr) return;
    // A taken thing walks no further: a crab coming to rest in flight would take its rest
    // picture's name, and the flight would hand over that name instead of the crab.
    for (const auto& walker : mWalkers)
        walker->ForgetObject(object);
    object->FreezeAnimationPose();
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    const std::string& name = object->GetName();
    int slot = -1;
    bool joins = false;
    if (profile != nullptr) {
        const std::vector<InventoryItem>& items = profile->GetItems();
        for (size_t i = 0; i < items.size(); ++i) {
            if (NeedsPart(items[i], name)) {
                slot = static_cast<int>(i);
                joins = true;
            }
        }
    }
    // A part of an item that is already on its way goes to that flight's place.
    const std::string itemName = FindItemNameByPart(name);
    for (const auto& flight : mItemFlights) {
        if (flight->itemName == itemName) {
            slot = flight->slotIndex;
            joins = true;
        }
    }
    if (slot == -1) slot = CountToolbarItems() + CountFlightsTakingItems();
    const CVector2 target =
        Ember::GetToolbarSlotPosition(std::clamp(slot, 0, kVisibleToolbarSlots - 1), 0.0f);
    auto flight = std::make_unique<ItemFlight>(object, target.x, target.y, delay, disableObject, takeItem);
    flight->slotIndex = slot;
    flight->joinsSlot = joins;
    mItemFlights.push_back(std::move(flight));
}

void CBaseBoard::FlyImageToToolbar(EmberImage* image, float x, float y, float delay, bool disableObject,
                                   bool takeItem) {
    const std::string name =
        image != nullptr ? GetFileName(WideToNarrow(image->GetColorFileName()), true) : "";
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    int slot = -1;
    // An owned item's place is told by a flag: counted from the window's first place, it may be -1.
    bool joins = false;
    if (profile != nullptr) {
        const std::vector<InventoryItem>& items = profile->GetItems();
        for (size_t i = 0; i < items.size(); ++i) {
            if (NeedsPart(items[i], name) || items[i].name == name) {
                slot = static_cast<int>(i) + mToolbarScroll;
                joins = true;
            }
        }
    }
    if (!joins) slot = std::min(CountToolbarItems() + CountFlightsTakingItems(), kVisibleToolbarSlots - 1);
    // The target is a place of the window; it does not follow later scrolling.
    const CVector2 target = Ember::GetToolbarSlotPosition(slot, 0.0f);
    auto flight =
        std::make_unique<ItemFlight>(image, x, y, target.x, target.y, delay, disableObject, takeItem);
    flight->joinsSlot = joins;
    mItemFlights.push_back(std::move(flight));
}

void CBaseBoard::CompleteFlight(size_t index) {
    // Out of the list first: the story's reaction to the taken item may start new flights.
    std::unique_ptr<ItemFlight> flight = std::move(mItemFlights[index]);
    mItemFlights.erase(mItemFlights.begin() + static_cast<std::ptrdiff_t>(index));
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile == nullptr) return;
    const std::string name = flight->GetName();
    if (flight->takeItem) profile->TakeItem(name, this);
    if (flight->disableObject) profile->DisableObject(mLevelPath, name, false, false, 0.0f, true, 0.0f);
}

void CBaseBoard::CompleteItemFlight(const std::string& name) {
    for (size_t i = 0; i < mItemFlights.size(); ++i) {
        if (mItemFlights[i]->GetName() == name) {
            CompleteFlight(i);
            return;
        }
    }
}

int CBaseBoard::CountNewItemsInFlight() const {
    std::set<std::string> names;
    for (const auto& flight : mItemFlights) {
        if (flight->joinsSlot || !flight->takeItem) continue;
        // A picture carries no item name: it stands for the item of the part it shows, or else
        // several pictures taken one after the other would open a single place between them.
        std::string name = flight->itemName;
        if (flight->image != nullptr) {
            name = FindItemNameByPart(flight->GetName());
            if (name.empty()) name = flight->GetName();
        }
        names.insert(name);
    }
    return static_cast<int>(names.size());
}

void CBaseBoard::UpdateItemFlights() {
    if (IsDialogOpen(kFoundItemDialog)) return;
    for (size_t i = 0; i < mItemFlights.size();) {
        if (mItemFlights[i]->Update())
            CompleteFlight(i);
        else
            ++i;
    }
}

void CBaseBoard::DrawItemFlights(Graphics& g) {
    for (const auto& flight : mItemFlights)
        flight->Draw(g);
}

void CBaseBoard::FlyObjectImage(CDrawableObject* object, float targetX, float targetY, float seconds,
                                float startX, float startY) {
    if (object == nullptr) return;
    ImageFlight flight;
    flight.image = object->GetCurrentImage();
    const CVector2 position = object->GetPosition();
    const bool givenStart = startX != -1.0f || startY != -1.0f;
    // A flight of no time (an image already in its place) lands at once rather than dividing by 0.
    const bool atOnce = !(seconds > 0.0f);
    flight.x = atOnce ? targetX : givenStart ? startX : position.x;
    flight.y = atOnce ? targetY : givenStart ? startY : position.y;
    flight.targetX = targetX;
    flight.targetY = targetY;
    flight.speed =
        atOnce ? 0.0f : (CVector2(targetX, targetY) - CVector2(flight.x, flight.y)).GetLength() / seconds;
    mImageFlights.push_back(flight);
}

void CBaseBoard::UpdateImageFlights() {
    for (size_t i = 0; i < mImageFlights.size();) {
        ImageFlight& flight = mImageFlights[i];
        CVector2 position(flight.x, flight.y);
        const bool arrived =
            MovePointTowards(&position, flight.targetX, flight.targetY, flight.speed * gFrameTime);
        flight.x = position.x;
        flight.y = position.y;
        if (arrived)
            mImageFlights.erase(mImageFlights.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void CBaseBoard::DrawImageFlights(Graphics& g) {
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(false);
    for (const ImageFlight& flight : mImageFlights) {
        Transform transform;
        transform.Translate(flight.x, flight.y);
        g.DrawImageTransform(flight.image, transform, 0.0f, 0.0f);
    }
}

} // namespace Ember
