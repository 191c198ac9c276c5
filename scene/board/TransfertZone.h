#pragma once
// A clickable area of a board or of a close-up, read from a level's zone file: what the player
// walks through to another level, opens a close-up through, uses an inventory item on or clicks
// for a remark. Its area is a rectangle of the logical screen (an object zone's area is the scene
// objects it names, see CObjectZone). Besides its area it carries the target level, the items it
// accepts with their use sounds and help texts, a mouse-over text drawn on a plate beside the
// cursor, the cursor kind shown over it, a particle emitter, a highlight object that fades in
// while it is hovered, scene objects that count as hovered with it, a blink for hints, linked
// zones and a camera animation played when the player goes through it. What a click or an item
// use does is the story's; the zone supplies its data and its own reactions.
#include "framework/Rect.h"
#include "game/Vector2.h"
#include "game/WorldRecords.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class MP_Emitter;

namespace Ember {

class CBaseBoard;
class CDrawableObject;
class CXmlNode;
class EmberImage;
class Graphics;

// A help text shown after `delay` seconds.
struct ZoneHelpText {
    std::u16string text;
    float delay = 0.0f;
};

// A sound path played after `delay` seconds.
struct ZoneUseSound {
    std::string path;
    float delay = 0.0f;
};

class CTransfertZone {
public:
    // The application's cursor kinds that a zone may show.
    static constexpr int kCursorPointer = 0;
    static constexpr int kCursorMoveUp = 3;
    static constexpr int kCursorMoveDown = 4;
    static constexpr int kCursorMoveLeft = 5;
    static constexpr int kCursorMoveLeftDown = 6;
    static constexpr int kCursorMoveRight = 7;
    static constexpr int kCursorMoveRightDown = 8;
    static constexpr int kCursorHand = 9;
    static constexpr int kCursorUse = 10;
    static constexpr int kCursorMagnifier = 11;
    static constexpr int kCursorEye = 12;
    static constexpr int kCursorQuery = 13;
    // The use-sound key that serves every item without a sound of its own.
    static constexpr const char* kAnyItem = "any";

    // An empty, enabled zone without area.
    CTransfertZone();
    // Reads a "rect_zone" (or "object_zone") element. `owner` is the board whose objects the
    // highlight is looked up on; close-ups pass null and hand the zone its highlight themselves.
    CTransfertZone(const CXmlNode& element, CBaseBoard* owner);
    // Stops the zone's emitter.
    virtual ~CTransfertZone();
    CTransfertZone(const CTransfertZone&) = delete;
    CTransfertZone& operator=(const CTransfertZone&) = delete;

    // Enabled and the point inside the rectangle; the hovered object plays no part here.
    virtual bool HitTest(int x, int y, CDrawableObject* hoveredObject);
    // Fills the rectangle green when enabled, red when disabled.
    virtual void DrawDebugRect(Graphics& g);
    // The emitter in its render layer, and in layer 254 the mouse-over text when `drawText`.
    virtual void Draw(Graphics& g, int layer, float alpha, bool drawText);
    // The mouse-over text on its plate beside the cursor, while either is faded in.
    virtual void DrawMouseText(Graphics& g, float alpha);
    // The cursor image of the zone's kind at the help point, while the zone blinks.
    virtual void DrawBlinkHighlight(Graphics& g, float alpha);
    // One update step; `hovered` while the mouse is over it.
    virtual void Update(bool hovered);
    // The first scene object of an object zone's area; null for a rectangle zone.
    virtual CDrawableObject* GetFirstObject();
    virtual bool IsObjectZone() const { return false; }
    // The board is deleting the scene object: the zone keeps no pointer to it.
    virtual void ForgetObject(CDrawableObject* object);

    // Queries.
    const std::string& GetName() const { return name; }
    // Empty when the zone leads nowhere.
    const std::string& GetTargetLevel() const { return targetLevel; }
    const Rect& GetRect() const { return rect; }
    // Where hints and the casual helper point; (-1, -1) when the zone has neither a rectangle nor
    // a given point.
    CVector2 GetHelpPoint() const { return helpPoint; }
    bool IsHelpPointGiven() const { return helpPointGiven; }
    bool IsEnabled() const { return enabled; }
    bool OpensCloseUp() const { return opensCloseUp; }
    bool OpensChest() const { return opensChest; }
    bool OpensCircTable() const { return opensCircTable; }
    int GetCursorKind() const { return cursorKind; }
    // The casual-mode helper passes over this zone.
    bool IsSkippedFromHelpBlink() const { return skipFromHelpBlink; }
    const std::u16string& GetMouseText() const { return mouseText; }
    bool HasUsableItems() const { return !usableItems.empty(); }
    // Exact comparison against the lower-cased names the zone accepts.
    bool AcceptsItem(const std::string& item) const { return usableItems.count(item) != 0; }
    // The alphabetically first accepted item; empty when none.
    std::string GetFirstUsableItem() const;
    // The scene objects highlighted while the zone is hovered.
    const std::set<CDrawableObject*>& GetOverObjects() const { return overObjects; }
    const std::vector<ObjectRef>& GetZonesToEnable() const { return zonesToEnable; }
    // The person the zone is a part of ("person"), where one person is drawn with several zones
    // (a head to talk to, a body to be shown things); empty for any other zone.
    const std::string& GetPerson() const { return person; }
    MP_Emitter* GetEmitter() const { return emitter; }
    // The pool has taken the emitter back; the zone no longer touches it.
    void ForgetEmitter() { emitter = nullptr; }

