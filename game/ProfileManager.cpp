#include "game/ProfileManager.h"

#include "framework/Log.h"
#include "framework/PathUtil.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "game/GameFile.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/StartupData.h"
#include "game/WorldBoard.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "kit/KMiscTools.h"

namespace Ember {

namespace {

// A failed write is tried again by the flush no sooner than this.
constexpr uint64_t kRetryIntervalMs = 1000;
constexpr int kBoardTypeHiddenObjects = 0;

} // namespace

CProfileManager::~CProfileManager() {
    DeleteAllUsers();
}

std::u16string CProfileManager::GetProfilesPath() {
    return GetAppDataFolder() + u"profiles.xml";
}

void CProfileManager::Load() {
    std::string path = WideToNarrow(GetProfilesPath());
    std::unique_ptr<CXmlNode> root = CXmlNode::Load(path);
    if (!root) {
        if (kit::FileExists(path)) {
            LogLine("ERROR : " + path + " cannot be read; it is kept aside and the backup is used");
            mCorruptFileInPlace = !MoveCorruptFileAside(path);
        }
        root = CXmlNode::Load(BackupPathOf(path));
        if (root) LogLine("WARNING : players read from " + BackupPathOf(path));
    }
    if (!root) return;

    for (unsigned i = 0; i < root->GetChildCount(); ++i) {
        auto user = std::make_unique<CUserProfile>(this, std::u16string());
        user->Read(*root->ChildAt(static_cast<int>(i)));
        mUsers.push_back(std::move(user));
    }
    if (const CXmlAttribute* a = root->FindAttribute("active_user_name"))
        SelectUser(DecodeProfileName(a->value));
    if (const CXmlAttribute* a = root->FindAttribute("custom_cursor_enabled"))
        mCustomCursorEnabled = TextToInt(a->value) != 0;
    // The first player becomes current as a full selection, so that the hints, the difficulty
    // and the cheat check follow that player.
    if (!mCurrentUser && !mUsers.empty()) SelectUser(mUsers.front()->GetName());
}

bool CProfileManager::MoveCorruptFileAside(const std::string& path) {
    if (!kit::FileExists(path)) return true;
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
    bool allowed =
        gShuttingDown || gLevelChangeInProgress || !board || board->GetBoardType() != kBoardTypeHiddenObjects;
    if (!allowed) {
        mDirty = true;
        return false;
    }
    bool written = Write();
    mDirty = !written;
    mLastWriteFailed = !written;
    if (!written) mLastFailedWriteTime = kit::GetMilliseconds();
    return written;
}

bool CProfileManager::Flush() {
    if (!mDirty) return false;
    if (mLastWriteFailed && kit::GetMilliseconds() - mLastFailedWriteTime < kRetryIntervalMs) return false;
    return Save(false);
}

bool CProfileManager::Write() {
    std::u16string widePath = GetProfilesPath();
    std::string path = WideToNarrow(widePath);
    if (mCorruptFileInPlace) {
        if (!MoveCorruptFileAside(path)) return false;
        mCorruptFileInPlace = false;
    }
    std::u16string folder = GetAppDataFolder();
    if (!kit::FileExists(path) && !folder.empty()) MakeDirectoriesW(folder, 0700);

    CXmlNode root("root");
    if (mCurrentUser) root.AddAttribute("active_user_name", EncodeProfileName(mCurrentUser->GetName()));
    root.AddAttribute("custom_cursor_enabled", StrFormat("%i", mCustomCursorEnabled ? 1 : 0));
    for (const auto& user : mUsers)
        user->Write(*root.AddChild("user"));
    return CXmlNode::Save(widePath, &root);
}

void CProfileManager::SelectUser(const std::u16string& name) {
    gToolbarScroll = 0;
    for (const auto& user : mUsers) {
        if (user->GetName() == name) {
            mCurrentUser = user.get();
            break;
        }
    }
    Save(true);
    LoadHints(mCurrentUser);
    ApplyDifficulty(mCurrentUser);
    gWrongClickCount = 0;
    gCheatMode = mCurrentUser && gGameSettings.cheats_can_be_enabled &&
                 mCurrentUser->GetName() == NarrowToWide(gGameSettings.cheats_player_name);
}

void CProfileManager::CreateUser(const std::u16string& name) {
    auto user = std::make_unique<CUserProfile>(this, name);
    user->CopyDefaultDisabledObjects();
    mUsers.push_back(std::move(user));
}

void CProfileManager::DeleteUser(const std::u16string& name) {
    for (size_t i = 0; i < mUsers.size(); ++i) {
        if (mUsers[i]->GetName() != name) continue;
        if (mCurrentUser == mUsers[i].get()) mCurrentUser = nullptr;
        mUsers.erase(mUsers.begin() + static_cast<std::ptrdiff_t>(i));
        if (!mCurrentUser) {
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
    mCurrentUser = nullptr;
    mUsers.clear();
}

bool CProfileManager::UserExists(const std::u16string& name) const {
    for (const auto& user : mUsers)
        if (user->GetName() == name) return true;
    return false;
}

CUserProfile* CProfileManager::GetUserAt(int index) const {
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
