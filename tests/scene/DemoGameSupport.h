#pragma once
// The game run as the program runs it on the generated content tree, headless: per-user
// folders in a temporary home, silent drivers, an injected clock that the sound keeps too, the
// start-up data, folder caches and object lists fresh, the random generator where a new process
// starts it, the application's media and the scene services installed. So a run goes the same
// way whatever ran before it in the process and however busy the machine is. Everything it
// changes is put back when it goes; the generator is left at its start.
#include "framework/PathUtil.h"
#include "framework/TwisterRandom.h"
#include "game/StartupData.h"
#include "kit/KFile.h"
#include "media/AppMediaServices.h"
#include "scene/board/ObjectList.h"
#include "scenes/shell/GameSceneServices.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"

#include <memory>
#include <string>

namespace scenetest {

class DemoGameRun : public testsupport::HeadlessHome {
public:
    DemoGameRun() {
        Ember::ResetFolderCachesForTesting();
        Ember::ResetStartupData();
        // A board test before it may have left its own list under a path of the generated tree.
        Ember::ObjectListCache().clear();
        // The game draws from the process-wide generator (the hint's pick among the things
        // wanted, the waits between music tracks): a game before this one has moved it on.
        Ember::gRandom = Ember::TwisterRandom();
        kit::SetDataRoot(testsupport::ContentRoot());
        previousMedia = Ember::SetAppMediaFactory([] { return std::make_unique<Ember::AppMediaServices>(); });
        Ember::InstallGameSceneServices();
    }
    ~DemoGameRun() {
        Ember::SetAppMediaFactory(std::move(previousMedia));
        kit::SetDataRoot(savedRoot);
        Ember::ResetStartupData();
        Ember::ResetFolderCachesForTesting();
        Ember::ObjectListCache().clear();
        Ember::gRandom = Ember::TwisterRandom();
    }
    // Plays on another data tree from here on (a testsupport::ContentCopy's, say): the start-up
    // data, folder caches and object lists of the old one are forgotten.
    void UseDataRoot(const std::string& root) {
        kit::SetDataRoot(root);
        Ember::ResetStartupData();
        Ember::ResetFolderCachesForTesting();
        Ember::ObjectListCache().clear();
    }
    DemoGameRun(const DemoGameRun&) = delete;
    DemoGameRun& operator=(const DemoGameRun&) = delete;

    testsupport::FakeClock clock;

private:
    testsupport::SoundOnClock mSound{clock};
    std::string savedRoot = kit::GetDataRoot();
    Ember::AppMediaFactory previousMedia;
};

} // namespace scenetest
