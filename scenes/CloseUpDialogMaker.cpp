/*
 * Builds the three close-up dialogs and hands each one out as a plain Dialog pointer, while help
 * and found-item requests travel down the chain and end in null when no next maker exists.
 */
#include "scenes/CloseUpDialogMaker.h"

#include "scenes/ChestMinigame.h"
#include "scenes/CircTableMinigame.h"
#include "scenes/IncreaseDialog.h"

namespace Ember {

Dialog* CloseUpDialogMaker::MakeCloseUpDialog(const std::string& levelPath, bool flag) {
    return new CIncreaseDialog(levelPath, flag);
}

Dialog* CloseUpDialogMaker::MakeChestDialog(const std::string& levelPath) {
    return new CChestMinigame(levelPath);
}

Dialog* CloseUpDialogMaker::MakeCircTableDialog(const std::string& levelPath) {
    return new CCircTableMinigame(levelPath);
}

Dialog* CloseUpDialogMaker::MakeHelpDialog(int textId, float delay, EmberImage* frame, bool big) {
    return mNext != nullptr ? mNext->MakeHelpDialog(textId, delay, frame, big) : nullptr;
}

Dialog* CloseUpDialogMaker::MakeFoundItemDialog(EmberImage* frame, const std::string& itemName, int textId,
                                                bool flyToToolbar) {
    return mNext != nullptr ? mNext->MakeFoundItemDialog(frame, itemName, textId, flyToToolbar) : nullptr;
}

void RegisterCloseUpDialogs() {
    static CloseUpDialogMaker* maker = nullptr;
    // Without this guard a second call would stack another maker on the first.
    if (maker != nullptr) return;
    // The maker lives for the whole run, as the slot keeps a plain pointer to it.
    maker = new CloseUpDialogMaker(&GetSceneDialogs());
    // Comes after the old maker was read; otherwise this one could become its own next and forward
    // requests to itself without end.
    SetSceneDialogs(maker);
}

} // namespace Ember
