// The C locale for one thread while a scope lives: numbers come out with a decimal point in a
// user locale that writes a comma, and other threads keep the user's locale.
#include "kit/KCLocaleScope.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <thread>

namespace kc_locale_scope_test {

std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

TEST(KCLocaleScope, TheCLocaleHoldsForTheScopeAndTheThreadOnly) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale on this machine";
    EXPECT_EQ(Number(2.5), "2,5");
    std::string inScope, otherThread;
    {
        KCLocaleScope scope;
        inScope = Number(2.5);
        std::thread other([&] { otherThread = Number(2.5); });
        other.join();
        {
            KCLocaleScope nested;
            EXPECT_EQ(Number(0.5), "0.5");
        }
        EXPECT_EQ(Number(1.5), "1.5") << "a nested scope gives back the C locale it found";
    }
    const std::string after = Number(2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(inScope, "2.5");
    EXPECT_EQ(otherThread, "2,5");
    EXPECT_EQ(after, "2,5");
}

} // namespace kc_locale_scope_test
