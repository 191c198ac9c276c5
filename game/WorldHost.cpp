#include "game/WorldHost.h"

#include "game/HookSlot.h"
#include "game/HudBars.h"
#include "game/WorldCloseUp.h"

namespace Ember {

namespace {
HookSlot<WorldHost> gWorldHostSlot;
} // namespace

WorldHost& GetWorldHost() {
    return gWorldHostSlot.Get();
}

WorldHost* SetWorldHost(WorldHost* hook) {
    // The bar pictures kept between draws are the old host's; they may go with it.
    ForgetHudBarImages();
    return gWorldHostSlot.Set(hook);
}

void CloseCloseUpDialogs(float delaySeconds) {
    WorldHost& host = GetWorldHost();
    if (WorldCloseUp* closeUp = host.GetCloseUp()) closeUp->Close(delaySeconds);
    if (WorldCloseUp* chest = host.GetChestCloseUp()) chest->Close(delaySeconds);
}

} // namespace Ember
