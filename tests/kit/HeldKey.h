#pragma once
// A key held down as the system reports it (the kit's key state), for the tests of what a key
// does while it is held; released when the object goes.
#include "kit/KEventTranslator.h"
#include "tests/kit/SdlEvents.h"

#include <SDL.h>

namespace testsupport {

class HeldKey {
public:
    explicit HeldKey(SDL_Keycode key) : mKey(key) { mTranslator.translate(KeyEvent(true, mKey)); }
    ~HeldKey() { mTranslator.translate(KeyEvent(false, mKey)); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    SDL_Keycode mKey;
    KEventTranslator mTranslator{[](KInputEvent&) {}};
};

} // namespace testsupport
