// Two copies of the real program started without XDG_RUNTIME_DIR (headless): the lock that keeps
// the second from playing on the same player files lies in the per-user data folder, and the
// second copy ends at once, without a board of its own, while the first plays on.
#include "kit/KFile.h"
#include "tests/app/ProgramRun.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/types.h>

namespace single_instance_test {

using apptest::Deadline;
using apptest::ProgramRun;

TEST(SingleInstance, WithoutARuntimeFolderTheSecondCopyEndsAtOnce) {
    testsupport::TempDir home;
    const std::vector<std::string> environment = apptest::ProgramEnvironment(
        {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "KALDORAN_LOG=all", "HOME=" + home.path()});
    Deadline deadline{std::chrono::seconds(testsupport::kSanitized ? 120 : 60)};

    ProgramRun first({KALDORAN_PROGRAM}, environment);
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(first.WaitForLine("CBaseBoard constructor end", deadline)) << first.Output();
    const std::string folder = home.path() + "/.local/share/Morvale/Kaldoran/";
    EXPECT_TRUE(kit::FileExists(folder + "Kaldoran-88d106b0-1fc6-11df.lock"));

    ProgramRun second({KALDORAN_PROGRAM}, environment);
    ASSERT_TRUE(second.Started());
    ASSERT_TRUE(second.WaitForExit(deadline)) << "the second copy is still running";
    EXPECT_EQ(second.ExitStatus(), 0) << second.Output();
    EXPECT_FALSE(second.HasLine("CBaseBoard")) << "the second copy opened a board:\n" << second.Output();

    EXPECT_FALSE(first.OutputEnded());
    EXPECT_EQ(::kill(first.Pid(), 0), 0) << "the first copy still runs";
    first.Signal(SIGTERM);
    ASSERT_TRUE(first.WaitForExit(deadline));
    EXPECT_EQ(first.ExitStatus(), 0) << first.Output();
}

} // namespace single_instance_test
