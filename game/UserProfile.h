#pragma once
// One player: the name, the difficulty, the level to continue at and the whole state of the game
// world as the story has changed it (tasks, inventory, hidden, added, moved and opened objects,
// zones, hints, flags and the progress of hidden-object scenes). Every change asks the profile
// manager for a deferred save; changes that concern what is on screen are also applied at once
// to the current board and to an open close-up.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/WorldRecords.h"

namespace Ember {

class CProfileManager;
class CXmlNode;
class WorldBoard;

class CUserProfile {
public:
    CUserProfile(CProfileManager* manager, std::u16string name);
    CUserProfile(const CUserProfile&) = delete;
    CUserProfile& operator=(const CUserProfile&) = delete;

    // Persistence as one "user" element of profiles.xml.
    void Read(const CXmlNode& user);
    // Stores the hint recharge time into the flag "time_from_use_hint" first.
    void Write(CXmlNode& user);

    const std::u16string& GetName() const { return mName; }
    const std::string& GetDifficulty() const { return mDifficulty; }
    const std::string& GetActiveLevel() const { return mActiveLevel; }
    int GetCutSceneSummary() const { return mCutSceneSummary; }
    float GetHintRechargeTime() const { return mHintRechargeTime; }
    void SetHintRechargeTime(float seconds) { mHintRechargeTime = seconds; }

    // The pending values that the board consumes to show task changes.
    bool IsTaskAddedPending() const { return mTaskAddedPending; }
    void SetTaskAddedPending(bool pending) { mTaskAddedPending = pending; }
    bool IsTaskCompletedPending() const { return mTaskCompletedPending; }
    void SetTaskCompletedPending(bool pending) { mTaskCompletedPending = pending; }
    int GetCasualFirstNewTask() const { return mCasualFirstNewTask; }
    void SetCasualFirstNewTask(int task) { mCasualFirstNewTask = task; }

    const std::vector<ObjectRef>& GetOpenedObjects() const { return mOpenedObjects; }
    const std::vector<int>& GetTasks() const { return mTasks; }
    const std::vector<MovedObject>& GetMovedObjects() const { return mMovedObjects; }
    const std::vector<ObjectRef>& GetOnGroundItems() const { return mOnGroundItems; }
    std::vector<InventoryItem>& GetItems() { return mItems; }
    const std::vector<InventoryItem>& GetItems() const { return mItems; }
    const std::set<std::string>& GetErasedHints() const { return mErasedHints; }
    const std::vector<AddedObject>& GetAddedObjects() const { return mAddedObjects; }
    const std::vector<DisabledObject>& GetDisabledObjects() const { return mDisabledObjects; }
    const std::vector<ObjectRef>& GetDisabledZones() const { return mDisabledZones; }
    const std::vector<ObjectRef>& GetEnabledZones() const { return mEnabledZones; }
    const std::vector<ObjectRef>& GetZonesEverDisabled() const { return mZonesEverDisabled; }
    const std::vector<ObjectRef>& GetZonesEverEnabled() const { return mZonesEverEnabled; }
    const std::vector<int>& GetTasksEverAdded() const { return mTasksEverAdded; }
    const std::vector<int>& GetTasksCompleted() const { return mTasksCompleted; }
    const std::set<std::string>& GetFoundNames() const { return mFoundNames; }
    const std::map<std::string, std::string>& GetFlags() const { return mFlags; }
    const std::map<std::string, HOBoardState>& GetHOBoardStates() const { return mHOBoardStates; }
    bool IsToolbarLocked() const { return mToolbarLocked; }

    // -1 when there is no active task.
    int GetRandomTask() const;
    bool WasZoneEnabled(const ObjectRef& zone) const;
    bool WasZoneDisabled(const std::string& level, const std::string& zone) const;
    bool WasTaskAdded(int task) const;
    bool IsTaskActive(int task) const;
    bool IsObjectDisabled(const std::string& level, const std::string& name) const;
    bool HasItem(const std::string& name) const;
    bool IsItemComplete(const std::string& name) const;
    const HOBoardState* GetHOBoardState(const std::string& level) const;
    bool HasErasedHint(const std::string& name) const;
    bool WasItemFound(const std::string& name) const;
    // Empty when the flag is absent.
    std::string GetFlag(const std::string& name) const;

