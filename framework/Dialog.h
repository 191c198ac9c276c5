#pragma once
// A panel registered in the widget manager's dialog registry under an integer id; it may be
// modal, in which case the widgets below it lose the mouse and the keyboard focus while it is
// open. This holds what the registry reads (id, modal flag, result, preferred height); frame,
// texts, buttons and dragging belong to the full dialog.
#include "framework/Widget.h"

#include <climits>

namespace Ember {

class Dialog : public Widget {
public:
    // Dialogs are drawn over what lies behind them and at overlay priority 1, so that the overlays
    // of the boards below are drawn before them.
    Dialog(int id, bool modal);

    // The height the dialog needs at that width.
    virtual int GetPreferredHeight(int width);
    virtual bool IsModal();
    virtual int GetResult();

    int GetId() const { return mId; }
    void SetResult(int result) { mResult = result; }

protected:
    int mId;
    bool mModal;
    // INT_MAX while no button has set a result.
    int mResult = INT_MAX;
};

} // namespace Ember