    // Changes.
    void Enable() { enabled = true; }
    void Disable() { enabled = false; }
    // The zone stays disabled for that long, then enables itself; the caller enables it first.
    void SetEnableDelay(float seconds) { enableDelay = seconds; }
    // Enabled, and unusable for `delaySeconds` when they are above 0.
    void EnableAfter(float delaySeconds) {
        Enable();
        if (delaySeconds > 0) SetEnableDelay(delaySeconds);
    }
    // Blinks the cursor image at the help point for that long.
    void StartBlink(float seconds);
    // The name the zone's file gives its highlight object; empty without one.
    const std::string& GetHighlightName() const { return hiliteName; }
    // The object the highlight level is laid on: hidden until the zone lights it, and never in the
    // way of a click. Null leaves the zone without one.
    void SetHighlightObject(CDrawableObject* object);
    // A hint's pulse: the highlight object rises, holds and falls; without one the marked
    // objects blink once, and without those the zone blinks for 4 seconds.
    void ShowHint();

    // Reactions to a click.
    // The help text for using `item` on the zone (an empty name for a click with no item):
    // its own text when it has one (item-specific), nothing for another accepted item, else the
    // general text. `delay` and `itemSpecific` may be null.
    std::u16string GetHelpTextForItem(const std::string& item, float* delay, bool* itemSpecific) const;
    // Plays the item's use sound, else the "any" sound, at once or after its delay.
    void PlayUseSound(const std::string& item);
    // Enables in the player's profile every linked zone that was never enabled; the number of
    // links.
    int EnableLinkedZones();
    // Starts the zone's camera animation on the current board; false when it has none.
    bool PlayTransferAnimation();

    // What a level file opens, by its root's "level_type"; false for an unreadable file.
    static bool TargetIsCloseUp(const std::string& levelPath);
    static bool TargetIsChest(const std::string& levelPath);
    static bool TargetIsCircTable(const std::string& levelPath);

    // The blink advances one step.
    void UpdateBlink();
    // The alpha the blink draws with at the caller's `alpha`: it follows a sine, which is kept
    // within 0..255 so that the negative half-periods draw nothing.
    int GetBlinkAlpha(float alpha) const;

    // Fields, in the order the zone keeps them.
    bool skipFromHelpBlink = false;
    Rect rect;
    float enableDelay = 0.0f;
    std::string targetLevel;
    bool opensCloseUp = false;
    bool opensChest = false;
    bool opensCircTable = false;
    bool enabled = true;
    int cursorKind = kCursorPointer;
    std::string name;
    std::set<std::string> usableItems;
    // Keyed by item name; the empty key holds the general text.
    std::map<std::string, ZoneHelpText> helpTexts;
    // Keyed by item name or "any".
    std::map<std::string, ZoneUseSound> useSounds;
    // Sound path to the seconds left before it plays.
    std::map<std::string, float> pendingUseSounds;
    int emitterLayer = 254;
    // From the application's pool, not owned.
    MP_Emitter* emitter = nullptr;
    CVector2 emitterPosition;
    CVector2 helpPoint{-1.0f, -1.0f};
    bool helpPointGiven = false;
    std::string hiliteName;
    // A scene object of the board or close-up, not owned.
    CDrawableObject* hiliteObject = nullptr;
    float hiliteLevel = 0.0f;
    bool pulseRising = false;
    bool pulseFalling = false;
    float pulseHoldTime = 0.0f;
    std::vector<ObjectRef> zonesToEnable;
    // Names of the marked objects, emptied once they are looked up on the board.
    std::vector<std::string> overObjectNames;
    std::set<CDrawableObject*> overObjects;
    float timeEnabled = 0.0f;
    bool blinking = false;
    float blinkElapsed = 0.0f;
    float blinkDuration = 4.0f;
    float blinkLevel = 0.0f;
    // The application's cursor image of the zone's kind, not owned.
    EmberImage* cursorImage = nullptr;
    std::u16string mouseText;
    // "left", "right", or empty for the side the cursor kind chooses.
    std::string mouseTextSide;
    float textAlpha = 0.0f;
    float backAlpha = 0.0f;
    float backWidthFactor = 0.0f;
    std::string transferAnimation;
    CVector2 transferAnimScalePoint{512.0f, 384.0f};
    std::string person;

protected:
    // The rectangle's centre in whole pixels.
    CVector2 RectCentre() const;

private:
    void ReadUseSounds(const CXmlNode& element);
    void ReadHelpTexts(const CXmlNode& element);
    void ReadEmitter(const CXmlNode& element);
    void ReadTarget(const std::string& path);
    void RequireNeededAttributes(const CXmlNode& element) const;
    void UpdateFades(bool hovered);
    void UpdateHighlight(bool hovered);
    void UpdatePendingSounds();
};

} // namespace Ember
