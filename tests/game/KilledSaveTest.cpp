// profiles.xml under a program killed at any moment of its saves: a child process saves state
// after state and is killed with SIGKILL at a random point, a few hundred times over. After
// every kill the file (or its backup) must hold one whole state, no completed save may be lost,
// and no more than one temporary file may be left beside it.
#include "game/GameFile.h"
#include "game/GameUtil.h"
#include "game/ProfileManager.h"
#include "game/XmlNode.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <random>

using namespace Ember;

namespace killed_save_test {

// Fewer under a sanitizer, whose forks are slow, to keep the test within a minute.
constexpr int kKills = testsupport::kSanitized ? 100 : 200;
constexpr int kFlagsPerPlayer = 40;

int PlayerCount(int generation) {
    return 1 + generation % 5;
}

std::u16string PlayerName(int index) {
    return u"player " + NarrowToWide(StrFormat("%i", index));
}

// Generation g: PlayerCount(g) players, each with the generation and kFlagsPerPlayer flags
// holding it, player g % count current, the custom cursor on for odd generations.
void BuildState(CProfileManager& manager, int generation) {
    manager.DeleteAllUsers();
    int count = PlayerCount(generation);
    for (int i = 0; i < count; ++i) {
        manager.CreateUser(PlayerName(i));
        CUserProfile* user = manager.GetUserAt(i);
        std::string value = StrFormat("%i", generation);
        user->SetFlag("generation", value);
        for (int f = 0; f < kFlagsPerPlayer; ++f)
            user->SetFlag(StrFormat("flag_%i", f), value);
    }
    manager.SelectUser(PlayerName(generation % count));
    manager.SetCustomCursorEnabled(generation % 2 == 1);
}

// The generation a file holds as one whole state; -1 when it does not load or mixes states.
int WholeStateOf(const std::string& path, std::string& why) {
    std::unique_ptr<CXmlNode> root = CXmlNode::Load(path);
    if (!root) {
        why = path + " does not load";
        return -1;
    }
    const CXmlNode* first = root->ChildAt(0);
    const CXmlNode* flags = first ? first->FindChild("flags") : nullptr;
    const CXmlNode* generationFlag = flags ? flags->ChildAt(0) : nullptr;
    for (unsigned i = 0; flags && i < flags->GetChildCount(); ++i)
        if (flags->ChildAt(static_cast<int>(i))->GetAttribute("name") == "generation")
            generationFlag = flags->ChildAt(static_cast<int>(i));
    if (!generationFlag) {
        why = path + " has no generation";
        return -1;
    }
    int generation = TextToInt(generationFlag->GetAttribute("value"));
    std::string value = StrFormat("%i", generation);
    int count = PlayerCount(generation);
    if (static_cast<int>(root->GetChildCount()) != count) {
        why = StrFormat("%s: %i players in generation %i", path, root->GetChildCount(), generation);
        return -1;
    }
    if (DecodeProfileName(root->GetAttribute("active_user_name")) != PlayerName(generation % count) ||
        root->GetAttribute("custom_cursor_enabled") != (generation % 2 ? "1" : "0")) {
        why = path + ": the root belongs to another generation";
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        const CXmlNode* user = root->ChildAt(i);
        const CXmlNode* userFlags = user->FindChild("flags");
        if (DecodeProfileName(user->GetAttribute("name")) != PlayerName(i) || !userFlags) {
            why = StrFormat("%s: player %i is not whole", path, i);
            return -1;
        }
        int matching = 0;
        for (unsigned f = 0; f < userFlags->GetChildCount(); ++f)
            if (userFlags->ChildAt(static_cast<int>(f))->GetAttribute("value") == value) ++matching;
        if (matching != kFlagsPerPlayer + 1) {
            why = StrFormat("%s: player %i mixes generations", path, i);
            return -1;
        }
    }
    return generation;
}

// The child: reads what the last one left, then saves generation after generation and reports
// each completed save through the pipe until it is killed.
[[noreturn]] void SaveForever(int progress) {
    CProfileManager manager;
    manager.Load();
    CUserProfile* current = manager.GetCurrentUser();
    int generation = current ? TextToInt(current->GetFlag("generation")) + 1 : 1;
    for (;; ++generation) {
        BuildState(manager, generation);
        if (!manager.Save(false)) ::_exit(2);
        if (::write(progress, &generation, sizeof generation) != sizeof generation) ::_exit(0);
    }
}

// Reads one progress report; false at the end of the pipe.
bool ReadProgress(int fd, int& generation) {
    int value;
    ssize_t n;
    do {
        n = ::read(fd, &value, sizeof value);
    } while (n < 0 && errno == EINTR);
    if (n != sizeof value) return false;
    generation = value;
    return true;
}

int CountTemporaries(const std::string& folder) {
    int count = 0;
    for (const std::string& name : kit::ListDirectory(folder))
        if (name.find(".tmp-") != std::string::npos) ++count;
    return count;
}

class KilledSaves : public gametest::GameDataTest {};

TEST_F(KilledSaves, EveryKillLeavesOneWholeStateAndAtMostOneTemporaryFile) {
    std::string folder = UserFolder();
    std::string path = WideToNarrow(CProfileManager::GetProfilesPath());
    std::mt19937 rng(17);
    int lastCompleted = 0;
    int mostTemporaries = 0;
    int killedMidSave = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(StrFormat("kill %i", kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(fds[1]);
        }
        ::close(fds[1]);

        // Let the child complete two saves, then kill it at a random moment of the next. Waiting
        // for completed saves keeps the kill inside the save loop however slowly the child starts,
        // and the time between the two gives the length of one save on this build and machine
        // (a sanitizer build on a loaded machine saves many times slower), so the kill can land
        // anywhere in a save, its file writing included.
        int completed = lastCompleted;
        ASSERT_TRUE(ReadProgress(fds[0], completed)) << "the child stopped saving";
        const auto firstSaved = std::chrono::steady_clock::now();
        ASSERT_TRUE(ReadProgress(fds[0], completed)) << "the child stopped saving";
        const auto saveLength = std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - firstSaved)
                                    .count();
        const long window = std::max<long>(1, static_cast<long>(saveLength));
        timespec delay{0, static_cast<long>(rng() % static_cast<unsigned long>(window)) * 1000};
        while (delay.tv_nsec >= 1000000000L) {
            delay.tv_nsec -= 1000000000L;
            ++delay.tv_sec;
        }
        ::nanosleep(&delay, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
        int reported;
        while (ReadProgress(fds[0], reported))
            completed = reported;
        ::close(fds[0]);

        int temporaries = CountTemporaries(folder);
        mostTemporaries = std::max(mostTemporaries, temporaries);
        EXPECT_LE(temporaries, 1);

        std::string why;
        int generation = WholeStateOf(path, why);
        if (generation < 0) {
            ADD_FAILURE() << why;
            generation = WholeStateOf(BackupPathOf(path), why);
            ASSERT_GE(generation, 0) << "neither profiles.xml nor its backup holds a whole state: " << why;
        }
        EXPECT_GE(generation, completed) << "a completed save was lost";
        EXPECT_LE(generation, completed + 1);
        if (generation == completed + 1 || temporaries > 0) ++killedMidSave;
        std::string backupWhy;
        if (kit::FileExists(BackupPathOf(path))) {
            EXPECT_GE(WholeStateOf(BackupPathOf(path), backupWhy), 0) << backupWhy;
        }
        lastCompleted = std::max(completed, generation);
        if (HasFatalFailure() || HasFailure()) break;
    }
    for (const std::string& name : kit::ListDirectory(folder))
        EXPECT_EQ(name.find(".corrupt"), std::string::npos) << "no file was ever unreadable: " << name;
    // The kills must land inside saves often enough for the test to mean something.
    EXPECT_GT(killedMidSave, 0);
    RecordProperty("most_temporaries", mostTemporaries);
    RecordProperty("killed_mid_save", killedMidSave);
}

} // namespace killed_save_test
