// The board's level-change requests: delayed, pending behind the fader, and the shell's screens.
#include "scene/board/BaseBoard.h"

#include "framework/EmberAppBase.h"
#include "framework/Log.h"
#include "framework/StrFormat.h"
#include "game/BoardShell.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "scene/board/BoardStory.h"
#include "scene/board/TransfertZone.h"

namespace Ember {

namespace {

// The shell's own screens: going there is no progress in the story.
bool IsShellScreen(const std::string& path) {
    return PathsEqual(path, "data/levels/main_menu/mainmenu.xml") ||
           PathsEqual(path, "data/levels/load_screen/loadScreen.xml") ||
           PathsEqual(path, "data/levels/episode_load_screen/episode_load_screen.xml");
}

} // namespace

void CBaseBoard::ChangeLevel(const std::string& path, float seconds) {
    // The first accepted request wins until the board is replaced.
    if (!mPendingLevelPath.empty() || !mDelayedLevelPath.empty()) return;
    // Either would darken the screen for good, or open a board with nothing to do.
    if (path.empty()) {
        LogLine("ERROR : level change without a level path ignored (level " + mLevelPath + ")");
        return;
    }
    if (!CanEnterLevel(path)) return;

    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile != nullptr && !IsShellScreen(path)) profile->SetActiveLevel(path);
    if (seconds > 0) {
        mDelayedLevelTime = seconds;
        mDelayedLevelPath = path;
        return;
    }

    WorldHost& host = GetWorldHost();
    if (WorldCloseUp* closeUp = host.GetCloseUp()) closeUp->Close(0.0f);
    if (WorldCloseUp* chest = host.GetChestCloseUp()) chest->Close(0.0f);
    mPendingLevelPath = path;
    GetBoardShell().FadeOutScreen(0.0f);

    // After the ship is repaired, the coast is left once through the talk about it, whatever the
    // player asked for; the active level stays the one asked for.
    static const char* const kCoast = "data/levels/ep_4/coast/coast.xml";
    static const char* const kPalmGlove = "data/levels/ep_4/palm_glove/palm_glove.xml";
    if (profile != nullptr && PathsEqual(mLevelPath, kCoast) &&
        profile->GetFlag("need_dialog_after_repair_ship") == "yes") {
        mPendingLevelPath = "data/levels/ep_4/dialog_after_repair_ship/dialog_after_repair_ship.xml";
        profile->SetFlag("need_dialog_after_repair_ship", "no");
        profile->DisableZone(kCoast, "to_repaired_ship");
        profile->EnableZone(kPalmGlove, "to_canyon", 0.0f);
        profile->DisableZone(kPalmGlove, "to_canyon_dummy");
        GetBoardStory().EraseHint("move_to_palm_glove_ep4", true);
    }
}

// A change asked for with a delay waits until the found-item and help dialogs are closed.
void CBaseBoard::UpdateDelayedLevelChange() {
    if (mDelayedLevelPath.empty() || IsDialogOpen(kFoundItemDialog) || IsDialogOpen(kHelpDialog)) return;
    mDelayedLevelTime -= gFrameTime;
    if (mDelayedLevelTime > 0) return;
    const std::string path = std::move(mDelayedLevelPath);
    mDelayedLevelPath.clear();
    ChangeLevel(path, 0.0f);
}

void CBaseBoard::PerformPendingLevelChange() {
    BoardShell& shell = GetBoardShell();
    if (!shell.IsScreenFaderIdle()) return;
    LeavingLevel();
    // The shell replaces this board; the request stays until then.
    shell.ChangeLevel(mPendingLevelPath);
}

} // namespace Ember
