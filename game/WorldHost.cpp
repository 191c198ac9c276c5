#include "game/WorldHost.h"

namespace Ember {

namespace {
WorldHost gNoHost;
WorldHost* gHost = nullptr;
} // namespace

WorldHost& GetWorldHost() {
    return gHost ? *gHost : gNoHost;
}

WorldHost* SetWorldHost(WorldHost* host) {
    WorldHost* old = gHost;
    gHost = host;
    return old;
}

} // namespace Ember
