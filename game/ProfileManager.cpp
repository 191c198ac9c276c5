/*
 * Turns the player list into an XML tree and back, and decides when that tree may reach the disk.
 * Selecting or deleting a player and changing the cursor setting only raise the dirty flag through
 * Save(true); Flush later calls Save(false), which checks the board and hands over to Write. The
 * list owns the players while mCurrentUser merely points into it, so whatever removes a player
 * must also reset that pointer.
 */
#include "game/ProfileManager.h"

#include "framework/Log.h"
#include "framework/PathUtil.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "game/GameFile.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/StartupData.h"
#include "game/WorldBoard.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "kit/KMiscTools.h"

#include <new>

namespace Ember {

namespace {

// A failed write is tried again by the flush no sooner than this.
constexpr uint64_t kRetryIntervalMs = 1000;

} // namespace

CProfileManager::~CProfileManager() {
    DeleteAllUsers();
}

std::u16string CProfileManager::GetProfilesPath() {
    return GetAppDataFolder() + u"profiles.xml";
}

void CProfileManager::Load() {
    if (GetAppDataFolder().empty()) return;
    std::string path = WideToNarrow(GetProfilesPath());
    if (ReadPlayers(path)) return;
    // No file means no players (the user removed it); the backup stands in only for a file
    // that is there and cannot be read.
    if (!kit::FileExists(path)) return;
    LogLine("ERROR : " + path + " cannot be read; it is kept aside and the backup is used");
    // If the move fails, the flag makes Write repeat it before the path may be written.
    mCorruptFileInPlace = !MoveCorruptFileAside(path);
    if (ReadPlayers(BackupPathOf(path))) LogLine("WARNING : players read from " + BackupPathOf(path));
}

bool CProfileManager::ReadPlayers(const std::string& path) {
    std::unique_ptr<CXmlNode> root = CXmlNode::Load(path, kMaxUserFileBytes);
    if (!root) return false;
    // Checked before any player is built, so a refused file leaves mUsers as it was.
    if (root->GetChildCount() > kMaxPlayers) {
        LogLine("ERROR : " + path + " holds " + std::to_string(root->GetChildCount()) +
                " players, more than " + std::to_string(kMaxPlayers));
        return false;
    }
    try {
        for (unsigned i = 0; i < root->GetChildCount(); ++i) {
            auto user = std::make_unique<CUserProfile>(this, std::u16string());
            user->Read(*root->ChildAt(static_cast<int>(i)));
            mUsers.push_back(std::move(user));
        }
    } catch (const std::bad_alloc&) {
        LogLine("ERROR : out of memory while reading the players of " + path);
        // Drops the players read so far; otherwise those of the backup would be appended to them.
        DeleteAllUsers();
        return false;
    }
    // A name that matches no player leaves mCurrentUser null, and the first player steps in below.
    if (const CXmlAttribute* a = root->FindAttribute("active_user_name"))
        SelectUser(DecodeProfileName(a->value));
    if (const CXmlAttribute* a = root->FindAttribute("custom_cursor_enabled"))
        mCustomCursorEnabled = TextToInt(a->value) != 0;
    // The first player becomes current as a full selection, so that the hints, the difficulty
    // and the cheat check follow that player.
    if (!mCurrentUser && !mUsers.empty()) SelectUser(mUsers.front()->GetName());
    return true;
}

bool CProfileManager::MoveCorruptFileAside(const std::string& path) {
    // A file that is no longer there leaves nothing to preserve, so this counts as success.
    if (!kit::FileExists(path)) return true;
    // Takes the first free number: with .corrupt-1 and .corrupt-2 present the file becomes
    // .corrupt-3. The rename is tried once; its failure ends the search.
    for (int n = 1; n < 10000; ++n) {
        std::string aside = path + StrFormat(".corrupt-%i", n);
        if (kit::FileExists(aside)) continue;
        if (kit::RenameFile(path, aside)) {
            LogLine("WARNING : unreadable " + path + " moved to " + aside);
            return true;
        }
        break;
    }
    LogLine("ERROR : could not move the unreadable " + path + " aside; it is not written over");
    return false;
}

bool CProfileManager::Save(bool deferred) {
    if (deferred) {
        mDirty = true;
        return false;
    }
    WorldBoard* board = GetWorldHost().GetCurrentBoard();
    // Only a hidden-object board holds a write back, and shutdown or a level change overrides even
    // that.
    bool allowed =
        gShuttingDown || gLevelChangeInProgress || !board || board->GetBoardType() != kBoardTypeHiddenObject;
    if (!allowed) {
        // A refused save stays pending without counting as failed, so the retry interval does not
        // delay it once the board allows writing.
        mDirty = true;
        return false;
    }
    bool written = Write();
    mDirty = !written;
    mLastWriteFailed = !written;
    if (!written) {
        mLastFailedWriteTime = kit::GetMilliseconds();
        // The flag is set before the call, so a save started from within the listener cannot
        // report again.
        if (!mSaveFailureTold && mSaveFailureListener) {
            mSaveFailureTold = true;
            mSaveFailureListener(GetAppDataFolder());
        }
    }
    return written;
}

bool CProfileManager::Flush() {
    if (!mDirty) return false;
    // After a failure at 5000 ms a flush at 5999 ms does nothing and one at 6000 ms tries again. A
    // direct Save(false) skips this wait.
    if (mLastWriteFailed && kit::GetMilliseconds() - mLastFailedWriteTime < kRetryIntervalMs) return false;
    return Save(false);
}

bool CProfileManager::Write() {
    // Without a per-user folder the bare file name would land in the game's data folder.
    if (GetAppDataFolder().empty()) return false;
    std::u16string widePath = GetProfilesPath();
    std::string path = WideToNarrow(widePath);
    if (mCorruptFileInPlace) {
        if (!MoveCorruptFileAside(path)) return false;
        mCorruptFileInPlace = false;
    }
    std::u16string folder = GetAppDataFolder();
    // The folder is made only when the file is missing, as on a first save; mode 0700 keeps it to
    // its owner.
    if (!kit::FileExists(path) && !folder.empty()) MakeDirectoriesW(folder, 0700);

    CXmlNode root("root");
    if (mCurrentUser) root.AddAttribute("active_user_name", EncodeProfileName(mCurrentUser->GetName()));
    root.AddAttribute("custom_cursor_enabled", StrFormat("%i", mCustomCursorEnabled ? 1 : 0));
    try {
        for (const auto& user : mUsers)
            user->Write(*root.AddChild("user"));
    } catch (const std::bad_alloc&) {
        LogLine("ERROR : out of memory while saving " + path);
        return false;
    }
    return CXmlNode::Save(widePath, &root);
}

// An unknown name keeps the current player, yet the steps after the loop still run for that player
// or for null.
void CProfileManager::SelectUser(const std::u16string& name) {
    gToolbarScroll = 0;
    for (const auto& user : mUsers) {
        if (user->GetName() == name) {
            mCurrentUser = user.get();
            break;
        }
    }
    Save(true);
    // Runs after mCurrentUser is settled, since the hints, difficulty and cheat check are all
    // derived from it.
    LoadHints(mCurrentUser);
    ApplyDifficulty(mCurrentUser);
    gWrongClickCount = 0;
    gCheatMode = mCurrentUser && gGameSettings.cheats_can_be_enabled &&
                 mCurrentUser->GetName() == NarrowToWide(gGameSettings.cheats_player_name);
}

void CProfileManager::CreateUser(const std::u16string& name) {
    auto user = std::make_unique<CUserProfile>(this, name);
    // The new player only joins the end of the list; making it current takes a separate
    // SelectUser.
    user->CopyDefaultDisabledObjects();
    mUsers.push_back(std::move(user));
}

void CProfileManager::DeleteUser(const std::u16string& name) {
    for (size_t i = 0; i < mUsers.size(); ++i) {
        if (mUsers[i]->GetName() != name) continue;
        // Cleared before the erase destroys the player; the null also tells the code below to pick
        // a successor.
        if (mCurrentUser == mUsers[i].get()) mCurrentUser = nullptr;
        mUsers.erase(mUsers.begin() + static_cast<std::ptrdiff_t>(i));
        if (!mCurrentUser) {
            // After the erase, index i holds the following player: removing the second of three
            // selects the former third, while removing the last falls back to the new last one.
            if (i < mUsers.size())
                mCurrentUser = mUsers[i].get();
            else if (!mUsers.empty())
                mCurrentUser = mUsers.back().get();
        }
        break;
    }
    Save(true);
}

void CProfileManager::DeleteAllUsers() {
    // Reset first so that the pointer never outlives the players it points into.
    mCurrentUser = nullptr;
    mUsers.clear();
}

bool CProfileManager::UserExists(const std::u16string& name) const {
    for (const auto& user : mUsers)
        if (user->GetName() == name) return true;
    return false;
}

CUserProfile* CProfileManager::GetUserAt(int index) const {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || static_cast<size_t>(index) >= mUsers.size()) return nullptr;
    return mUsers[static_cast<size_t>(index)].get();
}

std::u16string CProfileManager::GetCurrentUserName() const {
    return mCurrentUser ? mCurrentUser->GetName() : std::u16string();
}

std::string CProfileManager::GetActiveLevel() const {
    return mCurrentUser ? mCurrentUser->GetActiveLevel() : std::string();
}

void CProfileManager::SetCustomCursorEnabled(bool enabled) {
    mCustomCursorEnabled = enabled;
    Save(true);
}

} // namespace Ember
