/*
 * Checks how paths are split, how relative paths are joined to a base, and with what rights the
 * application data folder is made. The path cases are plain text, while the folder tests point
 * XDG_DATA_HOME at a temporary directory. The folder is cached, so those tests reset the cache
 * before and after asking for it.
 */
#include "framework/AppConstants.h"
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Ember;

TEST(PathUtil, FileNameAndDir) {
    EXPECT_EQ(GetFileName("a/b\\c.d.png", true), "c.d");
    EXPECT_EQ(GetFileName("a/b\\c.d.png"), "c.d.png");
    EXPECT_EQ(GetFileName("plain"), "plain");
    // The dot belongs to the folder, so the file name has no extension to remove.
    EXPECT_EQ(GetFileName("dir.v2/file", true), "file");
    EXPECT_EQ(GetFileNameW(u"x\\y/z.txt", true), u"z");
    EXPECT_EQ(GetFileDir("file.txt"), "");
    EXPECT_EQ(GetFileDir("a/b\\c.png"), "a/b");
    // With true the separator stays as it was written, here a backslash.
    EXPECT_EQ(GetFileDir("a/b\\c.png", true), "a/b\\");
    EXPECT_EQ(GetFileDirW(u"a\\b/c", true), u"a\\b/");
    EXPECT_EQ(RemoveTrailingSlash("a/b/"), "a/b");
    EXPECT_EQ(RemoveTrailingSlash("a\\"), "a");
    EXPECT_EQ(RemoveTrailingSlash("a"), "a");
    EXPECT_EQ(GetFileExtension(u"dir.d/file.XML"), u"XML");
    EXPECT_EQ(GetFileExtension(u"dir.d/file"), u"");
}

// Each ".." removes one base folder: "../../x" on "a/b" leaves "x". A base that is itself ".." has
// nothing to remove, so "../y" gives "../../y".
TEST(PathUtil, GetFullPath) {
    struct Case { const char* rel; const char* base; const char* full; } cases[] = {
        {"../x.png", "data/img", "data/x.png"},
        {"C:\\abs\\x.png", "data/img", "C:\\abs\\x.png"},
        {"./x.png", "data/", "data/x.png"},
        {"sub/x.png", "data", "data/sub/x.png"},
        {"../../x", "a/b", "x"},
        {"/root/x", "data", "/root/x"},
        {"..\\x.png", "D:data/img", "D:data\\x.png"},
        {"x.png", "", "x.png"},
        {"../x", "../up", "../x"},
        {"../y", "..", "../../y"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetFullPath(c.rel, c.base), c.full) << c.rel << " | " << c.base;
}

TEST(PathUtil, AppDataFolderIsPrivate) {
    testsupport::TempDir tmp;
    testsupport::ScopedEnv env("XDG_DATA_HOME", tmp.path() + "/share");
    ResetFolderCachesForTesting();
    std::u16string folder = GetAppDataFolder();
    // Without this second reset, later tests could get the cached path of a temporary directory.
    ResetFolderCachesForTesting();
    EXPECT_EQ(folder, NarrowToWide(tmp.path()) + u"/share/Morvale/" + gProductName + u"/");
    struct stat st;
    ASSERT_EQ(::stat(WideToNarrow(folder).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(GrantEveryoneAccess(folder));
}

TEST(PathUtil, ExistingFolderRightsAreNeverWidened) {
    testsupport::TempDir tmp;
    std::string dir = tmp.path() + "/share/Morvale";
    MakeDirectories(dir, 0700);
    ::chmod(dir.c_str(), 0500 | 0200);
    testsupport::ScopedEnv env("XDG_DATA_HOME", tmp.path() + "/share");
    ResetFolderCachesForTesting();
    GetAppDataFolder();
    ResetFolderCachesForTesting();
    struct stat st;
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    // The folder had 0700 before the call, since 0500 | 0200 is 0700, and must still have it.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}
