// The application object with the media layer's objects: settings, volumes and the whole program
// run headless until a quit event.
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/GraphicsFont.h"
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"
#include "kit/KFile.h"
#include "kit/KGraphic.h"
#include "kit/KImageDecoder.h"
#include "kit/KMiscTools.h"
#include "kit/KWindow.h"
#include "media/AppMediaServices.h"
#include "media/EmberProperties.h"
#include "media/EmberPropertiesParser.h"
#include "media/EmberPropertiesWriter.h"
#include "media/MusicSoundBase.h"
#include "tests/support/AppTestSupport.h"

#include <gtest/gtest.h>

namespace application_test {

class Application : public apptest::AppFixture {
protected:
    Application() {
        // Swapping in an empty factory hands back the one in place, which the destructor restores,
        // so the media layer's factory does not stay installed for other tests.
        old = Ember::SetAppMediaFactory({});
        Ember::InstallAppMedia();
    }
    ~Application() override { Ember::SetAppMediaFactory(old); }

    std::string UserSettingsPath() { return Ember::WideToNarrow(Ember::GetAppDataFolder()) + "settings.xml"; }

    // A fatal failure in here leaves only this helper; the calling test runs on.
    void WriteUserSettings(const Ember::EmberProperties& values) {
        Ember::EmberProperties copy = values;
        Ember::EmberPropertiesWriter writer(&copy);
        ASSERT_TRUE(writer.WritePropertiesFile(Ember::NarrowToWide(UserSettingsPath())));
    }

    // EXPECT rather than ASSERT, because gtest's fatal checks need a function returning void;
    // after a failed parse the caller still gets a properties object.
    Ember::EmberProperties ReadUserSettings() {
        Ember::EmberProperties read;
        Ember::EmberPropertiesParser parser(&read);
        EXPECT_TRUE(parser.ParsePropertiesFile(Ember::NarrowToWide(UserSettingsPath())));
        return read;
    }

    Ember::AppMediaFactory old;
};

// A tiny window and no loading thread, for tests that never run the main loop.
class SmallApp : public Ember::EmberAppBase {
public:
    SmallApp() {
        SetSize(64, 48);
        mAutoStartLoadingThread = false;
    }
};

TEST_F(Application, SettingsAreReadAtStartAndWrittenAtTheEnd) {
    Ember::EmberProperties values;
    values.SetBoolean(u"IsWindowed", true);
    values.SetInteger(u"MusicVolume", 33);
    values.SetInteger(u"SfxVolume", 44);
    values.SetBoolean(u"Muted", true);
    values.SetBoolean(u"WaitForVSync", false);
    values.SetStringVector(u"Empty", {});
    values.SetStringVector(u"Names", {u"a", u"b"});
    WriteUserSettings(values);

    SmallApp app;
    ASSERT_TRUE(app.Init());
    EXPECT_TRUE(app.IsWindowed());
    EXPECT_EQ(app.GetMusicVolume(), 33);
    EXPECT_EQ(app.GetSfxVolume(), 44);
    EXPECT_TRUE(app.IsMuted());
    EXPECT_FALSE(app.IsVSyncActive());
    ASSERT_NE(app.GetSettings(), nullptr);
    ASSERT_NE(app.GetMusicManager(), nullptr);
    ASSERT_NE(app.GetSoundManager(), nullptr);
    ASSERT_NE(app.GetImageCache(), nullptr);
    ASSERT_NE(app.GetFontCache(), nullptr);
    ASSERT_NE(app.GetResourceManager(), nullptr);

    // The vector starts with a value so that a refused read can be seen to leave it alone: an
    // empty stored list counts as no setting, and the two stored names replace the old content
    // rather than being added.
    std::vector<std::u16string> names{u"kept"};
    EXPECT_FALSE(app.GetSettingStringVector(u"Empty", &names));
    EXPECT_EQ(names, std::vector<std::u16string>{u"kept"});
    EXPECT_TRUE(app.GetSettingStringVector(u"Names", &names));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"a", u"b"}));
    int number = 0;
    EXPECT_FALSE(app.GetSettingInt(u"Missing", &number));
    // A null target is refused even for a setting that exists.
    EXPECT_FALSE(app.GetSettingInt(u"MusicVolume", nullptr));
    // Read back before any WriteSettings or Shutdown: with true as the last argument the value is
    // already in the file.
    EXPECT_TRUE(app.SetSettingInt(u"Extra", 7, true));
    EXPECT_EQ(ReadUserSettings().GetInteger(u"Extra"), 7);

    // An automatic mute on top of the user's is not saved as the user's choice.
    app.Unmute(false);
    // The file started with Muted as true and Unmute(false) took that back, so the false read
    // below shows that this automatic mute was left out.
    app.Mute(true);
    app.Shutdown();
    app.Start(); // after Shutdown: nothing runs
    app.WriteSettings();
    Ember::EmberProperties saved = ReadUserSettings();
    EXPECT_FALSE(saved.GetBoolean(u"Muted"));
    EXPECT_TRUE(saved.GetBoolean(u"IsWindowed"));
    EXPECT_EQ(saved.GetInteger(u"MusicVolume"), 33);
    EXPECT_FALSE(saved.GetBoolean(u"WaitForVSync"));
}

