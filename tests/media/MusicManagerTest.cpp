/*
 * Tests MusicManager's stream slots, fades, volumes and messages against a recording kit instead
 * of real audio. Load registers a file name with that kit, loads it into a slot and returns the
 * RecordingSound behind it, whose volume and call count show what reached the kit. Fades advance
 * only when the test calls Update, so their length is counted in updates rather than time. Music
 * and sound volumes are process-wide static state, which the fixture resets around each test,
 * while the kit's call list and the captured log are compared in exact order.
 */
#include "media/MusicManager.h"
#include "tests/media/RecordingSound.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace music_manager_test {

using Ember::MusicManager;
using Ember::MusicSoundBase;
using testsupport::RecordingSound;

class MusicManagerTest : public ::testing::Test {
protected:
    // The body runs after scope and manager are built. The volume of 70 set here is the level a
    // newly loaded stream starts with, and many expected values below depend on it.
    MusicManagerTest() { MusicSoundBase::SetMusicVolume(70); }
    ~MusicManagerTest() override {
        MusicSoundBase::SetMusicVolume(70);
        MusicSoundBase::SetSoundVolume(40);
    }

    // The name is registered first because the kit loads only the files it knows. Characters are
    // widened one by one, so names must be plain ASCII. The returned pointer is owned by the
    // manager's slot and must not be used once that stream is released.
    RecordingSound* Load(int id, const std::string& name) {
        scope.kit.files.insert(name);
        EXPECT_TRUE(manager.LoadStreamToId(id, std::u16string(name.begin(), name.end())));
        return scope.kit.newest();
    }
    // Runs updates until one of them leaves the kit volume alone; returns how many changed it.
    int UpdatesThatChangeVolume(RecordingSound* sound) {
        // Calls are counted rather than values compared, so an update that sets the same whole
        // volume again still counts. The update that ends the search has also been run. After 999
        // updates without a still one the result is -1.
        for (int n = 1; n < 1000; ++n) {
            int before = sound->volumeCalls;
            manager.Update();
            if (sound->volumeCalls == before) return n - 1;
        }
        return -1;
    }
    // Refers to the live list, so it grows with later messages and empties with scope.log.clear().
    const std::vector<std::string>& Log() { return scope.log.lines(); }

    // Must stay declared before manager: members are destroyed in reverse order, so the manager
    // releases its streams while the recording kit still exists.
    testsupport::RecordingKitScope scope;
    MusicManager manager;
};

TEST_F(MusicManagerTest, LoadTakesTheNameAsItIsAndTheMusicVolume) {
    MusicSoundBase::SetMusicVolume(55);
    scope.kit.files = {"music/theme.ogg"};
    EXPECT_EQ(manager.LoadStream(u"music/theme", false), -1) << "no extension is added";
    EXPECT_EQ(manager.GetStream(255), nullptr);
    // Free ids are handed out from 255 downwards.
    EXPECT_EQ(manager.LoadStream(u"music/theme.ogg", false), 255);
    EXPECT_EQ(scope.kit.newest()->loadedAs, "music/theme.ogg");
    EXPECT_EQ(manager.GetStreamVolume(255), 55);
    // The same name again returns the stream already loaded; passing true forces a second one,
    // which takes the next id, 254.
    EXPECT_EQ(manager.LoadStream(u"music/theme.ogg", false), 255);
    EXPECT_EQ(manager.LoadStream(u"music/theme.ogg", true), 254);
    // An empty name fails without a message, as the empty log at the end confirms.
    EXPECT_EQ(manager.LoadStream(u"", false), -1);
    EXPECT_EQ(manager.GetStream(254), scope.kit.newest());
    EXPECT_TRUE(Log().empty());
}

TEST_F(MusicManagerTest, FreeIdsSkipReservedOnesAndRunOut) {
    // Asking for a free id does not claim it; only reserving or loading takes it out of the
    // search.
    EXPECT_EQ(manager.GetFreeStreamId(), 255);
    manager.ReserveStreamId(255);
    EXPECT_EQ(manager.GetFreeStreamId(), 254);
    manager.UnreserveStreamId(255);
    EXPECT_EQ(manager.GetFreeStreamId(), 255);
    // With all 256 ids reserved the search finds none, so LoadStream fails with one warning even
    // though the file exists and the slots are empty.
    for (int id = 0; id < 256; ++id)
        manager.ReserveStreamId(id);
    scope.kit.files = {"a"};
    EXPECT_EQ(manager.LoadStream(u"a", false), -1);
    EXPECT_EQ(Log(), std::vector<std::string>{"WARNING : No valid stream ID left."});
    EXPECT_TRUE(manager.LoadStreamToId(7, u"a")) << "a reserved id can still be loaded by id";
}

