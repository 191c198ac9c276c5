// The content copy the whole-game tests play on: every file of the source is there, a written file
// is replaced in the copy alone, and the folder goes with the copy.
#include "tests/support/ContentCopy.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace content_copy_test {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ContentCopy, HoldsTheSourcesFilesAndReplacesWrittenOnesInTheCopyAlone) {
    testsupport::TempDir source;
    source.write("data/hints_ep1.xml", "<hints episode='1'/>");
    source.write("data/levels/demo/hints_demo.xml", "<hints demo='1'/>");
    source.write("images/a.png", "picture");
    std::string root;
    {
        testsupport::ContentCopy copy(source.path());
        root = copy.root();
        ASSERT_NE(root, source.path());
        EXPECT_EQ(copy.Read("data/levels/demo/hints_demo.xml"), "<hints demo='1'/>");
        EXPECT_EQ(copy.Read("images/a.png"), "picture");

        copy.Write("data/hints_ep1.xml", copy.Read("data/levels/demo/hints_demo.xml"));
        copy.Write("data/levels/new/level.xml", "<level/>");
        EXPECT_EQ(ReadFile(root + "/data/hints_ep1.xml"), "<hints demo='1'/>");
        EXPECT_EQ(ReadFile(root + "/data/levels/new/level.xml"), "<level/>");
        EXPECT_EQ(ReadFile(source.file("data/hints_ep1.xml")), "<hints episode='1'/>")
            << "the source is left alone";
        EXPECT_FALSE(fs::exists(source.file("data/levels/new/level.xml")));
    }
    EXPECT_FALSE(fs::exists(root)) << "the copy's folder goes with it";
    EXPECT_EQ(ReadFile(source.file("images/a.png")), "picture");
}

} // namespace content_copy_test
