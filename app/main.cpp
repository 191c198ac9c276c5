// The program entry: the application object opens its window and runs until the window closes.
#include "framework/AppConstants.h"
#include "framework/EmberAppBase.h"
#include "media/AppMediaServices.h"

#include <memory>

int main() {
    // The product name is fixed before anything works out the per-user folder from it.
    Ember::gProductName = u"Kaldoran";
    Ember::InstallAppMedia();
    auto app = std::make_unique<Ember::EmberAppBase>();
    app->SetSize(1024, 768);
    if (!app->Init()) return 0;
    app->Start();
    return 0;
}
