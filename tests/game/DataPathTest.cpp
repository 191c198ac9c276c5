// The resolver of paths named by game data: both separators, letter case as on disk, and no way
// out of the data root.
#include "game/DataPath.h"

#include "kit/KFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace data_path_test {

class DataPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("root/Data/Animations/Walk.anm", "x");
        kit::SetDataRoot(dir.file("root"));
    }
    void TearDown() override { kit::SetDataRoot(""); }
    testsupport::TempDir dir;
    testsupport::LogCapture log;
};

TEST_F(DataPathTest, FindsFilesWithEitherSeparatorInAnyLetterCase) {
    const std::string onDisk = dir.file("root/Data/Animations/Walk.anm");
    for (const char* path :
         {"data/animations/walk.anm", "data\\animations\\WALK.anm", "Data/Animations/Walk.anm",
          "./data/./animations/walk.anm", "data/other/../animations/walk.anm"})
        EXPECT_EQ(Ember::ResolveDataPath(path), onDisk) << path;
    // A file that is not there still gets its place under the root.
    EXPECT_EQ(Ember::ResolveDataPath("data/new.anm"), dir.file("root/data/new.anm"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataPathTest, RefusesAbsolutePathsAndClimbingOutOfTheRoot) {
    const std::string refused[] = {
        "/etc/passwd",
        "\\etc\\passwd",
        "c:\\windows\\win.ini",
        "C:/x",
        "../root/Data/Animations/Walk.anm",
        "data/../../x",
        "data\\..\\..\\x",
        "..",
        "a/b/../../../x",
        std::string("data/a\0b", 8),
        "",
    };
    for (const std::string& path : refused)
        EXPECT_EQ(Ember::ResolveDataPath(path), "") << path;
    // Every refusal but the empty path is logged.
    EXPECT_EQ(log.lines().size(), std::size(refused) - 1);
    EXPECT_TRUE(log.contains("data path refused"));
    // Going down and up again within the root is fine.
    EXPECT_NE(Ember::ResolveDataPath("data/../data/x"), "");
}

} // namespace data_path_test
