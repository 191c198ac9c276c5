// Where the per-user files go when the environment names no home folder: the user database's
// home, and when there is none either, nowhere at all (never the game's data folder).
#include "framework/AppConstants.h"
#include "game/ProfileManager.h"
#include "game/SettingsFile.h"
#include "kit/KMiscTools.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

using namespace Ember;

class UserFolder : public gametest::GameDataTest {
protected:
    ~UserFolder() override { kit::SetUserDatabaseHomeForTesting(nullptr); }
};

TEST_F(UserFolder, WithoutHomeOrDataHomeTheUserDatabaseDecides) {
    struct Case {
        const char* what;
        std::string databaseHome;
        std::string expectedFolder; // empty: no per-user folder
    } cases[] = {
        {"the database names a home", dir.file("dbhome"),
         dir.file("dbhome") + "/.local/share/" + WideToNarrow(gCompanyName + u"/" + gProductName + u"/")},
        {"the database names none", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScopedEnv home("HOME", nullptr);
        testsupport::ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
        kit::SetUserDatabaseHomeForTesting([&] { return c.databaseHome; });
        ResetFolderCachesForTesting();
        // A user's file sitting in the data folder must never be taken for the player's own.
        WriteData("settings.xml", "<root MusicVolume='3' SfxVolume='4'/>");
        WriteData("profiles.xml", "<root><user name='66 '/></root>");
        std::string dataSettings = gametest::ReadFile(dir.file("root/settings.xml"));
        std::string dataProfiles = gametest::ReadFile(dir.file("root/profiles.xml"));

        testsupport::LogCapture log;
        EXPECT_EQ(WideToNarrow(GetAppDataFolder()), c.expectedFolder);
        SettingsFileValues values;
        ReadSettingsFile(values);
        EXPECT_EQ(values.musicVolume, 70);
        EXPECT_EQ(values.sfxVolume, 40);
        bool settingsWritten = WriteSettingsFile(values);
        CProfileManager manager;
        manager.Load();
        EXPECT_EQ(manager.GetUserCount(), 0);
        manager.CreateUser(u"Ann");
        bool profilesWritten = manager.Save(false);

        bool hasFolder = !c.expectedFolder.empty();
        EXPECT_EQ(settingsWritten, hasFolder);
        EXPECT_EQ(profilesWritten, hasFolder);
        if (hasFolder) {
            EXPECT_TRUE(kit::FileExists(c.expectedFolder + "settings.xml"));
            EXPECT_TRUE(kit::FileExists(c.expectedFolder + "profiles.xml"));
        }
        EXPECT_EQ(gametest::ReadFile(dir.file("root/settings.xml")), dataSettings);
        EXPECT_EQ(gametest::ReadFile(dir.file("root/profiles.xml")), dataProfiles);
        EXPECT_EQ(kit::ListDirectory(dir.file("root")).size(), 2u) << "nothing new in the data folder";
        // Said once, however often the folder is asked for.
        GetAppDataFolder();
        int said = 0;
        for (const std::string& line : log.lines())
            if (line.find("no home folder") != std::string::npos) ++said;
        EXPECT_EQ(said, hasFolder ? 0 : 1);
    }
}
