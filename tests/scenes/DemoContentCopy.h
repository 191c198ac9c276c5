#pragma once
// A copy of the generated content tree in which new game opens the demo: the demo's opening cut
// scene stands at new game's path and the demo's hints in the first episode's hint file (the
// file of new game's episode, which the demo's levels outside the episodes count too). The real
// tree leads new game into the first episode and keeps the demo's hints beside its levels.
#include "scenes/shell/MainMenu.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/TestSupport.h"
#include "tools/content/ContentTree.h"

namespace scenetest {

inline void PutDemoAtNewGame(testsupport::ContentCopy& copy) {
    copy.Write(Ember::CMainMenu::kFirstStoryLevel, copy.Read(contentgen::DemoOpeningLevelPath()));
    copy.Write("data/hints_ep1.xml", copy.Read(contentgen::DemoHintsPath()));
}

class DemoContentCopy : public testsupport::ContentCopy {
public:
    DemoContentCopy() : ContentCopy(testsupport::ContentRoot()) { PutDemoAtNewGame(*this); }
};

} // namespace scenetest
