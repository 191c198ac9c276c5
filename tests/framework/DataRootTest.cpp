// Where the data root is found: from the program's location in each layout the game is run
// from, and by Init, whatever the working folder is.
#include "framework/DataRoot.h"

#include "framework/AppConstants.h"
#include "framework/StringUtil.h"
#include "kit/KFile.h"
#include "kit/KMiscTools.h"
#include "kit/KProgramFolder.h"
#include "kit/KTextEncoding.h"
#include "kit/KTrueText.h"
#include "tests/support/AppTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace data_root_test {

using apptest::AppFixture;
using apptest::SteppedApp;
using Ember::FindDataRoot;

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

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

// A build folder made anywhere: its program finds no data above itself, so the data trees that
// the build recorded are tried after every place the program's own location offers.
TEST(DataRoot, TheBuildsRecordedTreesComeAfterTheProgramsOwnPlacesAndTheSearchSaysWhereItLooked) {
    testsupport::TempDir tmp;
    const std::string t = tmp.path();
    kit::MakeDirectory(t + "/b");
    kit::MakeDirectory(t + "/b/app");
    const std::vector<std::string> trees = {t + "/b/content", t + "/src/content"};
    const std::vector<std::string> tried = {t + "/b/app", t + "/b/share/kaldoran", t + "/b/app/content",
                                            t + "/b/content", t + "/content"};
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string root; // empty: none found
    } cases[] = {
        {"nothing anywhere", {}, ""},
        {"only the source tree's content", {"src/content/data/gametexts.txt"}, t + "/src/content"},
        {"the build's own generated tree before the source tree's",
         {"b/content/data/gametexts.txt"},
         t + "/b/content"},
        {"an installed folder before either", {"b/share/kaldoran/main.pak"}, t + "/b/share/kaldoran"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& file : c.files)
            tmp.write(file, "x");
        const Ember::DataRootSearch search = Ember::SearchDataRoot(t + "/b/app", "kaldoran", trees);
        EXPECT_EQ(search.root, c.root);
        if (c.root.empty()) {
            // Up to the top of the file system, then the recorded trees not tried yet (the build
            // folder's own content lies above its program and was).
            ASSERT_GE(search.lookedIn.size(), tried.size() + 1);
            EXPECT_TRUE(std::equal(tried.begin(), tried.end(), search.lookedIn.begin()));
            EXPECT_EQ(search.lookedIn[search.lookedIn.size() - 2], "/content");
            EXPECT_EQ(search.lookedIn.back(), trees[1]);
            EXPECT_EQ(std::count(search.lookedIn.begin(), search.lookedIn.end(), trees[0]), 1);
            std::vector<std::string> lines = LinesOf(Ember::NoGameDataMessage(search));
            lines.erase(lines.begin());
            EXPECT_EQ(lines, search.lookedIn) << "one folder a line after the first";
        } else {
            EXPECT_EQ(search.lookedIn.back(), c.root);
        }
    }
}

// The program records the data tree its build generates.
TEST(DataRoot, TheProgramKnowsItsBuildsDataTree) {
    const std::vector<std::string>& trees = Ember::BuildDataTrees();
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees[0], testsupport::ContentRoot());
    EXPECT_EQ(trees[0].substr(trees[0].size() - 8), "/content");
    EXPECT_TRUE(Ember::HoldsGameData(trees[0]));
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
    EXPECT_EQ(root, Ember::SearchDataRoot(kit::GetProgramFolder(),
                                          Ember::WideToNarrow(Ember::ToLowerWide(app.GetProductName())),
                                          Ember::BuildDataTrees())
                        .root);

    EXPECT_EQ(kit::GetDefaultTextEncoding(), kit::K_ENCODING_UTF16);
    const std::u16string set = KTrueText::getGlyphSet();
    ASSERT_EQ(set.size(), 95u);
    EXPECT_EQ(set, Ember::gPrintableCharacters);
    EXPECT_EQ(set.front(), u' ');
    EXPECT_EQ(set.back(), u'~');
}

// No folder holds the data: Init ends without a window after saying, in a message box and the
// log, every folder it looked in; nothing is thrown.
class AppWithoutData : public SteppedApp {
public:
    AppWithoutData(testsupport::FakeClock& clock, std::string folder)
        : SteppedApp(clock), folder(std::move(folder)) {}

protected:
    Ember::DataRootSearch SearchGameData() const override {
        return Ember::SearchDataRoot(folder, "kaldoran", {folder + "/recorded"});
    }

private:
    std::string folder;
};

TEST_F(AppFixture, WithoutDataInitSaysWhereItLookedAndEnds) {
    kit::SetDataRoot("");
    testsupport::TempDir empty;
    std::vector<std::string> boxes;
    auto previous = kit::SetMessageBoxHandler(
        [&](const std::string& caption, const std::string& text) { boxes.push_back(text); });
    testsupport::LogCapture log;
    AppWithoutData app(clock, empty.path());
    EXPECT_FALSE(app.Init());
    kit::SetMessageBoxHandler(previous);

    EXPECT_TRUE(app.IsGameDataMissing());
    EXPECT_EQ(app.GetWindow(), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    const std::vector<std::string> lines = LinesOf(boxes[0]);
    for (const std::string& folder : {empty.path(), empty.path() + "/content", empty.path() + "/recorded"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), folder), lines.end()) << folder;
    EXPECT_TRUE(log.contains("ERROR : " + boxes[0]));
    EXPECT_EQ(kit::GetDataRoot(), "");
}

TEST_F(AppFixture, ARootSetBeforeInitStays) {
    kit::SetDataRoot(home.path());
    SteppedApp app(clock);
    ASSERT_TRUE(app.Init());
    EXPECT_EQ(kit::GetDataRoot(), home.path());
}

} // namespace data_root_test