TEST_F(Application, MutingGivesTheManagersZeroButKeepsTheUsersVolumes) {
    SmallApp app;
    ASSERT_TRUE(app.Init());
    app.SetMusicVolume(55);
    app.SetSfxVolume(66);
    // The static getters show what the managers play at, the application's getters what the user
    // chose; during a mute the two differ.
    EXPECT_EQ(Ember::MusicSoundBase::GetMusicVolume(), 55);
    app.Mute(false);
    EXPECT_EQ(Ember::MusicSoundBase::GetMusicVolume(), 0);
    EXPECT_EQ(Ember::MusicSoundBase::GetSoundVolume(), 0);
    EXPECT_EQ(app.GetMusicVolume(), 55);
    EXPECT_EQ(app.GetSfxVolume(), 66);
    // A volume set during the mute is kept but not played: 20 reaches the managers at Unmute,
    // while the sound volume returns to its earlier 66.
    app.SetMusicVolume(20);
    EXPECT_EQ(app.GetMusicVolume(), 20);
    EXPECT_EQ(Ember::MusicSoundBase::GetMusicVolume(), 0);
    app.Unmute(false);
    EXPECT_EQ(Ember::MusicSoundBase::GetMusicVolume(), 20);
    EXPECT_EQ(Ember::MusicSoundBase::GetSoundVolume(), 66);
    // An out-of-range volume is refused by the managers: the one playing stays.
    app.SetMusicVolume(150);
    EXPECT_EQ(app.GetMusicVolume(), 150);
    EXPECT_EQ(Ember::MusicSoundBase::GetMusicVolume(), 20);
}

// Fills its area in one colour straight through the kit.
class FillWidget : public Ember::Widget {
public:
    void Draw(Ember::Graphics&) override {
        ++draws;
        // Green 0.5 ends up as 0x80, which gives the 0x0080ff looked for in the pixel checks
        // below.
        brush.fillRect(0, 0, 1024, 768, 0.0f, 0.5f, 1.0f, 1.0f);
    }
    KGraphic brush;
    int draws = 0;
};

// The program's application as main() makes it, with a widget that draws, a screenshot once
// frames are on the screen and a quit event after that.
class ProgramApp : public Ember::EmberAppBase {
public:
    ProgramApp() {
        SetSize(1024, 768);
        SetTitle(u"Kaldoran");
        mAutoStartLoadingThread = false;
        mWaitForVSync = false;
    }
    void UpdateApp() override {
        Ember::EmberAppBase::UpdateApp();
        ++updates;
        // An exact match makes the screenshot and the quit request happen once, although a few
        // more updates may follow before the quit event is taken; hence the test accepts 50 to 59.
        if (updates == 50) {
            TakeScreenshot();
            KWindow::postQuitRequest();
        }
    }
    int updates = 0;
};

