#include "framework/Dialog.h"

namespace Ember {

Dialog::Dialog(int id, bool modal) : mId(id), mModal(modal) {
    mHasAlpha = true;
    mHasTransparentParts = true;
    mPriority = 1;
}

int Dialog::GetPreferredHeight(int width) {
    return 0;
}

bool Dialog::IsModal() {
    return mModal;
}

int Dialog::GetResult() {
    return mResult;
}

} // namespace Ember