    // "casual" stands for any text other than "casual" and "advanced".
    void SetDifficulty(const std::string& difficulty);
    void SetCutSceneSummary(int textId);
    void SetActiveLevel(const std::string& level);
    void ToggleToolbarLock();
    // An empty value removes the flag.
    void SetFlag(const std::string& name, const std::string& value);
    void IncrementFlag(const std::string& name);
    void AddErasedHint(const std::string& name);
    void AddOpenedObject(const std::string& level, const std::string& name);
    void ClearOpenedObjects(const std::string& level);
    void StoreHOBoardState(const HOBoardState& state);
    void EraseHOBoardState(const std::string& level);
    void CopyDefaultDisabledObjects();
    void EnableZoneRef(const ObjectRef& zone);
    void DisableZoneRef(const ObjectRef& zone);

    // A task is added once in a player's life; insertBefore -1 appends.
    void AddTask(int task, int insertBefore = -1);
    void CompleteTask(int task);
    void CompleteAllTasks();
    void EnableObject(const std::string& level, const std::string& name, bool fade, bool applyToScreen,
                      float delay, float fadeStep);
    void DisableObject(const std::string& level, const std::string& name, bool fade, bool withShadow,
                       float time, bool applyToScreen, float fadeOutStep);
    void AddObject(const std::string& level, const std::string& imageFile, float x, float y, int renderQueue,
                   bool fade, float time);
    void EnableZone(const std::string& level, const std::string& zone, float delaySeconds);
    void DisableZone(const std::string& level, const std::string& zone);
    void AddOnGroundItem(const std::string& level, const std::string& name);
    void MoveObject(const std::string& level, const std::string& name, float x, float y, bool applyToScreen,
                    bool animate, float speed, float delay);
    void RemoveItem(const std::string& name);
    // Takes an item or a part of one; `board` is the board it lies on, or null.
    void TakeItem(const std::string& name, WorldBoard* board);

    // Grows with every change of the player's world, so that a caller can tell whether an action
    // changed anything.
    int CountChanges() const { return mChanges; }

private:
    void RequestSave();

    int mChanges = 0;

    float mHintRechargeTime = 0.0f;
    bool mTaskAddedPending = false;
    int mCasualFirstNewTask = -1;
    bool mTaskCompletedPending = false;
    std::string mDifficulty;
    int mCutSceneSummary = -1;
    std::vector<ObjectRef> mDisabledZones;
    std::vector<ObjectRef> mEnabledZones;
    std::vector<ObjectRef> mZonesEverDisabled;
    std::vector<ObjectRef> mZonesEverEnabled;
    std::vector<InventoryItem> mItems;
    std::set<std::string> mFoundNames;
    std::vector<ObjectRef> mOpenedObjects;
    std::vector<ObjectRef> mOnGroundItems;
    std::vector<AddedObject> mAddedObjects;
    std::vector<DisabledObject> mDisabledObjects;
    std::vector<int> mTasks;
    std::vector<int> mTasksEverAdded;
    std::vector<int> mTasksCompleted;
    std::map<std::string, HOBoardState> mHOBoardStates;
    std::map<std::string, std::string> mFlags;
    std::set<std::string> mErasedHints;
    std::vector<MovedObject> mMovedObjects;
    std::string mActiveLevel;
    std::u16string mName;
    CProfileManager* mManager;
    bool mToolbarLocked = false;
};

// profiles.xml stores a name as the decimal values of its UTF-16 units, each followed by one
// blank ("%i "); reading takes each word's value as one unit (its low 16 bits).
std::string EncodeProfileName(std::u16string_view name);
std::u16string DecodeProfileName(std::string_view text);

// Position of the first item of that name, -1 when none.
int FindItemIndex(const std::vector<InventoryItem>& items, const std::string& name);

} // namespace Ember