TEST_F(MusicManagerTest, FadeInRisesByItsSpeedAndEndsOnThe178thUpdateAtTheVolume) {
    RecordingSound* sound = Load(3, "theme");
    scope.kit.calls.clear();
    manager.StartStream(3, true, 0.4f);
    // The volume must drop to 0 before playback starts, or the stream would be heard briefly at
    // its full level.
    EXPECT_EQ(scope.kit.calls, (std::vector<std::string>{"setVolume 0", "playStream 1"}));
    // The kit gets the whole part of the running volume: 3 * 0.4 = 1.2 gives 1 and 177 * 0.4 =
    // 70.8 gives 70. The fade ends only when the whole part passes the target, which first happens
    // at 178 * 0.4 = 71.2, and the volume is then set to exactly 70.
    const int expectedAfter[][2] = {{1, 0}, {3, 1}, {100, 40}, {177, 70}};
    int done = 0;
    for (const auto& [updates, volume] : expectedAfter) {
        for (; done < updates; ++done)
            manager.Update();
        EXPECT_EQ(sound->volume, volume) << updates;
        EXPECT_EQ(manager.GetStreamVolume(3), volume) << updates;
    }
    // The 178th update sets exactly 70 and ends the fade; nothing changes after it.
    EXPECT_EQ(UpdatesThatChangeVolume(sound), 1);
    EXPECT_EQ(sound->volume, 70);
    EXPECT_EQ(manager.GetStreamVolume(3), 70);
}

TEST_F(MusicManagerTest, FadeOutReachesZeroOnThe175thUpdateAndKeepsPlaying) {
    RecordingSound* sound = Load(3, "theme");
    manager.PlayStream(3);
    manager.FadeOutStream(3, 0.4f);
    // From 70 down by 0.4, 174 updates leave 0.4, and the 175th reaches 0 and ends the fade.
    for (int i = 0; i < 174; ++i)
        manager.Update();
    EXPECT_EQ(UpdatesThatChangeVolume(sound), 1);
    EXPECT_EQ(sound->volume, 0);
    // Fading out lowers the volume but does not stop the stream; a caller who wants it stopped
    // must do so separately.
    EXPECT_TRUE(manager.IsStreamPlaying(3));
    EXPECT_EQ(manager.GetStreamVolume(3), 70) << "with the fade over the slot's volume shows again";
}

TEST_F(MusicManagerTest, FadeOutDuringAFadeInStartsFromTheRunningVolume) {
    RecordingSound* sound = Load(3, "theme");
    manager.FadeInStream(3, 12345, 0.5, false);
    // 40 updates at 0.5 bring the fade to 20, so the first fade out step must give 19. Starting
    // from the slot's volume of 70 would give 69 and an audible jump.
    for (int i = 0; i < 40; ++i)
        manager.Update();
    EXPECT_EQ(manager.GetStreamVolume(3), 20);
    manager.FadeOutStream(3, 1.0f);
    manager.Update();
    EXPECT_EQ(manager.GetStreamVolume(3), 19);
    EXPECT_EQ(sound->volume, 19);
}

TEST_F(MusicManagerTest, FadeOutOfAStreamThatDoesNotPlayChangesNothing) {
    RecordingSound* sound = Load(3, "theme");
    manager.FadeOutStream(3, 0.4f);
    EXPECT_EQ(Log(), std::vector<std::string>{"SWARNING : Trying to fade out a not playing stream."});
    // The stream has to play here, so that the call gets past the playing check and reaches the
    // one for the speed.
    manager.PlayStream(3);
    manager.FadeOutStream(3, -0.4f);
    EXPECT_EQ(Log().back(), "WARNING : Fade out speed is < 0.");
    manager.StartStream(3, true, -1.0f);
    EXPECT_EQ(Log().back(), "WARNING : Invalid fade speed (must be > 0).");
    // No volume change at all shows that none of the three refused calls left a fade behind.
    EXPECT_EQ(UpdatesThatChangeVolume(sound), 0);
}

