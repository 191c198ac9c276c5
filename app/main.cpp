// The program entry: the application object opens its window and runs until the window closes.
#include "framework/EmberAppBase.h"
#include "media/AppMediaServices.h"

#include <memory>

int main() {
    Ember::InstallAppMedia();
    auto app = std::make_unique<Ember::EmberAppBase>();
    app->SetSize(1024, 768);
    app->SetTitle(u"Kaldoran");
    if (!app->Init()) return 0;
    app->Start();
    return 0;
}
