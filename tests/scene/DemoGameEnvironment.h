#pragma once
// What a test of the whole game on the demo content sets up around one run and puts back after
// it: headless drivers, per-user folders in a temporary home, the injected clock, the source
// tree's content/ as the data root, the media services and the scene layer's services.
#include "framework/PathUtil.h"
#include "game/StartupData.h"
#include "kit/KFile.h"
#include "media/AppMediaServices.h"
#include "scene/GameSceneServices.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <memory>
#include <string>

namespace scenetest {

class DemoGameEnvironment {
public:
    DemoGameEnvironment() {
        Ember::ResetFolderCachesForTesting();
        Ember::ResetStartupData();
        // The test data folder's parent is the tests folder, whose parent holds content/.
        kit::SetDataRoot(
            (std::filesystem::path(KALDORAN_TEST_DATA).parent_path().parent_path() / "content").string());
        previousMedia = Ember::SetAppMediaFactory([] { return std::make_unique<Ember::AppMediaServices>(); });
        Ember::InstallGameSceneServices();
    }
    ~DemoGameEnvironment() {
        Ember::SetAppMediaFactory(std::move(previousMedia));
        kit::SetDataRoot(savedRoot);
        Ember::ResetStartupData();
        Ember::ResetFolderCachesForTesting();
    }
    DemoGameEnvironment(const DemoGameEnvironment&) = delete;
    DemoGameEnvironment& operator=(const DemoGameEnvironment&) = delete;

    const std::string& Home() const { return home.path(); }

private:
    testsupport::TempDir home;
    testsupport::ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    testsupport::ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    testsupport::ScopedEnv data{"XDG_DATA_HOME", home.path() + "/data"};
    testsupport::ScopedEnv cache{"XDG_CACHE_HOME", home.path() + "/cache"};
    testsupport::ScopedEnv runtime{"XDG_RUNTIME_DIR", home.path()};
    testsupport::FakeClock clock;
    std::string savedRoot = kit::GetDataRoot();
    Ember::AppMediaFactory previousMedia;
};

} // namespace scenetest
