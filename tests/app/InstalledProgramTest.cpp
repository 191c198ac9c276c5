// The program installed with the build's install rules: from <prefix>/bin it takes its data from
// <prefix>/share/kaldoran, whatever the build folder recorded.
#include "kit/KFile.h"
#include "tests/app/ProgramRun.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>

namespace installed_program_test {

using apptest::Deadline;
using apptest::ProgramRun;

TEST(InstalledProgram, FindsItsShareFolder) {
    testsupport::TempDir prefix, home;
    // One deadline covers both the install and the game run, so time spent installing is taken
    // from the game's share.
    Deadline deadline{std::chrono::seconds(testsupport::kSanitized ? 180 : 90)};
    // Without a slash, "cmake" is looked up on PATH, which ProgramEnvironment passes on even when
    // it is given no variables.
    ProgramRun install({"cmake", "--install", KALDORAN_BUILD_DIR, "--prefix", prefix.path()},
                       apptest::ProgramEnvironment({}));
    ASSERT_TRUE(install.Started());
    ASSERT_TRUE(install.WaitForExit(deadline));
    ASSERT_EQ(install.ExitStatus(), 0) << install.Output();
    const std::string share = prefix.path() + "/share/kaldoran";
    EXPECT_TRUE(kit::IsDirectory(share + "/data"));

    ProgramRun game(
        {prefix.path() + "/bin/kaldoran"},
        apptest::ProgramEnvironment({"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "KALDORAN_LOG=all",
                                     "HOME=" + home.path(), "XDG_RUNTIME_DIR=" + home.path()}));
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForLine("CBaseBoard constructor end", deadline)) << game.Output();
    // HasLine searches only the output already read by the wait above. The newline in the text
    // stops a longer path, such as a folder below share, from matching.
    EXPECT_TRUE(game.HasLine("Data root: " + share + "\n")) << game.Output();
    // The game has to turn SIGTERM into a normal exit: dying of the signal would make ExitStatus
    // -1.
    game.Signal(SIGTERM);
    ASSERT_TRUE(game.WaitForExit(deadline));
    EXPECT_EQ(game.ExitStatus(), 0) << game.Output();
}

} // namespace installed_program_test
