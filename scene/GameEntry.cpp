/*
 * Runs the game from start-up to release: RunGame initialises the application, makes the particle
 * device, loads the particles, enters the first level and stays in the main loop until it ends. A
 * failed start skips the particles, the level and the loop.
 */
#include "scene/GameEntry.h"

#include "game/GameApp.h"
#include "game/StartupData.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Manager.h"
#include "scene/particles/MP_Platform_LINUX.h"

namespace Ember {

void StartParticles(int screenWidth, int screenHeight) {
    MP_Manager& manager = MP_Manager::Instance();
    manager.Configure(new MP_Platform_LINUX(), 1, 0, 2, 1024, 1024, 1, 1.0f, 0.1f, true);
    manager.LoadAllParticleFiles(screenWidth, screenHeight);
}

const char* GetFirstLevel() {
    return gGameSettings.show_splashes ? CGameApp::kSplashScreensLevel : CGameApp::kMainMenuLevel;
}

int RunGame(std::unique_ptr<CGameApp> app) {
    const bool started = app->Init();
    // The device lives while the main loop runs; the atlases of the particle files are made
    // through it.
    auto device = std::make_unique<MP_Device_WRAP>(app->GetWidth(), app->GetHeight(), app.get());
    if (started) {
        StartParticles(app->GetWidth(), app->GetHeight());
        app->ChangeLevel(GetFirstLevel());
        app->Start();
    }
    // Asked before the application is deleted. A start that fails for another reason still gives
    // exit status 0.
    const bool dataMissing = !started && app->IsGameDataMissing();
    app.reset();
    device.reset();
    return dataMissing ? 1 : 0;
}

} // namespace Ember
