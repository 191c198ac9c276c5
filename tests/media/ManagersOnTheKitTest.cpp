/*
 * Plays real encoded tones through SoundManager and MusicManager and measures the loudness of the
 * mixed output. Each test writes its files into a temporary directory, loads them by path and
 * compares the RMS level before and after a call: below 1 counts as silence, above 8000 as
 * audible. Mixing happens by hand through MixedRms, so the tests decide when output is produced.
 */
#include "framework/StringUtil.h"
#include "media/MusicManager.h"
#include "media/SoundManager.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace managers_on_the_kit_test {

using Ember::MusicSoundBase;

double MixedRms(int frames) {
    return testsupport::Rms(testsupport::MixKit(frames));
}

class ManagersOnTheKitTest : public ::testing::Test {
protected:
    // The volumes are static and shared by the whole process. Full volume keeps the measured
    // levels well above the audible threshold, and empty hooks keep application callbacks out.
    void SetUp() override {
        MusicSoundBase::SetAppHooks({});
        MusicSoundBase::SetMusicVolume(100);
        MusicSoundBase::SetSoundVolume(100);
    }
    // Puts back the same volumes that the MusicManagerTest fixture restores, so later tests do not
    // inherit 100.
    void TearDown() override {
        MusicSoundBase::SetMusicVolume(70);
        MusicSoundBase::SetSoundVolume(40);
    }

    // As fixture members these outlive the managers, which the tests create as locals.
    testsupport::ManualMixing mixing;
    testsupport::TempDir dir;
};

TEST_F(ManagersOnTheKitTest, SamplesFoundByTheirExtensionPlayAudibly) {
    dir.write("sounds/door.ogg", testsupport::MakeOggTone({}));
    dir.write("sounds/bell.wav", testsupport::MakeWavTone({}));
    Ember::SoundManager sounds;
    EXPECT_TRUE(MusicSoundBase::IsSoundAvailable());
    for (const char* name : {"sounds/door", "sounds/bell"}) {
        SCOPED_TRACE(name);
        // The name is given without an extension; one pass must find the .ogg file and the other
        // the .wav file.
        int id = sounds.LoadSample(Ember::NarrowToWide(dir.path() + "/" + name), 100);
        ASSERT_GE(id, 0);
        // Loading alone must not make a sound. On the second pass this also shows that the first
        // sample has stopped.
        EXPECT_LT(MixedRms(1024), 1.0);
        sounds.PlaySample(id);
        EXPECT_TRUE(sounds.IsSamplePlaying(id));
        EXPECT_GT(MixedRms(2048), 8000.0);
        sounds.StopSample(id);
        EXPECT_LT(MixedRms(1024), 1.0);
    }
}

TEST_F(ManagersOnTheKitTest, MusicFadesInThroughTheMixer) {
    dir.write("music/theme.ogg", testsupport::MakeOggTone({44100, 2, 2.0}));
    Ember::MusicManager music;
    // Unlike LoadSample above, the stream is loaded with its full file name.
    int id = music.LoadStream(Ember::NarrowToWide(dir.path() + "/music/theme.ogg"), false);
    ASSERT_GE(id, 0);
    music.StartStream(id, true, 10.0f);
    EXPECT_LT(MixedRms(1024), 1.0) << "a fade in starts silent";
    // Ten updates at speed 10 bring the fade from 0 to the full music volume of 100.
    for (int i = 0; i < 10; ++i)
        music.Update();
    KSound::runStreamingForTesting();
    EXPECT_GT(MixedRms(1024), 8000.0);
}

} // namespace managers_on_the_kit_test
