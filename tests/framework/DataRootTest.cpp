// Where the data root is found: from the program's location in each layout the game is run
// from, and by Init, whatever the working folder is.
#include "framework/DataRoot.h"

#include "framework/AppConstants.h"
#include "framework/StringUtil.h"
#include "kit/KFile.h"
#include "kit/KProgramFolder.h"
#include "kit/KTextEncoding.h"
#include "kit/KTrueText.h"
#include "tests/support/AppTestSupport.h"

#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using apptest::AppFixture;
using apptest::SteppedApp;
using Ember::FindDataRoot;

TEST(DataRoot, FoundFromTheProgramFolderInEveryLayout) {
    testsupport::TempDir tmp;
    const std::string t = tmp.path();
    struct Case {
        const char* what;
        std::vector<std::string> files; // made under the temporary folder
        std::string program, root;      // relative to it
    } cases[] = {
        {"data beside the program", {"a/bin/data/gametexts.txt"}, "a/bin", "a/bin"},
        {"an archive beside the program, any letter case", {"b/game/MAIN.PAK"}, "b/game", "b/game"},
        {"an installed data folder", {"c/share/kaldoran/data/gametexts.txt"}, "c/bin", "c/share/kaldoran"},
        {"the content tree of a build",
         {"d/src/content/data/gametexts.txt", "d/src/build/app/kaldoran"},
         "d/src/build/app",
         "d/src/content"},
        {"a content tree in the program folder", {"e/app/content/main.pak"}, "e/app", "e/app/content"},
        {"data beside the program comes before a content tree",
         {"f/bin/data/x", "f/content/data/x", "f/share/kaldoran/data/x"},
         "f/bin",
         "f/bin"},
        {"an installed folder comes before a content tree",
         {"g/share/kaldoran/data/x", "g/content/data/x"},
         "g/bin",
         "g/share/kaldoran"},
        {"a content folder without game data is passed over",
         {"h/src/content/readme", "h/src/bin/x"},
         "h/src/bin",
         "h/src/bin"},
    };
    for (const Case& c : cases) {
        for (const std::string& file : c.files)
            tmp.write(file, "x");
        kit::MakeDirectory(t + "/" + c.program);
        EXPECT_EQ(FindDataRoot(t + "/" + c.program, "kaldoran"), t + "/" + c.root) << c.what;
    }
    EXPECT_EQ(FindDataRoot("", "kaldoran"), "");
}

// Init sets the data root from the program's location (the working folder plays no part), then
// declares its text as UTF-16 and registers the printable characters as the TrueType glyph set.
TEST_F(AppFixture, InitFindsTheDataRootAndRegistersTheTextSettings) {
    kit::SetDataRoot("");
    kit::SetDefaultTextEncoding(0);
    KTrueText::setGlyphSet(u"");
    // A working folder that itself looks like game data must not be taken.
    testsupport::TempDir elsewhere;
    elsewhere.write("data/gametexts.txt", "x");
    elsewhere.write("content/data/gametexts.txt", "x");
    char before[PATH_MAX];
    ASSERT_NE(::getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(::chdir(elsewhere.path().c_str()), 0);

    SteppedApp app(clock);
    const bool started = app.Init();
    ASSERT_EQ(::chdir(before), 0);
    ASSERT_TRUE(started);

    const std::string root = kit::GetDataRoot();
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(root[0], '/');
    EXPECT_EQ(root.rfind(elsewhere.path(), 0), std::string::npos) << root;
    EXPECT_EQ(root, FindDataRoot(kit::GetProgramFolder(),
                                 Ember::WideToNarrow(Ember::ToLowerWide(app.GetProductName()))));

    EXPECT_EQ(kit::GetDefaultTextEncoding(), kit::K_ENCODING_UTF16);
    const std::u16string set = KTrueText::getGlyphSet();
    ASSERT_EQ(set.size(), 95u);
    EXPECT_EQ(set, Ember::gPrintableCharacters);
    EXPECT_EQ(set.front(), u' ');
    EXPECT_EQ(set.back(), u'~');
}

TEST_F(AppFixture, ARootSetBeforeInitStays) {
    kit::SetDataRoot(home.path());
    SteppedApp app(clock);
    ASSERT_TRUE(app.Init());
    EXPECT_EQ(kit::GetDataRoot(), home.path());
}

} // namespace
