/*
 * Small helpers shared by the board code: finding the current board, playing a sound once,
 * checking sound paths and counting the player's recorded changes. The last function combines them
 * to give a remark when a click with a held item achieved nothing. It compares the state before
 * and after the story has handled the click.
 */
#include "scene/board/BoardHelpers.h"

#include "game/BoardShell.h"
#include "game/DataPath.h"
#include "game/GameUtil.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardStory.h"
#include "scene/board/TransfertZone.h"

namespace Ember {

// Null when there is no current board or it is of another type.
CBaseBoard* CurrentBoard() {
    return dynamic_cast<CBaseBoard*>(GetWorldHost().GetCurrentBoard());
}

void PlayOnce(const std::string& sound) {
    if (!sound.empty()) GetWorldHost().PlaySound(sound, false, 100, false);
}

// Clamped, so a fade that overshoots stays within 0 to 255.
Color White(float alpha) {
    return Color{255, 255, 255, static_cast<int>(Clamp(alpha, 0.0f, 255.0f))};
}

// Returns the path as given, not the resolved one; empty means it did not resolve.
std::string DataSoundPath(const std::string& path) {
    return ResolveDataPath(path).empty() ? std::string() : path;
}

int CountWorldChanges() {
    const CUserProfile* player = GetBoardShell().GetCurrentUser();
    return player != nullptr ? player->CountChanges() : 0;
}

void ClickZoneThatTakesNoItems(CTransfertZone& zone, std::string& held, const std::u16string& zoneText) {
    CBaseBoard* before = CurrentBoard();
    const int words = before != nullptr ? before->CountWordsGiven() : 0;
    const int changes = CountWorldChanges();
    // Copied because the story receives `held` by reference and may change it.
    const std::string item = held;
    GetBoardStory().QuestClickZone(zone, held);
    if (item.empty() || !zoneText.empty() || !zone.GetTargetLevel().empty() || CountWorldChanges() != changes)
        return;
    // The click may have replaced the board, so it is fetched again and compared before use.
    CBaseBoard* after = CurrentBoard();
    if (after == nullptr || after != before || after->CountWordsGiven() != words || held != item ||
        after->GetHeldItemName() != item)
        return;
    after->ShowRandomRemark();
}

} // namespace Ember
