#include "kit/KLock.h"
#include "kit/KMiscTools.h"
#include "kit/KTextEncoding.h"
#include "kit/KThread.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

TEST(KitClock, InjectedClockAndSleep) {
    testsupport::FakeClock clock(500);
    EXPECT_EQ(kit::GetMilliseconds(), 500u);
    kit::Sleep(20);
    EXPECT_EQ(kit::GetMilliseconds(), 520u);
    clock.advance(1000);
    EXPECT_EQ(kit::GetMilliseconds(), 1520u);
}

TEST(KitMessageBox, HandlerIsReplaceable) {
    std::string seen;
    auto old = kit::SetMessageBoxHandler([&](const std::string& c, const std::string& t) { seen = c + ":" + t; });
    kit::ShowMessageBox("Message", "Unterminated List");
    kit::SetMessageBoxHandler(old);
    EXPECT_EQ(seen, "Message:Unterminated List");
}

TEST(KitText, Utf8Utf16RoundTrip) {
    std::u16string text = u"a\u00e9\u0416\U0001F600";
    EXPECT_EQ(kit::Utf8ToUtf16(kit::Utf16ToUtf8(text)), text);
    bool ok = true;
    kit::Utf16ToUtf8(std::u16string(1, char16_t(0xDC00)), &ok);
    EXPECT_FALSE(ok);
    // Overlong and truncated sequences fall back to one unit per byte.
    EXPECT_EQ(kit::Utf8ToUtf16("\xc0\x80"), u"\u00c0\u0080");
    EXPECT_EQ(kit::Utf8ToUtf16("\xe2\x82"), u"\u00e2\u0082");
}

TEST(KitThread, ThreadRunsUnderReentrantLock) {
    KLock lock;
    int counter = 0;
    KThread t;
    ASSERT_TRUE(t.start([&] {
        for (int i = 0; i < 1000; ++i) {
            KLockGuard outer(lock);
            KLockGuard inner(lock);
            ++counter;
        }
    }));
    for (int i = 0; i < 1000; ++i) {
        KLockGuard g(lock);
        ++counter;
    }
    t.wait();
    EXPECT_TRUE(t.isFinished());
    EXPECT_EQ(counter, 2000);
}
