#pragma once
// The image cursor's questions that the scene kinds answer on top of the boards': in a cut scene
// the cursor shows only when the scene wants it.
#include "scenes/shell/BoardCursorShell.h"

namespace Ember {

class SceneCursorShell : public BoardCursorShell {
public:
    bool IsCutSceneCursorWanted() override;
};

// Installs the scenes' cursor shell for the rest of the run.
void InstallSceneCursorShell();

} // namespace Ember
