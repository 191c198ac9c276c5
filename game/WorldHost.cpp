#include "game/WorldHost.h"

#include "game/HookSlot.h"

namespace Ember {

namespace {
HookSlot<WorldHost> gSlot;
} // namespace

WorldHost& GetWorldHost() {
    return gSlot.Get();
}

WorldHost* SetWorldHost(WorldHost* hook) {
    return gSlot.Set(hook);
}

} // namespace Ember
