#pragma once
// Makes the close-up view, the chest and the round table for the boards. It stands in front of the dialog
// maker that was installed before it and passes every other kind of dialog on to that one.
#include "scene/board/SceneDialogs.h"

namespace Ember {

class CloseUpDialogMaker : public SceneDialogs {
public:
    explicit CloseUpDialogMaker(SceneDialogs* next) : mNext(next) {}

    Dialog* MakeCloseUpDialog(const std::string& levelPath, bool flag) override;
    Dialog* MakeChestDialog(const std::string& levelPath) override;
    Dialog* MakeCircTableDialog(const std::string& levelPath) override;
    Dialog* MakeHelpDialog(int textId, float delay, EmberImage* frame, bool big) override;
    Dialog* MakeFoundItemDialog(EmberImage* frame, const std::string& itemName, int textId,
                                bool flyToToolbar) override;

private:
    SceneDialogs* mNext;
};

// Installs the close-up maker for the rest of the run, in front of the maker installed so far.
void RegisterCloseUpDialogs();

} // namespace Ember
