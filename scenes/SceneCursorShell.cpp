/*
 * Answers whether the cursor shows: a cut scene decides for itself, while any other board, or
 * none, gets yes.
 */
#include "scenes/SceneCursorShell.h"

#include "game/WorldHost.h"
#include "scenes/CutSceneBoard.h"

namespace Ember {

bool SceneCursorShell::IsCutSceneCursorWanted() {
    auto* scene = dynamic_cast<CCutSceneBoard*>(GetWorldHost().GetCurrentBoard());
    return scene == nullptr || scene->IsCursorWanted();
}

void InstallSceneCursorShell() {
    static SceneCursorShell shell;
    SetCursorShell(&shell);
}

} // namespace Ember
