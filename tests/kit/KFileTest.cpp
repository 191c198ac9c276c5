#include "kit/KFile.h"
#include "kit/KResource.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZipFixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace {

using testsupport::MakeZip;

class KitFiles : public ::testing::Test {
protected:
    void SetUp() override { kit::SetDataRoot(tmp.path()); }
    void TearDown() override {
        KResource::removeAllArchives();
        kit::SetDataRoot("");
    }
    testsupport::TempDir tmp;
};

} // namespace

TEST_F(KitFiles, CaseInsensitiveLookupWithEitherSeparator) {
    tmp.write("a/b.txt", "hello");
    std::string out;
    ASSERT_TRUE(kit::ReadWholeFile("A\\B.TXT", out));
    EXPECT_EQ(out, "hello");
    EXPECT_TRUE(kit::FileExists("a/B.txt"));
    EXPECT_FALSE(kit::FileExists("a/c.txt"));
    EXPECT_EQ(kit::ResolvePath("A/b.TXT"), tmp.path() + "/a/b.txt");
    // A file that appears after the folder was scanned is still found.
    tmp.write("a/New.txt", "n");
    kit::InvalidateDirectoryCache();
    EXPECT_TRUE(kit::FileExists("A/NEW.TXT"));
}

TEST_F(KitFiles, ArchiveIsSearchedBeforePlainFiles) {
    tmp.write("data/texts.txt", "plain");
    tmp.write("data/only_plain.txt", "plain only");
    MakeZip(tmp.file("main.pak"), {{"data/texts.txt", "zipped"}, {"Images/Logo.png", "png"}});
    ASSERT_TRUE(KResource::addArchive("main.pak"));
    std::string out;
    ASSERT_TRUE(KResource::loadFile("data\\TEXTS.txt", out));
    EXPECT_EQ(out, "zipped");
    EXPECT_TRUE(KResource::isInArchive("images/logo.png"));
    ASSERT_TRUE(KResource::loadFile("data/only_plain.txt", out));
    EXPECT_EQ(out, "plain only");
    EXPECT_FALSE(KResource::loadFile("data/missing.txt", out));
    EXPECT_FALSE(KResource::addArchive("data/texts.txt")); // not a ZIP
    KResource::removeAllArchives();
    ASSERT_TRUE(KResource::loadFile("data/texts.txt", out));
    EXPECT_EQ(out, "plain");
}

TEST_F(KitFiles, AtomicWriteReplacesOrLeavesOldFileIntact) {
    ASSERT_TRUE(kit::WriteFileAtomic("save.xml", "first"));
    std::string out;
    ASSERT_TRUE(kit::ReadWholeFile("save.xml", out));
    EXPECT_EQ(out, "first");
    struct stat st;
    ASSERT_EQ(::stat(tmp.file("save.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_TRUE(kit::WriteFileAtomic("save.xml", "second"));
    ASSERT_TRUE(kit::ReadWholeFile("save.xml", out));
    EXPECT_EQ(out, "second");

    // A folder we cannot write into: the write fails and the old file stays as it was.
    ::chmod(tmp.path().c_str(), 0500);
    bool wrote = kit::WriteFileAtomic("save.xml", "third");
    ::chmod(tmp.path().c_str(), 0700);
    if (::geteuid() != 0) {
        EXPECT_FALSE(wrote);
    }
    if (!wrote) {
        ASSERT_TRUE(kit::ReadWholeFile("save.xml", out));
        EXPECT_EQ(out, "second");
    }
    // A target inside a missing folder fails cleanly.
    EXPECT_FALSE(kit::WriteFileAtomic("no/such/dir/save.xml", "x"));
    // No temporary file is left behind.
    for (const auto& name : kit::ListDirectory("")) {
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
}

TEST_F(KitFiles, ShortWriteKeepsOldFile) {
    ASSERT_TRUE(kit::WriteFileAtomic("keep.txt", "old"));
    // A file-size limit makes the write come up short even for root, like a full disk.
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool wrote = kit::WriteFileAtomic("keep.txt", std::string(4096, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wrote);
    std::string out;
    ASSERT_TRUE(kit::ReadWholeFile("keep.txt", out));
    EXPECT_EQ(out, "old");
    for (const auto& name : kit::ListDirectory("")) {
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
    // A folder in the way of the rename fails too.
    ASSERT_TRUE(kit::MakeDirectory("keep_dir"));
    EXPECT_FALSE(kit::WriteFileAtomic("keep_dir", "data"));
    EXPECT_TRUE(kit::IsDirectory("keep_dir"));
}
