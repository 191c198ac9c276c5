#pragma once
// Owns the players, knows the current one, creates, deletes and selects players, and keeps
// profiles.xml in the per-user data folder in step with memory. Changes ask for a deferred
// save, which the application's per-update flush writes at a safe moment (never while a
// hidden-object scene is on screen); a level change and shutdown write at once.
//
// The file is never given up for lost: a save that fails keeps the manager dirty and is tried
// again (at most once a second from the flush, and at every level change and at shutdown); the
// previous file is kept as "profiles.xml.bak"; and a file that is there but cannot be read (not
// XML, not a regular file, larger than kMaxUserFileBytes, more than kMaxPlayers players, more than
// memory holds) is moved aside to "profiles.xml.corrupt-<n>" (never overwritten) while the players
// come from the backup. A missing file means no players. Without a per-user folder nothing is read
// or written. The first save of a run that fails is told to the save-failure listener (the
// application tells the player); later failures only keep the manager dirty.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/UserProfile.h"

namespace Ember {

class CProfileManager {
public:
    // No one plays with more; a file of more players is damaged (a million empty players would
    // take minutes and gigabytes to load, and every save after would fail).
    static constexpr unsigned kMaxPlayers = 10000;

    CProfileManager() = default;
    ~CProfileManager();
    CProfileManager(const CProfileManager&) = delete;
    CProfileManager& operator=(const CProfileManager&) = delete;

    void Load();
    // Deferred: only marks the players dirty. Otherwise writes now when allowed; true only when
    // profiles.xml was written.
    bool Save(bool deferred);
    // Writes a pending save (called once per application update); true when it wrote.
    bool Flush();
    bool IsDirty() const { return mDirty; }

    CUserProfile* GetCurrentUser() const { return mCurrentUser; }
    void SelectUser(const std::u16string& name);
    void CreateUser(const std::u16string& name);
    void DeleteUser(const std::u16string& name);
    void DeleteAllUsers();
    bool UserExists(const std::u16string& name) const;
    int GetUserCount() const { return static_cast<int>(mUsers.size()); }
    // Null when the index is out of range.
    CUserProfile* GetUserAt(int index) const;
    std::u16string GetCurrentUserName() const;
    // Empty when there is no current player.
    std::string GetActiveLevel() const;
    bool IsCustomCursorEnabled() const { return mCustomCursorEnabled; }
    void SetCustomCursorEnabled(bool enabled);

    // The per-user data folder followed by "profiles.xml".
    static std::u16string GetProfilesPath();

    // Called once a run, on the first save that does not reach the file, with the folder the
    // players would be kept in (empty when the system names none).
    using SaveFailureListener = std::function<void(const std::u16string& folder)>;
    void SetSaveFailureListener(SaveFailureListener listener) { mSaveFailureListener = std::move(listener); }

private:
    bool Write();
    // Appends the players of a file and selects as loading does; false when it does not load.
    bool ReadPlayers(const std::string& path);
    bool MoveCorruptFileAside(const std::string& path);

    CUserProfile* mCurrentUser = nullptr;
    std::vector<std::unique_ptr<CUserProfile>> mUsers;
    bool mDirty = false;
    bool mCustomCursorEnabled = true;
    // A profiles.xml that could not be read and could not be moved aside either: it is not
    // written over until it has been moved.
    bool mCorruptFileInPlace = false;
    bool mLastWriteFailed = false;
    uint64_t mLastFailedWriteTime = 0;
    SaveFailureListener mSaveFailureListener;
    bool mSaveFailureTold = false;
};

} // namespace Ember
