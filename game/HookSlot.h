#pragma once
// A process-wide place where a higher layer installs its implementation of an interface of the
// game data layer; until one is installed, a do-nothing implementation answers.

namespace Ember {

template <class T> class HookSlot {
public:
    T& Get() { return mInstalled ? *mInstalled : mNone; }
    // Installs `hook` (null for none) and returns the one it replaces.
    T* Set(T* hook) {
        T* old = mInstalled;
        mInstalled = hook;
        return old;
    }

private:
    T mNone;
    T* mInstalled = nullptr;
};

} // namespace Ember
