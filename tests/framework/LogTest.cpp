// What the log shows on standard error: warnings and errors always, one line each as logged;
// trace lines only when KALDORAN_LOG asks for everything. Every line still reaches a capture.
#include "framework/Log.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace log_test {

using Ember::LogLevel;

// The shown lines go to a temporary file while it lives.
class ShownLines {
public:
    // Members initialise in declaration order, so the file exists before it becomes the log
    // stream. Each Set call returns the setting it replaces, which is kept for the destructor.
    explicit ShownLines(bool everything)
        : mFile(std::tmpfile()), mPrevious(Ember::SetLogStream(mFile)),
          mWasEverything(Ember::SetLogEverything(everything)) {}
    // The old stream goes back before the file is closed; otherwise the log would be left writing
    // to a closed file.
    ~ShownLines() {
        Ember::SetLogStream(mPrevious);
        Ember::SetLogEverything(mWasEverything);
        std::fclose(mFile);
    }
    std::string Text() const {
        // The flush and rewind let the same stream turn from writing to reading. Without the
        // rewind the read would begin behind the last shown line.
        std::fflush(mFile);
        std::rewind(mFile);
        std::string text;
        char buffer[256];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, mFile)) > 0)
            text.append(buffer, n);
        return text;
    }

private:
    std::FILE* mFile;
    std::FILE* mPrevious;
    bool mWasEverything;
};

// The level comes from the text alone. The word may follow other text, as in "Font Loading
// Error:", or be part of a longer word, as in "SWARNING".
TEST(Log, ALineTellsItsOwnLevel) {
    struct Case {
        const char* line;
        LogLevel level;
    } cases[] = {
        {"ERROR : data path refused (absolute or outside the data folder): ../x", LogLevel::Error},
        {"Error: Creating Render Device!", LogLevel::Error},
        {"Font Loading Error:", LogLevel::Error},
        {"WARNING : Invalid music volume.", LogLevel::Warning},
        {"ParsePropertiesFile :Warning: Properties File not found: \"a.xml\".", LogLevel::Warning},
        {"SWARNING : Trying to fade out a not playing stream.", LogLevel::Warning},
        {"Start level start ( CBaseBoard constructor )data/levels/main_menu/mainmenu.xml", LogLevel::Trace},
        {"Seconds       = 12.5\r\n", LogLevel::Trace},
        {"", LogLevel::Trace},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ember::LevelOfLine(c.line), c.level) << c.line;
}

TEST(Log, WarningsAndErrorsAreShownOneLineEachAndTraceOnlyWhenEverythingIsAskedFor) {
    for (bool everything : {false, true}) {
        SCOPED_TRACE(everything ? "KALDORAN_LOG=all" : "KALDORAN_LOG unset");
        testsupport::LogCapture capture;
        ShownLines shown(everything);
        Ember::LogLine("ERROR : could not save /home/a/profiles.xml");
        Ember::LogLine("Start level start ( CBaseBoard constructor )x.xml");
        // This text holds no level word, so it is shown because of the function called, not
        // because of its wording.
        Ember::LogWarning("No board can show y.xml");
        // Each inner line break and tab is shown as a space, and the trailing ones are dropped.
        // After "CAUGHT:" the logged space plus these two make three.
        Ember::LogError("EXCEPTION CAUGHT: \n\tIsAssert = false\n\tOn Line: 3\n\t");
        Ember::LogLine(u"WARNING : wide line");
        Ember::LogLine("Seconds       = 2\r\n");

        std::string expected = "ERROR : could not save /home/a/profiles.xml\n";
        if (everything) expected += "Start level start ( CBaseBoard constructor )x.xml\n";
        expected += "No board can show y.xml\n"
                    "EXCEPTION CAUGHT:   IsAssert = false  On Line: 3\n"
                    "WARNING : wide line\n";
        if (everything) expected += "Seconds       = 2\n";
        EXPECT_EQ(shown.Text(), expected);
        // The capture sees every line as it was logged.
        ASSERT_EQ(capture.lines().size(), 6u);
        // Index 3 is the fourth line logged. It keeps its breaks and tabs, so the joining into one
        // line applies to the shown text only.
        EXPECT_EQ(capture.lines()[3], "EXCEPTION CAUGHT: \n\tIsAssert = false\n\tOn Line: 3\n\t");
    }
}

// The value is compared exactly: "all" turns trace lines on, while "ALL" does not.
TEST(Log, EverythingIsShownExactlyWhenTheEnvironmentSaysAll) {
    struct Case {
        const char* value; // null: unset
        bool everything;
    } cases[] = {{nullptr, false}, {"all", true}, {"ALL", false}, {"warnings", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        // The optional lets either branch build the variable's guard and keeps it alive until the
        // end of the pass.
        std::optional<testsupport::ScopedEnv> env;
        if (c.value)
            env.emplace("KALDORAN_LOG", std::string(c.value));
        else
            env.emplace("KALDORAN_LOG", nullptr);
        // The false set here must be forgotten by the reload below, or the "all" case would show
        // nothing.
        ShownLines shown(false);
        // Forget the setting so that the next line reads the environment again.
        Ember::ReloadLogSetting();
        Ember::LogLine("a trace line");
        EXPECT_EQ(shown.Text(), c.everything ? "a trace line\n" : "");
    }
}

} // namespace log_test
