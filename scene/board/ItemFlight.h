#pragma once
// An item on its way into the inventory toolbar. In its object form a scene object first plays
// the "collect" animation, then flies with growing speed toward its toolbar slot, fading as it
// nears it; in its image form a picture (an item icon) flies, first shaking with the "wrong use"
// animation when it only goes back to the toolbar. The board that owns it steps and draws it, and
// on arrival puts the item into the player's inventory and records the object as gone.
#include "game/Vector2.h"

#include <memory>
#include <string>

namespace Ember {

class CDrawableObject;
class CMeshAnimation;
class EmberImage;
class Graphics;

class ItemFlight {
public:
    // Acceleration of a flight, in pixels per update per second.
    static constexpr float kAcceleration = 12.0f;

    // The object form: the object flies from where it stands. Its start animation begins at once
    // unless there is a delay.
    ItemFlight(CDrawableObject* object, float targetX, float targetY, float delay, bool disableObject,
               bool takeItem);
    // The image form: the image flies from (startX, startY), shaking first unless it is taken.
    ItemFlight(EmberImage* image, float startX, float startY, float targetX, float targetY, float delay,
               bool disableObject, bool takeItem);
    ~ItemFlight();
    ItemFlight(const ItemFlight&) = delete;
    ItemFlight& operator=(const ItemFlight&) = delete;

    // One update step; true once the flight has arrived.
    bool Update();
    // One step of the flight proper; true on arrival.
    bool Fly();
    void Draw(Graphics& g);
    // The flown object's name, or the flown image's file title.
    std::string GetName() const;

    // On arrival the object is recorded as disabled in the level.
    bool disableObject = false;
    // The catalogue item the flying object is a part of; empty in the image form.
    std::string itemName;
    // The flight goes to a place that an owned item or an earlier flight already holds.
    bool joinsSlot = false;
    // The toolbar slot whose place the flight follows; -1 keeps the target where it was set.
    int slotIndex = -1;
    // On arrival the flown name goes into the inventory.
    bool takeItem = false;
    float acceleration = kAcceleration;
    float startX = 0.0f;
    float startY = 0.0f;
    float targetX = 0.0f;
    float targetY = 0.0f;
    CDrawableObject* object = nullptr; // not owned
    // 0 while the start animation plays, 1 while flying.
    int phase = 0;
    // Pixels per update.
    float speed = 0.0f;
    float totalDistance = 0.0f;
    EmberImage* image = nullptr; // not owned
    float imageX = 0.0f;
    float imageY = 0.0f;
    // Opacity of the image form, 0..1.
    float alphaFactor = 1.0f;
    // Seconds before the flight starts.
    float delay = 0.0f;
    std::unique_ptr<CMeshAnimation> wrongUseAnimation;

private:
    // The object plays the collect animation and leaves the board's layer pass to the flight.
    void StartObjectAnimation();
    // How far the flight still has to go, as a share of the whole way.
    float RemainingShare(const CVector2& from) const;
};

} // namespace Ember
