#include "kit/KFile.h"
#include "kit/KResource.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZipFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <utility>

namespace k_file_test {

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

TEST_F(KitFiles, CaseInsensitiveLookupWithEitherSeparator) {
    tmp.write("a/b.txt", "hello");
    std::string out;
    ASSERT_TRUE(kit::ReadWholeFile("A\\B.TXT", out));
    EXPECT_EQ(out, "hello");
    EXPECT_TRUE(kit::FileExists("a/B.txt"));
    EXPECT_FALSE(kit::FileExists("a/c.txt"));
    EXPECT_EQ(kit::ResolvePath("a/C.txt"), tmp.path() + "/a/C.txt") << "a missing name stays as asked";
    EXPECT_EQ(kit::ResolvePath("a/B.TXT"), tmp.path() + "/a/b.txt");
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

TEST_F(KitFiles, OnlyRegularFilesAreRead) {
    tmp.write("plain.txt", "plain");
    ASSERT_EQ(::mkfifo(tmp.file("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(tmp.file("pipe").c_str(), tmp.file("link-to-pipe").c_str()), 0);
    ASSERT_EQ(::symlink(tmp.file("plain.txt").c_str(), tmp.file("link-to-plain").c_str()), 0);
    ASSERT_TRUE(kit::MakeDirectory("folder"));
    struct Case {
        std::string path;
        bool readable;
    } cases[] = {
        {"plain.txt", true}, {"link-to-plain", true}, {"pipe", false},      {"link-to-pipe", false},
        {"folder", false},   {"/dev/null", false},    {"/dev/zero", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A reader stuck on the FIFO is set free by opening its other end, so that a failure
        // shows as a failure rather than a test that never ends.
        auto read = std::async(std::launch::async, [&] {
            std::string out;
            bool whole = kit::ReadWholeFile(c.path, out);
            bool archive = KResource::addArchive(c.path);
            return std::make_pair(whole, archive);
        });
        bool finished = read.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        EXPECT_TRUE(finished) << "the reader blocked";
        while (read.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            int fd = ::open(tmp.file("pipe").c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        auto [whole, archive] = read.get();
        EXPECT_EQ(whole, c.readable);
        EXPECT_FALSE(archive) << "no case is a ZIP archive";
    }
}

TEST_F(KitFiles, SizeLimitRefusesLargerFiles) {
    tmp.write("ten.txt", "0123456789");
    std::string out = "old";
    EXPECT_FALSE(kit::ReadWholeFile("ten.txt", out, 9));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(kit::ReadWholeFile("ten.txt", out, 10));
    EXPECT_EQ(out, "0123456789");
}

TEST_F(KitFiles, StaleTemporariesOfATargetGoBeforeItsFirstWrite) {
    struct Entry {
        std::string name;
        enum Kind { File, Folder, Link } kind;
        bool removed;
    } entries[] = {
        {".save.xml.tmp-a1B2c3", Entry::File, true},      {".save.xml.tmp-ZZZZZZ", Entry::File, true},
        {".save.xml.tmp-a1B2c", Entry::File, false},      // not six letters
        {".save.xml.tmp-a1B2c3d", Entry::File, false},    // not six letters
        {".save.xml.tmp-a1_2c3", Entry::File, false},     // not mkstemp's alphabet
        {"save.xml.tmp-a1B2c3", Entry::File, false},      // not hidden
        {".other.xml.tmp-a1B2c3", Entry::File, false},    // another target's
        {".save.xml.bak.tmp-a1B2c3", Entry::File, false}, // the backup's, swept with it
        {".save.xml.tmp-dir123", Entry::Folder, false},   {".save.xml.tmp-lnk123", Entry::Link, false},
    };
    std::string elsewhere = tmp.write("elsewhere/kept.txt", "kept");
    for (const Entry& e : entries) {
        if (e.kind == Entry::File) tmp.write(e.name, "stale");
        if (e.kind == Entry::Folder) {
            ASSERT_TRUE(kit::MakeDirectory(e.name));
        }
        if (e.kind == Entry::Link) {
            ASSERT_EQ(::symlink(elsewhere.c_str(), tmp.file(e.name).c_str()), 0);
        }
    }
    ASSERT_TRUE(kit::WriteFileAtomic("save.xml", "new"));
    for (const Entry& e : entries) {
        struct stat st;
        EXPECT_EQ(::lstat(tmp.file(e.name).c_str(), &st) != 0, e.removed) << e.name;
    }
    std::string out;
    EXPECT_TRUE(kit::ReadWholeFile(elsewhere, out));

    // Within a run the sweep is done: a temporary file that appears later belongs to a write in
    // progress and is left alone.
    tmp.write(".save.xml.tmp-later1", "in progress");
    ASSERT_TRUE(kit::WriteFileAtomic("save.xml", "newer"));
    EXPECT_TRUE(kit::FileExists(".save.xml.tmp-later1"));
    kit::RemoveStaleTemporaries("save.xml.bak");
    EXPECT_FALSE(kit::FileExists(".save.xml.bak.tmp-a1B2c3"));
}

// Puts a file in place the way another program would, without the kit knowing.
void PutBehindTheKit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(KitFiles, WhileAHoldLivesAMissIsNotLookedForAgain) {
    tmp.write("images/pot.png", "png");
    std::string out;
    {
        const kit::LookupHold hold;
        ASSERT_FALSE(kit::ReadWholeFile("images/_pot.jpg", out));
        // Asked again, by every way of asking, a known miss costs the disk nothing.
        const uint64_t before = kit::DiskLookupCount();
        EXPECT_FALSE(kit::ReadWholeFile("images/_pot.jpg", out));
        EXPECT_FALSE(kit::ReadWholeFile("images\\_pot.jpg", out));
        EXPECT_FALSE(kit::FileExists("images/_pot.jpg"));
        EXPECT_FALSE(kit::FileExists(tmp.file("images/_pot.jpg")));
        EXPECT_EQ(kit::OpenRegularFile("images/_pot.jpg"), -1);
        // The miss listed the folder: its other names, there or not, are answered from the listing.
        EXPECT_FALSE(kit::FileExists("images/pot_.jpg"));
        EXPECT_TRUE(kit::FileExists("images/pot.png"));
        EXPECT_EQ(kit::DiskLookupCount(), before);
        EXPECT_EQ(kit::ResolvePath("images/POT.PNG"), tmp.file("images/pot.png"));

        // A file put there by other means is not seen while the hold lives; any write through the
        // kit, even elsewhere, may have made the name, so after one it is looked for again.
        PutBehindTheKit(tmp.file("images/_pot.jpg"), "alpha");
        EXPECT_FALSE(kit::FileExists("images/_pot.jpg"));
        ASSERT_TRUE(kit::WriteFileAtomic("settings.xml", "<x/>"));
        ASSERT_TRUE(kit::ReadWholeFile("images/_pot.jpg", out));
        EXPECT_EQ(out, "alpha");
        EXPECT_FALSE(kit::FileExists("images/pot_.png"));
        ASSERT_TRUE(kit::WriteFileAtomic("images/pot_.png", "written"));
        EXPECT_TRUE(kit::FileExists("images/pot_.png"));

        EXPECT_FALSE(kit::FileExists("images/later.png"));
        PutBehindTheKit(tmp.file("images/later.png"), "later");
        EXPECT_FALSE(kit::FileExists("images/later.png"));
        {
            // Holds nest: the misses stay until the last one ends.
            kit::LookupHold inner;
            kit::LookupHold moved = std::move(inner);
        }
        EXPECT_FALSE(kit::FileExists("images/later.png"));
    }
    EXPECT_TRUE(kit::FileExists("images/later.png")) << "the misses go with the last hold";
    ASSERT_TRUE(kit::ReadWholeFile("images/later.png", out));
    EXPECT_EQ(out, "later");

    // So do the misses of another data root.
    const kit::LookupHold hold;
    EXPECT_FALSE(kit::FileExists("images/other.png"));
    PutBehindTheKit(tmp.file("images/other.png"), "other");
    kit::SetDataRoot(tmp.path());
    EXPECT_TRUE(kit::FileExists("images/other.png"));
}

TEST_F(KitFiles, WithoutAHoldAFilePutInPlaceAfterAMissIsFound) {
    // The file's folder at the miss: made just before, made long before (so that only its change
    // tells of the new file), or not there yet.
    enum class Folder { Fresh, Old, None };
    struct Case {
        const char* asked;
        const char* onDisk;
        Folder folder;
    };
    const Case cases[] = {
        {"images/a/late.png", "images/a/late.png", Folder::Fresh},
        {"images/b/Late.PNG", "images/b/late.png", Folder::Fresh},
        {"images/c/late.png", "images/c/late.png", Folder::Old},
        {"images/d/LATE.png", "images/d/late.png", Folder::Old},
        {"images/e/late.png", "images/e/late.png", Folder::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const std::filesystem::path folder = std::filesystem::path(tmp.file(c.onDisk)).parent_path();
        if (c.folder != Folder::None) {
            std::filesystem::create_directories(folder);
            PutBehindTheKit((folder / "other.png").string(), "other");
        }
        if (c.folder == Folder::Old)
            std::filesystem::last_write_time(folder, std::filesystem::file_time_type::clock::now() -
                                                         std::chrono::hours(1));
        std::string out;
        EXPECT_FALSE(kit::ReadWholeFile(c.asked, out));
        EXPECT_FALSE(kit::FileExists(c.asked));
        std::filesystem::create_directories(folder);
        PutBehindTheKit(tmp.file(c.onDisk), "late");
        EXPECT_TRUE(kit::FileExists(c.asked));
        ASSERT_TRUE(kit::ReadWholeFile(c.asked, out));
        EXPECT_EQ(out, "late");
    }
}

TEST_F(KitFiles, WithoutAHoldAFolderListedAndUnchangedAnswersAfterOneLook) {
    tmp.write("images/pot.png", "png");
    std::filesystem::last_write_time(tmp.file("images"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_FALSE(kit::FileExists("images/_pot.jpg"));
    const std::pair<const char*, bool> names[] = {{"images/_pot.jpg", false},
                                                  {"images/pot_.png", false},
                                                  {"images/pot.png", true},
                                                  {"images/POT.png", true}};
    for (const auto& [name, there] : names) {
        SCOPED_TRACE(name);
        const uint64_t before = kit::DiskLookupCount();
        EXPECT_EQ(kit::FileExists(name), there);
        EXPECT_EQ(kit::DiskLookupCount() - before, 1u);
    }
    EXPECT_EQ(kit::ResolvePath("images/POT.png"), tmp.file("images/pot.png"));
}

TEST_F(KitFiles, MissesOutsideTheDataRootAreLookedForEachTime) {
    testsupport::TempDir user;
    const std::string settings = user.file("settings.xml");
    EXPECT_FALSE(kit::FileExists(settings));
    // The per-user folders are written by other programs too.
    user.write("settings.xml", "<x/>");
    EXPECT_TRUE(kit::FileExists(settings));
}

} // namespace k_file_test
