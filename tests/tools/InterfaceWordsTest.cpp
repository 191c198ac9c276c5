// The words painted on the interface's pictures read on the ground they are painted on: each stands out
// by the contrast asked of text on the web (4.5), its shadow counted as part of its ground.
#include "tests/support/TestSupport.h"
#include "tools/content/ContentTree.h"
#include "tools/content/ContentWriter.h"
#include "tools/content/GlyphRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace interface_words_test {

std::vector<contentgen::DrawnText> InterfaceTexts() {
    testsupport::TempDir dir;
    contentgen::ContentWriter out(dir.path());
    std::vector<contentgen::DrawnText> log;
    contentgen::SetTextLog(&log);
    contentgen::WriteInterfaceImages(out);
    contentgen::SetTextLog(nullptr);
    EXPECT_TRUE(out.ok());
    return log;
}

// The walking scene empties the menu button's label, so the tab's own word is all a player reads.
TEST(InterfaceWords, TheMenuTabsWordReadsInEveryStateOfTheTab) {
    int tabs = 0;
    for (const contentgen::DrawnText& t : InterfaceTexts()) {
        if (t.text != "Menu" || t.canvasWidth != 150 || t.canvasHeight != 60) continue;
        ++tabs;
        std::printf("menu tab %d: contrast %.2f over %d pixels\n", tabs, t.contrast, t.measured);
        EXPECT_GT(t.measured, 20);
        EXPECT_GE(t.contrast, 4.5) << "the menu tab's word, tab " << tabs;
    }
    EXPECT_EQ(tabs, 3) << "the tab as it stands, under the pointer and pressed";
}

} // namespace interface_words_test
