#pragma once
// The board of a hidden-object level: the player searches the picture for the objects named in
// the list at the bottom of the screen. Found objects fly to their line and count when they land;
// a line is struck through once all its parts are in. A complete list opens the found-item
// dialog or leads to the next level. Usable objects can be dragged onto zones to combine them,
// and the progress of the scene is kept in the player's profile between visits.
#include "game/LevelTypes.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/hints/HintHud.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class MP_Emitter;

namespace Ember {

class FoundObjectFlight;
class CMyButton;

// One line of the list.
struct WantedObject {
    std::u16string text;
    std::set<std::string> neededParts;
    std::set<std::string> foundParts;
    bool completed = false;
    // Seconds since the line completed, up to 60; 60 while open.
    float strikeTime = 60.0f;
    std::string zoneName;
    std::string overObjectName;
    std::vector<std::string> useObjects;
};

class CHOBoard : public CBaseBoard {
public:
    static constexpr int kHintButtonId = 1;
    static constexpr int kTaskButtonId = 2;

    explicit CHOBoard(const std::string& levelPath);
    ~CHOBoard() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void DrawOverlay(Graphics& g) override;
    void KeyDown(int keyCode) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void ObjectFound(CDrawableObject* object) override;
    int GetBoardType() const override { return kBoardTypeHiddenObject; }
    int CountFlyingItems() override { return static_cast<int>(mFoundFlights.size()); }
    void ButtonDepress(int id) override;
    void ForgetEmitters() override;
    void DrawHintFlights(Graphics& g) override;

    void LoadLevel();
    // Appends the lines of a wanted-object file; a file that does not load adds none.
    void LoadHiddenObjects(const std::string& path);
    // A wanted object taken inside a close-up flies from there (its place plus the close-up's
    // offset on screen) to its line.
    void FlyFoundObjectFromCloseUp(CDrawableObject* object, float offsetX, float offsetY);
    void DrawFoundFlights(Graphics& g);
    // The click on a zone that leads nowhere: the dragged object (or nothing) is tried on it.
    void CombineOnZone();

    const std::vector<WantedObject>& GetWantedObjects() const { return mWantedObjects; }
    const std::map<std::string, std::string>& GetContainerMap() const { return mContainerMap; }
    const std::set<std::string>& GetUsableObjects() const { return mUsableObjects; }
    CDrawableObject* GetDraggedObject() const { return mDraggedObject; }
    float GetPanelAlpha() const { return mPanelAlpha; }
    bool IsListDone() const;
    int CountOpenLines() const;
    CVector2 GetLinePosition(int line) const;
    CVector2 GetFlightTarget(const std::string& name) const;
    bool IsWantedPart(const CDrawableObject* object) const;
    // The topmost object hit at the point, the lowest layer included.
    CDrawableObject* ObjectAtAnyLayer(int x, int y) const;

    // The hints: a charged hint button sends two trails to one missing part, or to what stands
    // between the player and it.
    HintTarget ChooseHintTarget() const;
    void UseHint();
    const std::vector<HintFlight>& GetHintFlights() const { return mHud->GetFlights(); }
    float GetHintRechargeTime() const { return mHud->GetRechargeTime(); }
    CMyButton* GetHintButton() const { return mHintButton.get(); }

protected:
    void CountFoundPart(const std::string& name, bool live);
    bool IsUsableObject(const CDrawableObject* object) const;
    CTransfertZone* ZoneUnderCursor() const;
    // Places the piece in hand under the mouse, keeping the point it was taken by.
    void FollowMouse();
    void UpdateZones();
    void UpdateFoundFlights();
    void AdvanceStrikeTimers();
    void UpdateReturningObjects();
    void DropDraggedObject();
    void OpenedObjectReaction(CDrawableObject* object);
    void DrawHud(Graphics& g);
    void DrawNameList(Graphics& g);
    void DrawReturningObjects(Graphics& g);
    void RestoreSavedState();
    bool IsFlyingFoundObject(const CDrawableObject* object) const;
    void UpdateHintFlight(int index);
    void UpdateHintRecharge();
    void ShowCasualHelper();
    void SaveState();

    std::unique_ptr<HintHud> mHud;
    std::vector<WantedObject> mWantedObjects;
    float mPanelAlpha = 1.0f;
    std::vector<std::unique_ptr<FoundObjectFlight>> mFoundFlights;
    std::string mFoundItemName;
    int mFoundItemTextId = -1;
    std::unique_ptr<CMyButton> mHintButton;
    std::unique_ptr<CMyButton> mTaskButton;
    std::u16string mListText;
    bool mCompletionHandled = false;
    std::map<std::string, std::string> mContainerMap;
    bool mAddFoundItem = true;
    EmberImage* mHudBackImage = nullptr;
    EmberImage* mPanelImage = nullptr;
    EmberImage* mHelmetImage = nullptr;
    EmberImage* mScrollImage = nullptr;
    std::set<CDrawableObject*> mReturningObjects;
    std::set<std::string> mUsableObjects;
    CDrawableObject* mDraggedObject = nullptr;
    float mHomeX = 0.0f;
    float mHomeY = 0.0f;
    float mGrabOffsetX = 0.0f;
    float mGrabOffsetY = 0.0f;
    bool mCasual = false;
    float mCasualHelperTimer = 0.0f;
    int mCasualHelperCounter = 0;
    int mPendingHelpText = -1;
};

// Makes the hidden-object board the board of level type 0 ("ho" and every word the level-type
// table does not know).
void RegisterHOBoard();

} // namespace Ember