TEST_F(MusicManagerTest, FadeOutAllTouchesOnlyPlayingStreams) {
    RecordingSound* a = Load(1, "a");
    RecordingSound* b = Load(2, "b");
    manager.PlayStream(1);
    manager.FadeOutAllStreams(10.0);
    // One step takes the playing stream from 70 to 60. The loaded but idle one is skipped without
    // the warning that FadeOutStream gives for it.
    manager.Update();
    EXPECT_EQ(a->volume, 60);
    EXPECT_EQ(b->volumeCalls, 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(MusicManagerTest, ReleasingAStreamDropsItsFade) {
    Load(3, "theme");
    manager.StartStream(3, true, 0.4f);
    manager.Update();
    manager.ReleaseStream(3);
    // An update between release and reload must cope with a slot whose sound is gone.
    manager.Update();
    RecordingSound* again = Load(3, "other");
    manager.Update();
    // The new sound in the same slot must not inherit the unfinished fade. The zero also shows
    // that loading sets no volume on the sound.
    EXPECT_EQ(again->volumeCalls, 0);
    EXPECT_EQ(manager.GetStreamVolume(3), 70);
}

TEST_F(MusicManagerTest, StreamVolumesAreClampedAndDoNotStopAFade) {
    RecordingSound* sound = Load(3, "theme");
    // The cases run in order and each adjustment builds on the one before: 0 + 30 gives 30, then
    // 30 + INT_MAX must end at 100 although the plain int sum would overflow, and 100 + INT_MIN
    // ends at 0.
    struct Case {
        std::function<void()> act;
        int expected;
    } cases[] = {
        {[&] { manager.SetStreamVolume(3, 150); }, 100},
        {[&] { manager.SetStreamVolume(3, -5); }, 0},
        {[&] { manager.AdjustStreamVolume(3, 30); }, 30},
        {[&] { manager.AdjustStreamVolume(3, INT_MAX); }, 100},
        {[&] { manager.AdjustStreamVolume(3, INT_MIN); }, 0},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(sound->volume, c.expected);
        EXPECT_EQ(manager.GetStreamVolume(3), c.expected);
    }
    manager.SetStreamVolume(3, 10);
    manager.StartStream(3, false, 4.0f);
    manager.Update();
    // The fade heads for the slot's current volume, not the one it started with. After one update
    // at 4, the next eleven reach 48, and the twelfth would give 52, so it sets 50 and ends the
    // fade.
    manager.SetStreamVolume(3, 50);
    EXPECT_EQ(manager.GetStreamVolume(3), 4) << "the running fade is reported";
    EXPECT_EQ(UpdatesThatChangeVolume(sound), 12);
    EXPECT_EQ(sound->volume, 50);
}

TEST_F(MusicManagerTest, ProcessWideVolumesOutOfRangeAreRefusedAndOthersHandedToTheKitAndTheApplication) {
    int appMusic = -1, appSound = -1;
    MusicSoundBase::SetAppHooks({{}, [&](int v) { appMusic = v; }, [&](int v) { appSound = v; }});
    // "applied" is what every holder has after the call: a refused value leaves the one before.
    struct Case {
        bool music;
        int given;
        int applied;
        bool warns;
    } cases[] = {{true, 40, 40, false},  {true, 101, 40, true},      {true, -1, 40, true},
                 {true, 0, 0, false},    {true, 100, 100, false},    {false, 12, 12, false},
                 {false, 101, 12, true}, {false, INT_MIN, 12, true}, {false, 0, 0, false},
                 {false, 33, 33, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        scope.log.clear();
        if (c.music)
            MusicSoundBase::SetMusicVolume(c.given);
        else
            MusicSoundBase::SetSoundVolume(c.given);
        // The manager's value, the kit's global value and the value last handed to the application
        // must agree after every call, refused ones included.
        EXPECT_EQ(c.music ? MusicSoundBase::GetMusicVolume() : MusicSoundBase::GetSoundVolume(), c.applied);
        EXPECT_EQ(c.music ? KSound::getGlobalMusicVolume() : KSound::getGlobalSoundVolume(), c.applied);
        EXPECT_EQ(c.music ? appMusic : appSound, c.applied);
        std::vector<std::string> warning;
        if (c.warns)
            warning.push_back(c.music ? "WARNING : Invalid music volume."
                                      : "WARNING : Invalid sound volume.");
        EXPECT_EQ(Log(), warning);
    }
    // The last accepted music value was 100, and the sound changes after it must not have touched
    // it.
    EXPECT_EQ(KSound::getGlobalMusicVolume(), 100) << "setting one volume keeps the other";
}

TEST_F(MusicManagerTest, BadAndFreeIdsReportTheirOwnTexts) {
    const std::string invalid = "WARNING : Invalid stream ID.";
    const std::string none = "WARNING : No sound instance for specified stream ID.";
    const std::string bare = "No sound instance for specified stream ID.";
    // freeText is the message for an id in range whose slot is empty; an empty text means the call
    // stays silent. Calls that return something also check their fallback value: 0, false or null.
    struct Case {
        const char* name;
        std::function<void(int)> call;
        std::string freeText;
    } cases[] = {
        {"SetStreamVolume", [&](int id) { manager.SetStreamVolume(id, 5); }, bare},
        {"AdjustStreamVolume", [&](int id) { manager.AdjustStreamVolume(id, 5); }, none},
        {"GetStreamVolume", [&](int id) { EXPECT_EQ(manager.GetStreamVolume(id), 0); }, none},
        {"StopStream", [&](int id) { manager.StopStream(id); }, none},
        {"PauseStream", [&](int id) { manager.PauseStream(id, true); }, none},
        {"IsStreamPlaying", [&](int id) { EXPECT_FALSE(manager.IsStreamPlaying(id)); }, none},
        {"FadeOutStream", [&](int id) { manager.FadeOutStream(id, 1.0f); }, none},
        {"StartStream", [&](int id) { manager.StartStream(id, true, 1.0f); }, bare},
        {"PlayStream", [&](int id) { manager.PlayStream(id); }, bare},
        {"FadeInStream", [&](int id) { manager.FadeInStream(id, 0, 1.0, false); }, bare},
        {"GetStream", [&](int id) { EXPECT_EQ(manager.GetStream(id), nullptr); }, ""},
        {"LoadStreamToId", [&](int id) { EXPECT_FALSE(manager.LoadStreamToId(id, u"missing")); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only 4 is a valid id, and its slot stays empty throughout because no case loads a file
        // the kit knows. The others lie just outside 0 to 255 or at the far negative end.
        for (int id : {256, -1, 4, INT_MIN}) {
            scope.log.clear();
            c.call(id);
            std::vector<std::string> expected;
            if (id != 4)
                expected.push_back(invalid);
            else if (!c.freeText.empty())
                expected.push_back(c.freeText);
            EXPECT_EQ(Log(), expected);
        }
    }
    scope.log.clear();
    // These three ignore ids out of range without a message, unlike the calls in the table.
    for (int id : {256, -1}) {
        manager.ReleaseStream(id);
        manager.ReserveStreamId(id);
        manager.UnreserveStreamId(id);
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(MusicManagerTest, KitCallsOfPlayPauseStopAndRelease) {
    RecordingSound* sound = Load(9, "a");
    scope.kit.calls.clear();
    // A speed of 0 means a plain start without a fade, so no setVolume appears in the recorded
    // calls.
    manager.FadeInStream(9, 0, 0.0, true);
    manager.PauseStream(9, true);
    manager.PauseStream(9, false);
    EXPECT_TRUE(manager.IsStreamPlaying(9));
    manager.StopStream(9);
    EXPECT_FALSE(manager.IsStreamPlaying(9));
    // Has to be read before the release below, which deletes the sound.
    EXPECT_EQ(sound->volumeCalls, 0) << "a start without fade keeps the kit volume";
    manager.ReleaseAllStreams();
    // The second stopStream comes from the release, which stops the stream even if it is already
    // stopped, then frees and deletes it.
    EXPECT_EQ(scope.kit.calls, (std::vector<std::string>{"playStream 0", "pauseStream 1", "pauseStream 0",
                                                         "stopStream", "stopStream", "free", "delete"}));
}

TEST_F(MusicManagerTest, LoadingInTheBackgroundLeavesTheSoundSuspended) {
    // The first hook returning false tells the manager that the application is not active, so
    // loading must not resume the suspended kit.
    Ember::MusicSoundBase::SetAppHooks({[] { return false; }, {}, {}});
    scope.kit.files = {"a"};
    KSound::suspendAll();
    EXPECT_EQ(manager.LoadStream(u"a", false), 255);
    EXPECT_TRUE(KSound::isSuspended());
}

TEST_F(MusicManagerTest, DestroyingTheManagerReleasesEveryStreamEvenReservedOnes) {
    auto& kit = scope.kit;
    {
        MusicManager local;
        kit.files = {"a", "b"};
        // Reserving keeps an id out of the free search but must not shield its stream from
        // release.
        local.ReserveStreamId(0);
        local.LoadStreamToId(0, u"a");
        local.LoadStream(u"b", false);
        // Cleared as the last step of the block, so the counts below come only from the manager's
        // destructor.
        kit.calls.clear();
    }
    // One stop for each of the two loaded streams, although neither was ever played.
    EXPECT_EQ(kit.count("stopStream"), 2u);
    EXPECT_EQ(kit.count("free"), 2u);
    EXPECT_EQ(kit.count("delete"), 3u);
}

} // namespace music_manager_test