TEST_F(Application, TheProgramRunsHeadlessUntilAQuitEvent) {
    ProgramApp app;
    ASSERT_TRUE(app.Init());
    ASSERT_NE(app.GetWindow(), nullptr);
    EXPECT_EQ(app.GetWindow()->getWidth(), 1024);
    EXPECT_EQ(app.GetWindow()->getHeight(), 768);
    EXPECT_EQ(app.GetRendererKind(), K_OPENGL);
    FillWidget widget;
    widget.Resize(0, 0, 1024, 768);
    app.GetWidgetManager()->AddWidget(&widget);
    // Returns once the quit event has ended the loop. The widget is destroyed before the app, so
    // it is taken out of the manager straight afterwards.
    app.Start();
    app.GetWidgetManager()->RemoveWidget(&widget);

    EXPECT_GE(app.updates, 50);
    EXPECT_LT(app.updates, 60);
    EXPECT_GT(widget.draws, 0);
    EXPECT_FALSE(app.GetWindow()->isOpen());
    EXPECT_TRUE(kit::FileExists(UserSettingsPath()));

    std::string bytes;
    ASSERT_TRUE(kit::ReadWholeFile(Ember::WideToNarrow(app.GetScreenshotFolder()) + "image0.png", bytes));
    KPicture picture;
    ASSERT_TRUE(kit::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture));
    ASSERT_FALSE(picture.pixels.empty());
    // The drawn frame went through the off-screen target onto the screen.
    uint32_t centre =
        picture.pixels[size_t(picture.height / 2) * size_t(picture.width) + size_t(picture.width / 2)];
    EXPECT_EQ(centre & 0xffffff, 0x0080ffu);
}

} // namespace application_test

namespace application_test {

TEST_F(Application, TheOverlaysDrawOverTheFrameOnceTheDebugKeysAreOn) {
    ProgramApp app;
    ASSERT_TRUE(app.Init());
    FillWidget widget;
    widget.Resize(0, 0, 1024, 768);
    app.GetWidgetManager()->AddWidget(&widget);
    app.SetDebugKeysEnabled(true);
    EXPECT_TRUE(app.HandleDebugKey(K_VK_F1 + 2)); // statistics
    EXPECT_TRUE(app.HandleDebugKey(K_VK_F1));     // info, at the bottom
    ASSERT_NE(Ember::gDebugFont, nullptr);
    ASSERT_GT(Ember::gDebugFont->GetLineHeight(), 0);

    // One frame is drawn and presented by hand, without the main loop, so the read-back has just
    // this frame to look at.
    app.DrawApp(*app.GetGraphics());
    int lastTime = 0;
    double accumulator = 0;
    app.PresentFrame(lastTime, accumulator);
    KPicture screen;
    ASSERT_TRUE(app.GetWindow()->readBackBuffer(screen));
    app.GetWidgetManager()->RemoveWidget(&widget);
    ASSERT_EQ(screen.width, 1024);
    // Indexes with a fixed row length of 1024, which the assert above has to guarantee. Rows count
    // downwards, so y = 766 lies at the bottom edge.
    auto at = [&](int x, int y) { return screen.pixels[size_t(y) * 1024u + size_t(x)] & 0xffffff; };
    EXPECT_EQ(at(512, 300), 0x0080ffu);  // the frame
    EXPECT_NE(at(1022, 760), 0x0080ffu); // covered by the statistics box
    uint32_t info = at(1, 766);          // half-black over the frame
    // Half of 0x80 is 0x40 and half of 0xff is about 0x80; 2 either way allows for rounding in the
    // blend.
    EXPECT_NEAR(static_cast<int>((info >> 8) & 0xff), 0x40, 2);
    EXPECT_NEAR(static_cast<int>(info & 0xff), 0x80, 2);
}

TEST_F(Application, WithoutAHomeFolderNoUserFileIsWrittenAnywhere) {
    testsupport::ScopedEnv noHome("HOME", nullptr);
    testsupport::ScopedEnv noDataHome("XDG_DATA_HOME", nullptr);
    // Undone in a destructor so that a failed assert, which returns early, cannot leave the data
    // root or the home lookup changed for later tests.
    struct Restore {
        ~Restore() {
            kit::SetDataRoot("");
            kit::SetUserDatabaseHomeForTesting(nullptr);
        }
    } restore;
    kit::SetUserDatabaseHomeForTesting([] { return std::string(); });
    // Folders remembered from earlier tests would otherwise hide the missing home.
    Ember::ResetFolderCachesForTesting();
    testsupport::TempDir root;
    kit::SetDataRoot(root.path());
    {
        // The inner scope ends the application before the folder is listed, so files written on
        // its way out are caught as well.
        SmallApp app;
        ASSERT_TRUE(app.Init());
        // Success here means the setting was taken, not that a file exists.
        EXPECT_TRUE(app.SetSettingInt(u"Extra", 7, true));
        app.WriteSettings();
        app.TakeScreenshot();
        app.Shutdown();
    }
    // A non-fatal failure for each stray entry, so the whole list is reported.
    for (const std::string& name : kit::ListDirectory(root.path()))
        ADD_FAILURE() << "written into the data folder: " << name;
}

} // namespace application_test
