// Where tests keep the screenshots a person looks at: a name of its own for each run, so that two
// trees testing at once never write into one; and of what earlier runs kept, only what ended runs
// left under the same name over an hour ago goes.
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <unistd.h>

namespace run_output_test {

namespace fs = std::filesystem;

TEST(RunOutput, ANameCarriesTheRunsMarkBeforeItsExtension) {
    testsupport::TempDir tmp;
    testsupport::ScopedEnv folder("TMPDIR", tmp.path());
    const std::string& mark = testsupport::RunMark();
    EXPECT_TRUE(std::regex_match(mark, std::regex("[0-9]{8}-[0-9]{6}-" + std::to_string(::getpid()))))
        << mark;
    EXPECT_EQ(testsupport::RunOutputPath("kaldoran-naming.png"),
              fs::path(tmp.path()) / ("kaldoran-naming-" + mark + ".png"));
    EXPECT_EQ(testsupport::RunOutputPath("kaldoran-naming-shots"),
              fs::path(tmp.path()) / ("kaldoran-naming-shots-" + mark));
}

TEST(RunOutput, OnlyWhatEndedRunsLeftUnderTheSameNameOverAnHourAgoIsRemoved) {
    testsupport::TempDir tmp;
    testsupport::ScopedEnv folder("TMPDIR", tmp.path());
    // No process has these ids (above any system's limit); the parent of this one runs.
    const std::string ended = "20200101-000000-999999999";
    const std::string endedLately = "20200101-000000-999999998";
    const std::string running = "20200101-000000-" + std::to_string(::getppid());
    struct Entry {
        std::string name;
        bool old;
        bool kept;
    };
    const Entry entries[] = {
        {"kaldoran-tidy-" + ended + ".png", true, false},
        {"kaldoran-tidy-" + endedLately + ".png", false, true},
        {"kaldoran-tidy-" + running + ".png", true, true},
        {"kaldoran-tidy-extra-" + ended + ".png", true, true},
        {"kaldoran-tidy-" + ended + ".txt", true, true},
        {"kaldoran-tidy.png", true, true},
        {"kaldoran-tidy-2020-" + ended + ".png", true, true},
        {"kaldoran-tidy-shots-" + ended + "/step-1.png", true, false},
        {"kaldoran-tidy-shots-" + running + "/step-1.png", true, true},
    };
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const Entry& entry : entries) {
        const fs::path path = tmp.write(entry.name, "png");
        if (!entry.old) continue;
        fs::last_write_time(path, longAgo);
        if (path.parent_path() != fs::path(tmp.path())) fs::last_write_time(path.parent_path(), longAgo);
    }

    testsupport::RunOutputPath("kaldoran-tidy.png");
    testsupport::RunOutputPath("kaldoran-tidy-shots");
    for (const Entry& entry : entries)
        EXPECT_EQ(fs::exists(tmp.file(entry.name)), entry.kept) << entry.name;
    EXPECT_EQ(fs::exists(tmp.file("kaldoran-tidy-shots-" + ended)), false) << "the whole folder goes";
}

} // namespace run_output_test
