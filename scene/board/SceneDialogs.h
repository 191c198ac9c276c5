#pragma once
// Makes the dialogs that a board opens over itself: the close-up dialogs (the close-up view, the
// chest and the round table), which the scenes layer defines, and the help and found-item
// dialogs of the game shell. The layer that defines them installs the maker with
// SetSceneDialogs; until then no dialog is made. The board sizes, places, registers and
// focuses what it gets.
#include <string>

namespace Ember {

class Dialog;
class EmberImage;

class SceneDialogs {
public:
    virtual ~SceneDialogs() = default;

    // A new dialog for the level path, owned by the caller; null when none can be made.
    virtual Dialog* MakeCloseUpDialog(const std::string& levelPath, bool flag) { return nullptr; }
    virtual Dialog* MakeChestDialog(const std::string& levelPath) { return nullptr; }
    virtual Dialog* MakeCircTableDialog(const std::string& levelPath) { return nullptr; }
    // The help dialog showing game text `textId` on the frame image (the big layout when asked).
    virtual Dialog* MakeHelpDialog(int textId, float delay, EmberImage* frame, bool big) { return nullptr; }
    // The found-item dialog of an item with game text `textId` (-1 for none); with `flyToToolbar`
    // its OK button sends the item's icon to the toolbar.
    virtual Dialog* MakeFoundItemDialog(EmberImage* frame, const std::string& itemName, int textId,
                                        bool flyToToolbar) {
        return nullptr;
    }
};

SceneDialogs& GetSceneDialogs();
// Installs a maker (null for none); returns the one it replaces.
SceneDialogs* SetSceneDialogs(SceneDialogs* dialogs);

} // namespace Ember
