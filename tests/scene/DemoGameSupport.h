#pragma once
// The game run as the program runs it on the generated content tree, headless: per-user
// folders in a temporary home, silent drivers, an injected clock, the start-up data and folder
// caches fresh, the application's media and the scene services installed. Everything it changes
// is put back when it goes.
#include "framework/PathUtil.h"
#include "game/StartupData.h"
#include "kit/KFile.h"
#include "media/AppMediaServices.h"
#include "scenes/shell/GameSceneServices.h"
#include "tests/support/TestSupport.h"

#include <memory>
#include <string>

namespace scenetest {

class DemoGameRun : public testsupport::HeadlessHome {
public:
    DemoGameRun() {
        Ember::ResetFolderCachesForTesting();
        Ember::ResetStartupData();
        kit::SetDataRoot(testsupport::ContentRoot());
        previousMedia = Ember::SetAppMediaFactory([] { return std::make_unique<Ember::AppMediaServices>(); });
        Ember::InstallGameSceneServices();
    }
    ~DemoGameRun() {
        Ember::SetAppMediaFactory(std::move(previousMedia));
        kit::SetDataRoot(savedRoot);
        Ember::ResetStartupData();
        Ember::ResetFolderCachesForTesting();
    }
    DemoGameRun(const DemoGameRun&) = delete;
    DemoGameRun& operator=(const DemoGameRun&) = delete;

    testsupport::FakeClock clock;

private:
    std::string savedRoot = kit::GetDataRoot();
    Ember::AppMediaFactory previousMedia;
};

} // namespace scenetest
