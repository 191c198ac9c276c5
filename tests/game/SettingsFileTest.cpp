/*
 * Checks that a settings value struct survives its trip to and from the settings file, one field
 * at a time. Both tests run a table of cases against the single path that GetSettingsPath gives,
 * so a case has to remove or overwrite what the one before it left. Reading begins with volumes
 * that no case expects, which exposes a field that was not filled in. Writing is checked by
 * parsing the file again, so attribute order and values count and the layout of the text does not.
 */
#include "game/SettingsFile.h"
#include "game/XmlNode.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

using namespace Ember;

class SettingsFile : public gametest::GameDataTest {
protected:
    void WriteSettings(const std::string& xml) { gametest::WriteFile(WideToNarrow(GetSettingsPath()), xml); }
    // A volume of 5 is neither a default nor an expected result, so a 5 left after reading means
    // the field was never assigned.
    SettingsFileValues Start() {
        SettingsFileValues v;
        v.windowed = false;
        v.vSyncWanted = false;
        v.musicVolume = v.sfxVolume = 5;
        return v;
    }
};

// Two sets of defaults apply. Without a usable file the volumes are 70 and 40, but a file that is
// read and lacks an attribute gives 70 for either one, as "only IsWindowed" shows. Volumes are
// held to 0 to 100 (250 becomes 100, -3 becomes 0), and Muted='5' counts as one mute.
TEST_F(SettingsFile, ReadingTable) {
    struct Case {
        const char* what;
        const char* xml; // null: no file
        bool windowed;
        int music, sfx, mute;
        bool vsync;
    } cases[] = {
        {"no file", nullptr, false, 70, 40, 0, false},
        {"unparsable file", "<root", false, 70, 40, 0, false},
        {"the framework's property format",
         "<Properties><Integer id='MusicVolume'>20</Integer><Boolean "
         "id='IsWindowed'>true</Boolean></Properties>",
         false, 70, 40, 0, false},
        {"the property format under another root",
         "<settings><StringArray id='Recent'><String>a</String></StringArray></settings>", false, 70, 40, 0,
         false},
        {"another root's name", "<settings IsWindowed='1' MusicVolume='55' SfxVolume='12'/>", true, 55, 12, 0,
         false},
        {"a root named Properties with our attributes", "<Properties MusicVolume='20'/>", false, 20, 70, 0,
         false},
        {"only IsWindowed", "<root IsWindowed='1'/>", true, 70, 70, 0, false},
        {"all", "<root IsWindowed='0' MusicVolume='55' SfxVolume='12' Muted='5' WaitForVSync='1'/>", false,
         55, 12, 1, true},
        {"out of range volumes", "<root MusicVolume='250' SfxVolume='-3'/>", false, 100, 0, 0, false},
        {"non-numeric", "<root IsWindowed='yes' MusicVolume='loud'/>", false, 0, 70, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing an absent file is no error, so this also works for the first case.
        std::filesystem::remove(WideToNarrow(GetSettingsPath()));
        if (c.xml) WriteSettings(c.xml);
        SettingsFileValues v = Start();
        ReadSettingsFile(v);
        EXPECT_EQ(v.windowed, c.windowed);
        EXPECT_EQ(v.musicVolume, c.music);
        EXPECT_EQ(v.sfxVolume, c.sfx);
        EXPECT_EQ(v.muteCount, c.mute);
        EXPECT_EQ(v.vSyncWanted, c.vsync);
    }
}

// Only a mute that is not automatic is saved: counts of 1 and 0 write "1", counts of 1 and 1 write
// "0". The written sync flag comes from vSyncActive, whereas reading fills vSyncWanted.
TEST_F(SettingsFile, WritingTable) {
    struct Case {
        const char* what;
        int mute, autoMute;
        bool vsyncActive;
        const char* muted;
        const char* vsync;
    } cases[] = {
        {"muted by the player", 1, 0, true, "1", "1"},
        {"muted only automatically", 1, 1, true, "0", "1"},
        {"vertical sync found broken", 0, 0, false, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFileValues v;
        v.windowed = true;
        v.musicVolume = 33;
        v.sfxVolume = 44;
        v.muteCount = c.mute;
        v.autoMuteCount = c.autoMute;
        v.vSyncActive = c.vsyncActive;
        // Stops at a failed write, since the file of the previous case would otherwise be parsed
        // in its place.
        ASSERT_TRUE(WriteSettingsFile(v));
        auto root = CXmlNode::LoadWide(GetSettingsPath());
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->GetAttributeCount(), 5u);
        const char* order[] = {"IsWindowed", "MusicVolume", "SfxVolume", "Muted", "WaitForVSync"};
        for (unsigned i = 0; i < 5; ++i)
            EXPECT_EQ(root->AttributeAt(i)->name, order[i]);
        EXPECT_EQ(root->GetAttribute("IsWindowed"), "1");
        EXPECT_EQ(root->GetAttribute("MusicVolume"), "33");
        EXPECT_EQ(root->GetAttribute("Muted"), c.muted);
        EXPECT_EQ(root->GetAttribute("WaitForVSync"), c.vsync);
    }
    EXPECT_TRUE(kit::FileExists(WideToNarrow(GetSettingsPath()) + ".bak"));
}
