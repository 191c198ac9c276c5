/*
 * Checks small services of kit: the clock and sleep, the message box hook, conversion between
 * UTF-8 and UTF-16, escaping of log text, threads with a reentrant lock, and the search for the
 * user's data folder. Several tests replace a global hook or an environment variable, and a hook
 * has to be put back before the locals it refers to are gone.
 */
#include "kit/KMiscTools.h"
#include "kit/KLock.h"
#include "kit/KTextEncoding.h"
#include "kit/KThread.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>

TEST(KitClock, InjectedClockAndSleep) {
    testsupport::FakeClock clock(500);
    EXPECT_EQ(kit::GetMilliseconds(), 500u);
    // Sleeping moves the fake clock forward by 20 instead of waiting.
    kit::Sleep(20);
    EXPECT_EQ(kit::GetMilliseconds(), 520u);
    clock.advance(1000);
    EXPECT_EQ(kit::GetMilliseconds(), 1520u);
}

TEST(KitMessageBox, HandlerIsReplaceable) {
    std::string seen;
    auto old =
        kit::SetMessageBoxHandler([&](const std::string& c, const std::string& t) { seen = c + ":" + t; });
    kit::ShowMessageBox("Message", "Unterminated List");
    // The previous handler goes back in here because the test's own one holds a reference to a
    // local string.
    kit::SetMessageBoxHandler(old);
    EXPECT_EQ(seen, "Message:Unterminated List");
}

TEST(KitText, Utf8Utf16RoundTrip) {
    // These characters take one, two, two and four bytes in UTF-8, and the last is a surrogate
    // pair in UTF-16.
    std::u16string text = u"a\u00e9\u0416\U0001F600";
    EXPECT_EQ(kit::Utf8ToUtf16(kit::Utf16ToUtf8(text)), text);
    bool ok = true;
    // A low surrogate with no partner has no valid UTF-8 form, so the flag must turn false.
    kit::Utf16ToUtf8(std::u16string(1, char16_t(0xDC00)), &ok);
    EXPECT_FALSE(ok);
    // Overlong and truncated sequences fall back to one unit per byte.
    EXPECT_EQ(kit::Utf8ToUtf16("\xc0\x80"), u"\u00c0\u0080");
    EXPECT_EQ(kit::Utf8ToUtf16("\xe2\x82"), u"\u00e2\u0082");
}

namespace k_misc_tools_test {

// The limit counts bytes of the input, not of the output: with a limit of 3, "ab" and one escaped
// byte are shown in full before the dots.
struct EscapeCase {
    std::string text;
    size_t most;
    std::string shown;
};

TEST(KitText, TextForTheLogKeepsValidUtf8AndEscapesTheRest) {
    const size_t all = std::string_view::npos;
    const EscapeCase cases[] = {
        {"plain", all, "plain"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", all, "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"a\nb\tc\x7F", all, R"(a\x0Ab\x09c\x7F)"},
        {"\xC2\x85", all, R"(\xC2\x85)"},                 // a C1 control
        {"\xFF\xFE", all, R"(\xFF\xFE)"},                 // bytes that start nothing
        {"\xC0\xAF", all, R"(\xC0\xAF)"},                 // overlong
        {"\xED\xA0\x80", all, R"(\xED\xA0\x80)"},         // a surrogate
        {"\xE2\x82", all, R"(\xE2\x82)"},                 // cut short
        {"\xF4\x90\x80\x80", all, R"(\xF4\x90\x80\x80)"}, // beyond U+10FFFF
        {"abc\xC3\xA9", 4, "abc..."},                     // never half a character
        {"abc\xC3\xA9", 5, "abc\xC3\xA9"},
        {"ab\xFF\xFF", 3, R"(ab\xFF...)"},
    };
    for (const EscapeCase& c : cases) {
        const std::string shown = kit::EscapeForLog(c.text, c.most);
        EXPECT_EQ(shown, c.shown);
        // The round trip proves validity, because invalid bytes are read as one unit each and come
        // back longer: a bare FF would return as C3 BF.
        EXPECT_EQ(kit::Utf16ToUtf8(kit::Utf8ToUtf16(shown)), shown) << shown << " is valid UTF-8";
    }
}

} // namespace k_misc_tools_test

TEST(KitThread, ThreadRunsUnderReentrantLock) {
    KLock lock;
    int counter = 0;
    KThread t;
    ASSERT_TRUE(t.start([&] {
        for (int i = 0; i < 1000; ++i) {
            KLockGuard outer(lock);
            // Taking the lock a second time on the same thread would hang here if it were not
            // reentrant.
            KLockGuard inner(lock);
            ++counter;
        }
    }));
    for (int i = 0; i < 1000; ++i) {
        KLockGuard g(lock);
        ++counter;
    }
    // The counter is a plain int captured by reference, so the thread must be done before it is
    // read. A lost increment would leave it below 2000.
    t.wait();
    EXPECT_TRUE(t.isFinished());
    EXPECT_EQ(counter, 2000);
}

TEST(KitFolders, HomeComesFromTheUserDatabaseWhenTheEnvironmentNamesNone) {
    struct Case {
        const char* what;
        const char* home; // null: unset
        const char* dataHome;
        std::string database;
        std::string expected;
    } cases[] = {
        {"XDG_DATA_HOME first", "/h", "/x", "/db", "/x/"},
        {"HOME next", "/h", nullptr, "/db", "/h/.local/share/"},
        {"neither: the user database", nullptr, nullptr, "/db", "/db/.local/share/"},
        {"relative XDG_DATA_HOME ignored", nullptr, "rel", "/db", "/db/.local/share/"},
        {"empty HOME", "", nullptr, "/db", "/db/.local/share/"},
        {"relative HOME would land below the working folder", "rel", nullptr, "/db", "/db/.local/share/"},
        {"no entry in the database", nullptr, nullptr, "", ""},
        {"relative entry in the database", nullptr, nullptr, "db", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pointers let the branches below choose the value while the settings still last until the
        // end of the round.
        std::unique_ptr<testsupport::ScopedEnv> home, dataHome;
        if (c.home)
            home = std::make_unique<testsupport::ScopedEnv>("HOME", c.home);
        else
            home = std::make_unique<testsupport::ScopedEnv>("HOME", nullptr);
        if (c.dataHome)
            dataHome = std::make_unique<testsupport::ScopedEnv>("XDG_DATA_HOME", c.dataHome);
        else
            dataHome = std::make_unique<testsupport::ScopedEnv>("XDG_DATA_HOME", nullptr);
        testsupport::ScopedEnv cacheHome("XDG_CACHE_HOME", nullptr);
        std::string database = c.database;
        kit::SetUserDatabaseHomeForTesting([&] { return database; });
        EXPECT_EQ(kit::UserDataHome(), c.expected);
        // The hook refers to this round's local string, so it must be removed before the round
        // ends; the next test also needs the real database.
        kit::SetUserDatabaseHomeForTesting(nullptr);
    }
}

TEST(KitFolders, TheRealUserDatabaseNamesThisUsersHome) {
    testsupport::ScopedEnv home("HOME", nullptr);
    testsupport::ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
    const passwd* entry = ::getpwuid(::geteuid());
    // Some accounts, as in containers, have no absolute home in the database, which leaves nothing
    // to compare with.
    if (!entry || !entry->pw_dir || entry->pw_dir[0] != '/') GTEST_SKIP() << "this user has no home entry";
    EXPECT_EQ(kit::UserDataHome(), std::string(entry->pw_dir) + "/.local/share/");
}
