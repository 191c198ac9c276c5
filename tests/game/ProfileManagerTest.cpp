/*
 * Checks how the players are kept in a file and read back, by running CProfileManager on real
 * files in the user folder. A test either writes the file by hand or lets one manager save it,
 * then loads it into a manager and looks at the players. Other tests damage the file, its folder
 * or the memory available, and expect the players from the backup and the broken file under a
 * numbered .corrupt name. Writing also depends on the board, on the level change and shutdown
 * globals and on a retry interval, so these are set before Save or Flush is called.
 */
#include "game/ProfileManager.h"
#include "game/GameFile.h"
#include "game/XmlNode.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

using namespace Ember;

namespace profile_manager_test {

// Five characters but six UTF-16 units: the last one lies above U+FFFF and takes a surrogate pair,
// which has to survive the encoding as two numbers.
const std::u16string kAccentedName = u"Zo\u00e9 \U0001F40D";

// Every list of the world state, filled.
void FillWorld(CUserProfile& u) {
    u.SetDifficulty("advanced");
    u.SetActiveLevel("data/levels/ep_2/port/port.xml");
    u.SetCutSceneSummary(314);
    u.ToggleToolbarLock();
    u.SetHintRechargeTime(12.25f);
    // The bow must be in the catalogue before the stick is taken. The round trip test then finds
    // "stick" among the parts that item 0 has, so a half assembled item gets saved too.
    InventoryItem bow;
    bow.name = "bow";
    bow.needParts = {"string", "stick"};
    gItemCatalogue["bow"] = bow;
    u.TakeItem("stick", nullptr);
    u.AddTask(11);
    // Task 12 stays open next to the completed 11, so the saved state covers both.
    u.AddTask(12);
    u.CompleteTask(11);
    u.SetFlag("gate", "open");
    // The double blank and the characters that XML escapes would come back changed if the value
    // were trimmed, collapsed or written raw.
    u.SetFlag("spaces", "a  b & <c>");
    u.AddErasedHint("take_key_ep1");
    u.AddOpenedObject("data/l1.xml", "chest");
    u.AddOnGroundItem("data/l1.xml", "coin");
    u.DisableObject("data/l1.xml", "door", false, false, 0, false, 0);
    u.AddObject("data/l2.xml", "images/ep_1/boat.png", 1.5f, -2.25f, 4, false, 0);
    u.EnableZone("data/l1.xml", "north", 0);
    u.DisableZone("data/l1.xml", "south");
    u.MoveObject("data/l1.xml", "cart", 100.5f, 200.0f, false, false, 0, 0);
    u.StoreHOBoardState({"data/ho1.xml", {"cup", "ring"}, {"drawer"}});
    // A board with nothing in its lists is stored as well, to show that its record is not dropped
    // for being empty.
    u.StoreHOBoardState({"data/ho2.xml", {}, {}});
}

// Turns a player into text through Write, so that two players can be compared as a whole. A field
// that Write leaves out would go unnoticed, which is why the round trip test also checks several
// values directly.
std::string Printed(CUserProfile& u) {
    CXmlNode node("user");
    u.Write(node);
    return CXmlNode::Print(&node);
}

class Profiles : public gametest::GameDataTest {
protected:
    std::string ProfilesPath() { return WideToNarrow(CProfileManager::GetProfilesPath()); }
    void WriteProfiles(const std::string& bytes) { gametest::WriteFile(ProfilesPath(), bytes); }
    // A file of that many unnamed players.
    static std::string Players(unsigned count) {
        // The players carry no names or attributes, which keeps the file small, so that the number
        // of players is what decides whether it is accepted.
        std::string bytes = "<root>";
        for (unsigned i = 0; i < count; ++i)
            bytes += "<user/>";
        return bytes + "</root>";
    }
    // Names no active player, so loading it makes its single player current. The tests use that to
    // tell from the name which file was read.
    std::string GoodFile(const std::u16string& name) {
        return "<root custom_cursor_enabled='0'><user name='" + EncodeProfileName(name) +
               "' difficulty='casual'/></root>";
    }
};

TEST_F(Profiles, RoundTripKeepsTheWholeWorldState) {
    std::string before;
    {
        // This manager is gone before the second one loads, so what the second one holds has to
        // come from the file.
        CProfileManager manager;
        manager.CreateUser(u"first");
        manager.CreateUser(kAccentedName);
        manager.SelectUser(kAccentedName);
        manager.SetCustomCursorEnabled(false);
        FillWorld(*manager.GetCurrentUser());
        before = Printed(*manager.GetCurrentUser());
        ASSERT_TRUE(manager.Save(false));
    }
    std::string file = gametest::ReadFile(ProfilesPath());
    // U+1F40D is split as 0xD83D and 0xDC0D, that is 55357 and 56333. Each unit is followed by a
    // blank, the last one too.
    EXPECT_NE(file.find("active_user_name=\"90 111 233 32 55357 56333 \""), std::string::npos) << file;
    EXPECT_NE(file.find("name=\"102 105 114 115 116 \""), std::string::npos);
    // The recharge time travels as a flag with six decimals. 12.25 is exact in binary, so no
    // rounding blurs the comparison after loading.
    EXPECT_NE(file.find("<flag name=\"time_from_use_hint\" value=\"12.250000\" />"), std::string::npos);

    CProfileManager loaded;
    loaded.Load();
    ASSERT_EQ(loaded.GetUserCount(), 2);
    EXPECT_EQ(loaded.GetCurrentUserName(), kAccentedName);
    EXPECT_FALSE(loaded.IsCustomCursorEnabled());
    CUserProfile* u = loaded.GetCurrentUser();
    EXPECT_FLOAT_EQ(u->GetHintRechargeTime(), 12.25f);
    EXPECT_EQ(u->GetItems()[0].captionFade, 255.0f);
    EXPECT_EQ(u->GetItems()[0].haveParts, (std::vector<std::string>{"stick"}));
    EXPECT_EQ(u->GetAddedObjects()[0].y, -2.25f);
    EXPECT_EQ(u->GetHOBoardState("data/ho1.xml")->openedObjects, (std::vector<std::string>{"drawer"}));
    EXPECT_EQ(Printed(*u), before);
    EXPECT_EQ(loaded.GetActiveLevel(), "data/levels/ep_2/port/port.xml");

    // Writing again with no change gives the same bytes.
    loaded.Save(false);
    EXPECT_EQ(gametest::ReadFile(ProfilesPath()), file);
}

TEST_F(Profiles, NamesAreDecimalUnits) {
    EXPECT_EQ(EncodeProfileName(u"Ab"), "65 98 ");
    EXPECT_EQ(EncodeProfileName(u""), "");
    EXPECT_EQ(EncodeProfileName(u"\U0001F40D"), "55357 56333 ");
    EXPECT_EQ(DecodeProfileName("65 98 "), u"Ab");
    // A double blank separates like a single one and adds no zero unit.
    EXPECT_EQ(DecodeProfileName("65  98"), u"Ab");
    // 65601 is 65536 + 65, so the low 16 bits give "A", and "x" reads as 0. The expected text is
    // put together from two pieces because a string built from a literal would end before the zero
    // unit.
    EXPECT_EQ(DecodeProfileName("65601 x"), std::u16string(u"A") + char16_t(0))
        << "low 16 bits; words by atoi";
    EXPECT_EQ(DecodeProfileName(EncodeProfileName(kAccentedName)), kAccentedName);
}

TEST_F(Profiles, ListsWrittenEmptyAndMissingListsReadEmpty) {
    // Three ways of having nothing: the list of disabled objects is missing, the tasks element is
    // there but empty, and need_parts is an empty text, which must give no parts rather than one
    // part with an empty name.
    WriteProfiles(
        "<root><user name='65 '><items><key icon_file='i' need_parts='' have_parts=''/></items><tasks/>"
        "</user><other name='66 '/></root>");
    CProfileManager manager;
    manager.Load();
    ASSERT_EQ(manager.GetUserCount(), 2) << "every child of the root is a player";
    CUserProfile* u = manager.GetUserAt(0);
    EXPECT_TRUE(u->GetDisabledObjects().empty());
    EXPECT_TRUE(u->GetTasks().empty());
    EXPECT_TRUE(u->GetItems()[0].needParts.empty());
    // Valid indexes run from 0 to the count less one; outside them the answer is null.
    EXPECT_EQ(manager.GetUserAt(2), nullptr);
    EXPECT_EQ(manager.GetUserAt(-1), nullptr);
}

TEST_F(Profiles, DeletingMovesTheCurrentPlayer) {
    // When the current player goes, the one behind takes over: without B the list is A, C and C
    // becomes current. Without C, the last, there is nobody behind and B takes over. Deleting
    // someone else or an unknown name leaves the current player as is.
    struct Case {
        const char16_t* current;
        const char16_t* deleted;
        const char16_t* after; // empty: none
    } cases[] = {
        {u"B", u"C", u"B"},
        {u"B", u"B", u"C"},
        {u"C", u"C", u"B"},
        {u"A", u"nobody", u"A"},
    };
    for (const Case& c : cases) {
        CProfileManager manager;
        for (auto n : {u"A", u"B", u"C"})
            manager.CreateUser(n);
        manager.SelectUser(c.current);
        manager.DeleteUser(c.deleted);
        EXPECT_EQ(manager.GetCurrentUserName(), c.after) << "deleting " << WideToNarrow(c.deleted);
        EXPECT_TRUE(manager.IsDirty());
    }
    CProfileManager single;
    single.CreateUser(u"only");
    single.SelectUser(u"only");
    // With the last player gone there is no current one, and the active level must then read as
    // empty instead of going through a null player.
    single.DeleteUser(u"only");
    EXPECT_EQ(single.GetCurrentUser(), nullptr);
    EXPECT_EQ(single.GetActiveLevel(), "");
}

TEST_F(Profiles, HiddenObjectSceneHoldsWritesBackUntilALevelChange) {
    // Type 0 is the kind of board that holds writes back; the same board switched to 1 further
    // down lets them through.
    gametest::RecordingBoard ho("data/ho.xml", 0);
    host.board = &ho;
    CProfileManager manager;
    manager.CreateUser(u"p");
    manager.SelectUser(u"p");
    // The refused write must leave the manager dirty, or the new player would be forgotten once
    // the scene ends.
    EXPECT_FALSE(manager.Flush());
    EXPECT_TRUE(manager.IsDirty());
    EXPECT_FALSE(kit::FileExists(ProfilesPath()));
    // The board is still of type 0 here, so the write goes through because of this flag alone.
    gLevelChangeInProgress = true;
    EXPECT_TRUE(manager.Save(false));
    gLevelChangeInProgress = false;
    EXPECT_FALSE(manager.IsDirty());
    manager.SetCustomCursorEnabled(false);
    gShuttingDown = true;
    EXPECT_TRUE(manager.Save(false));
    // With another type of board and both flags off, the ordinary Flush writes again.
    ho.type = 1;
    gShuttingDown = false;
    manager.SetCustomCursorEnabled(true);
    EXPECT_TRUE(manager.Flush());
}

TEST_F(Profiles, SelectionResetsStateAndChecksTheCheatName) {
    gGameSettings.cheats_can_be_enabled = true;
    CProfileManager manager;
    manager.CreateUser(u"wizards");
    manager.CreateUser(u"Wizards");
    // Leftovers of an earlier player, which selecting one has to reset.
    gWrongClickCount = 5;
    gToolbarScroll = -3;
    manager.SelectUser(u"wizards");
    EXPECT_TRUE(gCheatMode);
    EXPECT_EQ(gWrongClickCount, 0);
    EXPECT_EQ(gToolbarScroll, 0);
    manager.SelectUser(u"Wizards");
    EXPECT_FALSE(gCheatMode) << "the name matches exactly";
    manager.SelectUser(u"nobody");
    EXPECT_EQ(manager.GetCurrentUserName(), u"Wizards") << "an unknown name keeps the current player";

    gGameSettings.cheats_can_be_enabled = false;
    manager.SelectUser(u"wizards");
    EXPECT_FALSE(gCheatMode);
    gGameSettings.cheats_can_be_enabled = true;
    // The same player was refused above, so the reserved name must be looked up at the time of the
    // selection.
    gGameSettings.cheats_player_name = "Wizards";
    manager.SelectUser(u"Wizards");
    EXPECT_TRUE(gCheatMode) << "the reserved name comes from the game settings";
}

TEST_F(Profiles, UnnamedActivePlayerMakesTheFirstOneCurrentAsASelection) {
    // The settings have to be loaded before the players: making a player current reads the cheat
    // switch and the hint time of that player's difficulty, here 44 for "advanced".
    WriteData("data/game_settings.xml", "<root hint_time_advanced='44' cheats_can_be_enabled='1'/>");
    LoadGameSettings();
    // The active name decodes to the units 1, 2 and 3, which match nobody, so the first player is
    // taken. The checks below show that this has the effects of SelectUser: cheat mode, hint time
    // and click counter are set anew.
    WriteProfiles("<root active_user_name='1 2 3 '><user name='" + EncodeProfileName(u"wizards") +
                  "' difficulty='advanced'/><user name='66 '/></root>");
    gWrongClickCount = 3;
    CProfileManager manager;
    manager.Load();
    EXPECT_EQ(manager.GetCurrentUserName(), u"wizards");
    EXPECT_TRUE(gCheatMode);
    EXPECT_FLOAT_EQ(gCurrentHintTime, 44.0f);
    EXPECT_EQ(gWrongClickCount, 0);
}

TEST_F(Profiles, NoPlayerIsLostToABrokenFile) {
    // A valid file padded with blanks to a given size.
    auto padded = [&](size_t size) {
        // Blanks after the closing root tag are allowed in XML, so the file stays valid at any
        // size and its length alone decides whether it is read.
        std::string bytes = GoodFile(u"Main");
        bytes.resize(size, ' ');
        return bytes;
    };
    enum Main { None, Bytes, Fifo, Folder };
    struct Case {
        const char* what;
        Main kind;
        std::string main;
        bool hasBackup;
        int players;
        bool movedAside;
    } cases[] = {
        {"missing file", None, "", false, 0, false},
        {"empty file", Bytes, "", true, 1, true},
        {"truncated file", Bytes, GoodFile(u"Ann").substr(0, 30), true, 1, true},
        {"garbage", Bytes, "\x01\x02 not xml at all", true, 1, true},
        {"removed file: the backup's players stay gone", None, "", true, 0, false},
        {"good file, backup ignored", Bytes, GoodFile(u"Main"), true, 1, false},
        {"largest file read", Bytes, padded(kMaxUserFileBytes), true, 1, false},
        {"larger than any file of ours", Bytes, padded(kMaxUserFileBytes + 1), true, 1, true},
        {"more players than anyone has", Bytes, Players(CProfileManager::kMaxPlayers + 1), true, 1, true},
        {"a FIFO", Fifo, "", true, 1, true},
        {"a folder", Folder, "", true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A .corrupt-1 left by the row before would push this row's broken file to number 2. Since
        // the folder itself goes, what is cached about it must be forgotten before ProfilesPath()
        // is asked again.
        std::filesystem::remove_all(UserFolder());
        ResetFolderCachesForTesting();
        std::string path = ProfilesPath();
        if (c.kind == Bytes) WriteProfiles(c.main);
        if (c.kind == Fifo) {
            // Opening a FIFO for reading normally waits for a writer, and there is none here, so a
            // Load that simply opened the path would hang.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
        if (c.kind == Folder) std::filesystem::create_directories(path);
        if (c.hasBackup) gametest::WriteFile(BackupPathOf(path), GoodFile(u"Backup"));
        // Capturing starts just before the load, so an ERROR found below belongs to this row.
        testsupport::LogCapture log;
        CProfileManager manager;
        manager.Load();
        ASSERT_EQ(manager.GetUserCount(), c.players);
        if (c.players) {
            // The two files hold differently named players, so the name tells which of them was
            // read.
            EXPECT_EQ(manager.GetCurrentUserName(), c.movedAside ? u"Backup" : u"Main");
        }
        // Asks for the status without opening anything, as the thing moved aside may be a FIFO or
        // a folder.
        EXPECT_EQ(std::filesystem::symlink_status(path + ".corrupt-1").type() !=
                      std::filesystem::file_type::not_found,
                  c.movedAside);
        if (c.movedAside) {
            if (c.kind == Bytes) {
                EXPECT_EQ(gametest::ReadFile(path + ".corrupt-1"), c.main)
                    << "the broken file is kept as it was";
            }
            EXPECT_TRUE(log.contains("ERROR"));
        }
        // Saving afterwards writes the players back and never touches the broken file.
        manager.CreateUser(u"New");
        ASSERT_TRUE(manager.Save(false));
        CProfileManager reread;
        reread.Load();
        // One player from the main file or the backup and the new one make 2; with no file to read
        // it is 0 + 1. This also shows that the path was free for a regular file again after a
        // FIFO or folder had stood there.
        EXPECT_EQ(reread.GetUserCount(), c.players + 1);
        if (c.movedAside && c.kind == Bytes) {
            EXPECT_EQ(gametest::ReadFile(path + ".corrupt-1"), c.main);
        }
    }
}

TEST_F(Profiles, AFileOfTheMostPlayersIsRead) {
    // The limit itself is still accepted; one player more is a row of the table in the test
    // before.
    WriteProfiles(Players(CProfileManager::kMaxPlayers));
    testsupport::LogCapture log;
    CProfileManager manager;
    manager.Load();
    EXPECT_EQ(manager.GetUserCount(), static_cast<int>(CProfileManager::kMaxPlayers));
    EXPECT_FALSE(log.contains("ERROR"));
}

TEST_F(Profiles, ASecondBrokenFileGetsTheNextNumber) {
    std::string path = ProfilesPath();
    // The first number is already taken, and that older file must not be overwritten, so the new
    // one has to become number 2.
    gametest::WriteFile(path + ".corrupt-1", "older");
    WriteProfiles("<broken");
    CProfileManager manager;
    manager.Load();
    EXPECT_EQ(gametest::ReadFile(path + ".corrupt-1"), "older");
    EXPECT_EQ(gametest::ReadFile(path + ".corrupt-2"), "<broken");
}

TEST_F(Profiles, AFailedWriteStaysDirtyAndIsRetried) {
    // Time moves only through advance(), so the retry interval can be tested to the millisecond
    // without waiting.
    testsupport::FakeClock clock;
    // The trailing slash has to go, since "-away" is appended below and must name a sibling of the
    // folder, not an entry inside it.
    std::string folder = RemoveTrailingSlash(UserFolder());
    WriteProfiles(GoodFile(u"Ann"));
    CProfileManager manager;
    manager.Load();
    manager.CreateUser(u"Bob");
    // Bob exists in memory alone at this point, so these bytes hold just Ann. Comparing with them
    // later shows that the failed write changed nothing on disk.
    std::string good = gametest::ReadFile(ProfilesPath());

    // The per-user folder turns into a plain file: every write fails, for root too.
    std::filesystem::rename(folder, folder + "-away");
    gametest::WriteFile(folder, "not a folder");
    EXPECT_FALSE(manager.Save(false));
    EXPECT_TRUE(manager.IsDirty()) << "a failed write is never reported as done";
    EXPECT_FALSE(manager.Flush()) << "no retry within a second";
    // One millisecond short of the second, so the retry must still be refused.
    clock.advance(999);
    EXPECT_FALSE(manager.Flush());

    // Back to a folder: the retry goes through once a second has passed.
    std::filesystem::remove(folder);
    std::filesystem::rename(folder + "-away", folder);
    EXPECT_EQ(gametest::ReadFile(ProfilesPath()), good) << "the old file was left alone";
    // The folder works again but the clock still stands at 999, so this refusal comes from the
    // interval and not from the disk.
    EXPECT_FALSE(manager.Flush());
    // Completes the 1000 milliseconds since the failed save.
    clock.advance(1);
    EXPECT_TRUE(manager.Flush());
    EXPECT_FALSE(manager.IsDirty());
    CProfileManager reread;
    reread.Load();
    EXPECT_EQ(reread.GetUserCount(), 2);
}

TEST_F(Profiles, LevelChangeAndShutdownRetryAtOnce) {
    testsupport::FakeClock clock;
    std::string folder = RemoveTrailingSlash(UserFolder());
    CProfileManager manager;
    manager.CreateUser(u"Ann");
    std::filesystem::remove_all(folder);
    gametest::WriteFile(folder, "not a folder");
    // This failure starts the retry interval. The clock is not advanced afterwards, so the save
    // below can succeed only by passing over the wait.
    EXPECT_FALSE(manager.Save(false));
    std::filesystem::remove(folder);
    std::filesystem::create_directories(folder);
    gLevelChangeInProgress = true;
    EXPECT_TRUE(manager.Save(false)) << "a level change does not wait for the retry interval";
    gLevelChangeInProgress = false;
}

TEST_F(Profiles, RunningOutOfMemoryWhileReadingMakesTheFileUnreadable) {
#ifdef KALDORAN_TEST_SANITIZED
    GTEST_SKIP() << "the sanitizers' allocators do not run under an address-space limit";
#else
    // Within the size limit, yet millions of elements: more than the memory allowed below.
    std::string many = "<root>";
    // Each element takes 4 bytes, so the loop ends at most 13 bytes below the limit, and the 7
    // bytes of the closing tag leave the file at least 6 below it. The size check therefore lets
    // it pass, and the memory has to run out during the reading.
    while (many.size() < kMaxUserFileBytes - 16)
        many += "<u/>";
    many += "</root>";
    std::string path = ProfilesPath();
    WriteProfiles(many);
    gametest::WriteFile(BackupPathOf(path), GoodFile(u"Backup"));

    // In a child, so that the limit and a crash stay there.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first number in statm is the size of the address space in pages. The limit counts
        // what is already mapped, so it is set to the present size plus 256 MB; a fixed figure
        // could already be exceeded at the start.
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        if (pages <= 0) ::_exit(3);
        rlimit limit;
        limit.rlim_cur = limit.rlim_max =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (256u << 20);
        // Codes 3 and 4 mean that the limit could not be set up, which keeps such a failure apart
        // from 1, a wrong result of the load.
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(4);
        CProfileManager manager;
        manager.Load();
        // The small backup has to load under the same limit. The child then leaves through _exit,
        // so it does not go on running the parent's tests or cleanup.
        bool fromBackup = manager.GetUserCount() == 1 && manager.GetCurrentUserName() == u"Backup";
        ::_exit(fromBackup ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An allocation failure that nobody catches ends the process by a signal, so a normal exit
    // shows that Load dealt with it.
    ASSERT_TRUE(WIFEXITED(status)) << "the reader died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the players did not come from the backup";
    EXPECT_EQ(gametest::ReadFile(path + ".corrupt-1").size(), many.size()) << "the file was kept aside";
#endif
}

} // namespace profile_manager_test
