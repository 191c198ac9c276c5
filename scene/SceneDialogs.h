#pragma once
// Makes the close-up dialogs that a board opens over itself (the close-up view, the chest and the
// round table), which the scenes layer defines. The scenes layer installs its maker with
// SetSceneDialogs; until then no dialog is made. The board sizes, places, registers and
// focuses what it gets.
#include <string>

namespace Ember {

class Dialog;

class SceneDialogs {
public:
    virtual ~SceneDialogs() = default;

    // A new dialog for the level path, owned by the caller; null when none can be made.
    virtual Dialog* MakeCloseUpDialog(const std::string& levelPath, bool flag) { return nullptr; }
    virtual Dialog* MakeChestDialog(const std::string& levelPath) { return nullptr; }
    virtual Dialog* MakeCircTableDialog(const std::string& levelPath) { return nullptr; }
};

SceneDialogs& GetSceneDialogs();
// Installs a maker (null for none); returns the one it replaces.
SceneDialogs* SetSceneDialogs(SceneDialogs* dialogs);

} // namespace Ember
