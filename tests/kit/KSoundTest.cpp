/*
 * Drives KSound from file or archive to mixed output and judges the result mostly by loudness
 * (RMS), since lossy Ogg data rules out exact samples. In the KSoundTest fixture nothing advances
 * by itself: a test pulls frames with Mix, and streams get more data only when a streaming pass is
 * run, so playing time is counted in output frames. Volumes, suspension, the load probe and the
 * archives are static state shared by the KSound objects, so the order of calls matters and some
 * tests put that state back. The last test leaves the fixture aside and runs the real device and
 * streaming thread.
 */
#include "kit/KSound.h"
#include "kit/KResource.h"
#include "kit/KMiscTools.h"
#include "kit/KSoundDecoder.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace k_sound_test {

using testsupport::MixKit;
using testsupport::Rms;
using testsupport::Tone;

class KSoundTest : public ::testing::Test {
protected:
    // Shortens the calls below; frames are output frames, so 44100 of them are one second where
    // the output runs at 44100 Hz.
    std::vector<int16_t> Mix(int frames) { return MixKit(frames); }

    // Mixes in device-sized blocks with a streaming pass before each, as the device and the
    // streaming thread would; returns the last block.
    std::vector<int16_t> MixStreaming(int frames) {
        // Rounds up to whole blocks: 52920 frames take 52 passes and 53248 mixed frames. The block
        // stays empty if frames is 0.
        std::vector<int16_t> block;
        for (int done = 0; done < frames; done += 1024) {
            KSound::runStreamingForTesting();
            block = Mix(1024);
        }
        return block;
    }

    // Declared before dir, so it is set up first and torn down last. The KSound objects are locals
    // of the test bodies and are gone before either member.
    testsupport::ManualMixing mixing;
    testsupport::TempDir dir;
};

// One tone in one file format. The name serves both as the file written and as the source of the
// test's name; bits counts for WAV only and is 0 in the Ogg cases.
struct ToneCase {
    const char* name;
    bool ogg;
    Tone tone;
    int bits;
};

class KSoundToneTest : public KSoundTest, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(KSoundToneTest, SamplePlaysAudiblyThroughTheDeviceAndEnds) {
    const ToneCase& c = GetParam();
    std::string path = dir.write(c.name, c.ogg ? testsupport::MakeOggTone(c.tone)
                                               : testsupport::MakeWavTone(c.tone, c.bits));
    KSound sound;
    EXPECT_TRUE(KSound::isSoundAvailable());
    ASSERT_TRUE(sound.loadSample(path.c_str())) << sound.lastError();
    EXPECT_LT(Rms(Mix(1024)), 1.0) << "nothing plays before playSample";

    sound.playSample();
    EXPECT_TRUE(sound.isPlaying());
    // Half scale is 16384, and a sine's RMS is that over the square root of 2, about 11585. The
    // bounds leave room for lossy coding and resampling, yet catch a tone at half or double
    // loudness.
    std::vector<int16_t> mixed = Mix(2048);
    // A tone at half scale has an RMS near 0.35 of full scale.
    EXPECT_GT(Rms(mixed), 8000.0);
    EXPECT_LT(Rms(mixed), 14000.0);

    // One more second of output runs past the end of the tone, so the voice must have stopped by
    // itself.
    Mix(KSound::outputRate());
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_LT(Rms(Mix(1024)), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Formats, KSoundToneTest,
                         ::testing::Values(ToneCase{"mono22k.ogg", true, {22050, 1}, 0},
                                           ToneCase{"stereo44k.ogg", true, {44100, 2}, 0},
                                           ToneCase{"mono16.wav", false, {22050, 1}, 16},
                                           ToneCase{"stereo8.wav", false, {44100, 2}, 8},
                                           ToneCase{"float.wav", false, {48000, 1}, 32}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores here, so the
                             // name is cut at the dot: "mono22k.ogg" becomes "mono22kOgg".
                             std::string n = info.param.name;
                             return n.substr(0, n.find('.')) + (info.param.ogg ? "Ogg" : "Wav");
                         });

TEST_F(KSoundTest, CorruptFilesFailTheirLoadCleanly) {
    const std::string ogg = testsupport::MakeOggTone({});
    const std::string wav = testsupport::MakeWavTone({});
    std::string mangledOgg = ogg;
    // Starts past the "OggS" signature, so the data still looks like Ogg and the failure has to
    // come from parsing the headers. XOR with a non-zero value changes each byte it touches.
    for (size_t i = 40; i < 120 && i < mangledOgg.size(); ++i)
        mangledOgg[i] = char(mangledOgg[i] ^ 0x5a);
    // A plausible payload for the WAV cases below, so that what makes them fail is the one odd
    // header field and not a lack of data.
    const std::string pcm(400, '\x10');
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", std::string(300, '\x7f')},
        {"ogg-cut-short", ogg.substr(0, 50)},
        {"ogg-mangled-headers", mangledOgg},
        {"ogg-signature-only", "OggS" + std::string(200, '\0')},
        {"wav-cut-in-header", wav.substr(0, 30)},
        {"wav-no-data", wav.substr(0, 44 - 8)},
        {"wav-empty-data", testsupport::MakeWavBytes(1, 1, 22050, 16, "")},
        {"wav-three-channels", testsupport::MakeWavBytes(1, 3, 22050, 16, pcm)},
        {"wav-adpcm", testsupport::MakeWavBytes(2, 1, 22050, 4, pcm)},
        {"wav-zero-rate", testsupport::MakeWavBytes(1, 1, 0, 16, pcm)},
        {"wav-12-bit", testsupport::MakeWavBytes(1, 1, 22050, 12, pcm)},
    };
    // One object goes through the whole list, so a failed load must also leave nothing behind that
    // a later case could play.
    KSound sound;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.write(c.name, c.bytes);
        EXPECT_FALSE(sound.loadSample(path.c_str()));
        EXPECT_FALSE(sound.lastError().empty());
        EXPECT_FALSE(sound.loadStream(path.c_str()));
        // Playing after a failed load must do nothing, rather than start a voice without data.
        sound.playSample();
        sound.playStream(true);
        EXPECT_FALSE(sound.isPlaying());
        KPcmData pcmOut;
        std::string error;
        // The same bytes go straight to the decoder, which shows that the refusal does not depend
        // on the file's name or on reading it.
        EXPECT_FALSE(kit::DecodeSound(c.bytes, pcmOut, error));
    }
    EXPECT_FALSE(sound.loadSample(dir.file("missing.ogg").c_str()));
}

TEST(KSoundDecoder, WavDataChunkLongerThanTheFileKeepsWhatIsThere) {
    std::string wav = testsupport::MakeWavTone({22050, 1, 0.01}, 16);
    wav.resize(wav.size() - 11); // cut into the data: 5 whole frames and one byte go
    KPcmData pcm;
    std::string error;
    ASSERT_TRUE(kit::DecodeWav(wav, pcm, error)) << error;
    // 0.01 s at 22050 Hz is 220 frames of 2 bytes, 440 bytes in all. Cutting 11 leaves 429, which
    // is 214 whole frames and one odd byte that is dropped, while the chunk header still announces
    // 440.
    EXPECT_EQ(pcm.frames(), 220u - 6u);
    EXPECT_EQ(pcm.rate, 22050);
}

TEST_F(KSoundTest, TwoInstancesOverlapAndAThirdPlayRestartsTheOldest) {
    // The tone is quiet, at 0.2 of full scale, so that even three copies on top of each other
    // would stay below clipping and the loudness ratios below stay linear.
    std::string path = dir.write("quiet.wav", testsupport::MakeWavTone({44100, 1, 0.5, 440, 0.2}));
    KSound sound;
    ASSERT_TRUE(sound.loadSample(path.c_str()));
    sound.playSample();
    double one = Rms(Mix(2048));
    sound.stopSample();

    sound.playSample();
    sound.playSample();
    double two = Rms(Mix(2048));
    // Both instances start on the same frame and so run in phase: their amplitudes add up, and the
    // RMS doubles.
    EXPECT_NEAR(two / one, 2.0, 0.05);

    sound.stopSample();
    sound.playSample();
    sound.playSample();
    sound.playSample();
    // A third voice would bring the ratio to 3. It stays at 2 because the third play takes over an
    // instance that is already in use.
    EXPECT_NEAR(Rms(Mix(2048)) / one, 2.0, 0.05);
}

TEST_F(KSoundTest, VolumesScaleSamplesAndStreamsApart) {
    std::string wav = dir.write("tone.wav", testsupport::MakeWavTone({44100, 1, 1.0}));
    std::string ogg = dir.write("music.ogg", testsupport::MakeOggTone({44100, 1, 1.0}));
    KSound sample, stream;
    ASSERT_TRUE(sample.loadSample(wav.c_str()));
    ASSERT_TRUE(stream.loadStream(ogg.c_str()));

    sample.playSample();
    double full = Rms(Mix(2048));
    sample.setVolume(50);
    // The volume applies to the instance already playing, with no new playSample. The tone is
    // steady, so RMS values from different stretches of it can be compared.
    EXPECT_NEAR(Rms(Mix(2048)) / full, 0.5, 0.03);
    KSound::setGlobalVolumes(100, 50);
    // The sample's own 50 and the global sound volume of 50 multiply: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(Rms(Mix(2048)) / full, 0.25, 0.03);
    sample.stopSample();

    stream.playStream(false);
    double music = Rms(Mix(2048));
    EXPECT_GT(music, 8000.0) << "the sound volume does not touch music";
    KSound::setGlobalVolumes(40, 50);
    EXPECT_NEAR(Rms(Mix(2048)) / music, 0.4, 0.03);
}

TEST_F(KSoundTest, SuspendedSoundIsSilentRefusesLoadsAndResumesWhereItWas) {
    std::string path = dir.write("tone.wav", testsupport::MakeWavTone({44100, 1, 0.1}));
    KSound sound, other;
    ASSERT_TRUE(sound.loadSample(path.c_str()));
    sound.playSample();
    // The tone is 4410 frames long. These 2000 and the 2000 after resuming fit into it, but only
    // if the 44100 mixed while suspended do not move the position.
    Mix(2000);
    KSound::suspendAll();
    EXPECT_TRUE(KSound::isSuspended());
    EXPECT_FALSE(other.loadSample(path.c_str()));
    EXPECT_FALSE(other.loadStream(path.c_str()));
    EXPECT_LT(Rms(Mix(44100)), 1.0);
    EXPECT_TRUE(sound.isPlaying());
    KSound::resumeAll();
    EXPECT_GT(Rms(Mix(2000)), 8000.0);
    // The object that was refused while suspended loads normally now, so the refusal left no
    // lasting state.
    EXPECT_TRUE(other.loadSample(path.c_str()));
}

TEST_F(KSoundTest, PausedSampleHoldsItsPlace) {
    std::string path = dir.write("tone.wav", testsupport::MakeWavTone({44100, 1, 0.1}));
    KSound sound;
    ASSERT_TRUE(sound.loadSample(path.c_str()));
    sound.playSample();
    sound.pauseSample(true);
    // Ten times the tone's length passes while paused. Had the position moved, the sample would
    // have ended and the mix after unpausing would be silent.
    EXPECT_LT(Rms(Mix(44100)), 1.0);
    EXPECT_TRUE(sound.isPlaying());
    sound.pauseSample(false);
    EXPECT_GT(Rms(Mix(2000)), 8000.0);
}

TEST_F(KSoundTest, LoopingSampleKeepsPlaying) {
    std::string path = dir.write("tone.wav", testsupport::MakeWavTone({22050, 1, 0.1}));
    KSound sound;
    ASSERT_TRUE(sound.loadSample(path.c_str(), 100, true));
    sound.playSample();
    // 0.1 s is 4410 output frames, so this covers ten passes of the loop.
    Mix(44100);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_GT(Rms(Mix(2000)), 8000.0);
    // Reaches the instance already playing: it finishes its current pass, at most 4410 frames, and
    // then ends.
    sound.setLoop(false);
    Mix(44100);
    EXPECT_FALSE(sound.isPlaying());
}

TEST_F(KSoundTest, StreamDecodesAheadLoopsByRewindingAndEndsWithoutLoop) {
    std::string path = dir.write("music.ogg", testsupport::MakeOggTone({22050, 2, 0.3}));
    KSound stream;
    ASSERT_TRUE(stream.loadStream(path.c_str())) << stream.lastError();
    EXPECT_FALSE(stream.isPlaying());

    stream.playStream(true);
    EXPECT_GT(Rms(Mix(1024)), 8000.0) << "playStream decodes its first part at once";
    // Four times the stream's length: only the streaming passes keep it fed.
    EXPECT_GT(Rms(MixStreaming(4 * 13230)), 8000.0);
    EXPECT_TRUE(stream.isPlaying());

    stream.playStream(false);
    // 0.3 s is 13230 output frames, so twice that is enough for a whole pass from the start,
    // wherever the looping had got to.
    MixStreaming(2 * 13230);
    EXPECT_FALSE(stream.isPlaying());
    EXPECT_LT(Rms(Mix(1024)), 1.0);

    stream.playStream(true);
    stream.pauseStream(true);
    // Streaming passes go on during the pause, and still nothing may be heard.
    EXPECT_LT(Rms(MixStreaming(4096)), 1.0);
    stream.pauseStream(false);
    EXPECT_GT(Rms(MixStreaming(2048)), 8000.0);
    stream.stopStream();
    // Stopping takes effect at once, with no mix needed in between.
    EXPECT_FALSE(stream.isPlaying());
    EXPECT_LT(Rms(MixStreaming(2048)), 1.0);
}

TEST_F(KSoundTest, WithoutStreamingPassesAStreamUnderrunsButKeepsPlaying) {
    std::string path = dir.write("music.ogg", testsupport::MakeOggTone({44100, 1, 2.0}));
    KSound stream;
    ASSERT_TRUE(stream.loadStream(path.c_str()));
    stream.playStream(false);
    // A full second with no streaming pass uses up what playStream decoded at the start. The 2 s
    // stream has more to come, so running dry must not count as its end.
    Mix(44100);
    EXPECT_LT(Rms(Mix(1024)), 1.0);
    EXPECT_TRUE(stream.isPlaying());
    // One pass is enough to refill the queue, and the same playback goes on without another
    // playStream.
    KSound::runStreamingForTesting();
    EXPECT_GT(Rms(Mix(1024)), 8000.0);
}

// With the sound on an injected clock, a sample and a music stream play for as long as that clock
// says, the clock's own moves and its sleeps alike, and not a moment on the wall clock.
TEST_F(KSoundTest, OnAnInjectedClockSoundsEndWhenItsTimeHasPassed) {
    std::string samplePath = dir.write("tone.wav", testsupport::MakeWavTone({22050, 1, 0.25}));
    std::string streamPath = dir.write("music.ogg", testsupport::MakeOggTone({44100, 1, 1.0}));
    // Declared before onClock, which is given a reference to it, and so destroyed after it.
    testsupport::FakeClock clock;
    testsupport::SoundOnClock onClock(clock);
    KSound sample, stream;
    ASSERT_TRUE(sample.loadSample(samplePath.c_str())) << sample.lastError();
    ASSERT_TRUE(stream.loadStream(streamPath.c_str())) << stream.lastError();

    sample.playSample();
    stream.playStream(false);
    // The sample lasts 250 ms: it still plays at 230 and has ended at 270.
    clock.advance(230);
    EXPECT_TRUE(sample.isPlaying());
    clock.advance(40);
    EXPECT_FALSE(sample.isPlaying());
    // A stream twice as long as what it decodes at its start is fed by the clock's time.
    kit::Sleep(670);
    // 270 + 670 = 940 ms, just short of the stream's 1000; the next 100 ms take it past the end.
    EXPECT_TRUE(stream.isPlaying());
    kit::Sleep(100);
    EXPECT_FALSE(stream.isPlaying());
}

// While a large sample loads, or a stream opens and decodes its start, the mixer is never kept
// waiting: at every point where the load holds read or decoded data it has not yet published,
// another thread mixes (as the audio callback would) without finding the sound lock taken, and
// the music already playing is heard.
TEST_F(KSoundTest, LoadsNeverKeepTheMixerWaiting) {
    std::string music = dir.write("music.wav", testsupport::MakeWavTone({44100, 2, 0.1}));
    std::string large = dir.write("large.wav", testsupport::MakeWavTone({44100, 2, 20.0}));
    std::string stream = dir.write("stream.ogg", testsupport::MakeOggTone({22050, 2, 1.0}));
    KSound playing;
    // Looped, because the probes mix far more than its 4410 frames: four blocks of 1024 at each of
    // five probes are 20480.
    ASSERT_TRUE(playing.loadSample(music.c_str(), 100, true));
    playing.playSample();

    int probes = 0, waits = 0;
    // Above any RMS that 16-bit samples can have, so the first mixed block replaces it.
    double quietest = 1e9;
    KSound::setLoadProbeForTesting([&] {
        ++probes;
        // A separate thread stands in for the callback, because the loading thread may not test a
        // lock that it could be holding itself. The join orders the accesses, so the plain
        // counters need no atomics.
        std::thread callback([&] {
            std::vector<int16_t> block(2 * 1024);
            for (int i = 0; i < 4; ++i) {
                if (!KSound::tryMixForTesting(block.data(), 1024)) {
                    ++waits;
                    continue;
                }
                quietest = std::min(quietest, Rms(block));
            }
        });
        callback.join();
    });
    KSound sample, music2;
    // The results are only stored here and asserted once the probe is removed. A failing ASSERT
    // returns from the test at once and would leave KSound holding a lambda that refers to dead
    // locals.
    const bool loaded = sample.loadSample(large.c_str());
    const bool opened = music2.loadStream(stream.c_str());
    // Taken before playStream, so that probes from loading and the one from the first decode can
    // be told apart.
    const int loadProbes = probes;
    if (opened) music2.playStream(false);
    KSound::setLoadProbeForTesting(nullptr);
    ASSERT_TRUE(loaded) << sample.lastError();
    ASSERT_TRUE(opened) << music2.lastError();

    // The sample's read and decode, the stream's read and open, and the stream's first decode.
    EXPECT_EQ(loadProbes, 4);
    EXPECT_EQ(probes, 5);
    EXPECT_EQ(waits, 0);
    EXPECT_GT(quietest, 8000.0);

    // What was loaded outside the lock is in place: the long sample plays to its end, the
    // stream starts at once.
    playing.stopSample();
    sample.playSample();
    EXPECT_GT(Rms(Mix(1024)), 8000.0);
    Mix(44100 * 19);
    // 837900 + 1024 frames of the sample's 882000 have been mixed; the 1024 and 44100 below take
    // it past the end.
    EXPECT_TRUE(sample.isPlaying());
    EXPECT_GT(Rms(Mix(1024)), 8000.0);
    Mix(44100);
    EXPECT_FALSE(sample.isPlaying());
    // No streaming pass has run, so the stream has run dry but not ended, although its length went
    // by long ago.
    EXPECT_TRUE(music2.isPlaying());
}

TEST_F(KSoundTest, SoundsLoadFromTheArchive) {
    std::string zipPath = dir.file("main.pak");
    std::string ogg = testsupport::MakeOggTone({});
    zipFile zip = zipOpen(zipPath.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    ASSERT_EQ(
        zipOpenNewFileInZip(zip, "sounds/Door.ogg", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6),
        ZIP_OK);
    zipWriteInFileInZip(zip, ogg.data(), unsigned(ogg.size()));
    zipCloseFileInZip(zip);
    zipClose(zip, nullptr);
    // The archive can be opened only after zipClose, which writes the central directory.
    ASSERT_TRUE(KResource::addArchive(zipPath));

    KSound sample, stream;
    EXPECT_TRUE(sample.loadSample("sounds/door.ogg"));
    // The entry is stored as "sounds/Door.ogg"; lookup ignores case and takes a backslash for a
    // slash.
    EXPECT_TRUE(stream.loadStream("SOUNDS\\DOOR.OGG"));
    sample.playSample();
    EXPECT_GT(Rms(Mix(1024)), 8000.0);
    // Archives are registered globally, so this one must not stay behind for later tests once its
    // folder is gone.
    KResource::removeAllArchives();
}

} // namespace k_sound_test

namespace k_sound_test {

// The device callback and the streaming thread run for real here while the main thread changes
// sounds under them; the sanitizer builds watch for races on the shared state.
TEST(KSoundThreads, SoundsChangeSafelyWhileTheDeviceAndStreamingThreadRun) {
    // SDL's dummy driver needs no hardware. The last argument of 0 keeps a driver already chosen
    // in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testsupport::TempDir dir;
    std::string ogg = dir.write("music.ogg", testsupport::MakeOggTone({22050, 2, 0.05}));
    std::string wav = dir.write("tone.wav", testsupport::MakeWavTone({22050, 1, 0.05}));
    KSound::setManualMixingForTesting(false);
    for (int round = 0; round < 20; ++round) {
        // Created anew each round, so destruction also happens while the other threads may be
        // using the sounds. The 0.05 s clips end or wrap often within a round.
        KSound stream, sample;
        ASSERT_TRUE(stream.loadStream(ogg.c_str()));
        ASSERT_TRUE(sample.loadSample(wav.c_str(), 80, round % 2 == 0));
        for (int i = 0; i < 50; ++i) {
            stream.playStream(i % 3 != 0);
            sample.playSample();
            stream.setVolume(i);
            KSound::setGlobalVolumes(i, 100 - i);
            // Suspends at 0, 7, up to 49 and resumes at 3, 10, up to 45, so the steps between run
            // in both states.
            if (i % 7 == 0) KSound::suspendAll();
            if (i % 7 == 3) KSound::resumeAll();
            if (i % 11 == 0) stream.stopStream();
            if (i % 13 == 0) sample.freeSound();
            // The result is ignored on purpose: the reloads at 1 and 14 fall into suspended
            // stretches and are refused, those at 27 and 40 are not.
            if (i % 13 == 1) sample.loadSample(wav.c_str());
            // Called only to read the shared state while the other threads run; either answer is
            // right.
            stream.isPlaying();
        }
        // The inner loop ends suspended, since 49 is a multiple of 7. Without this the next
        // round's loads would be refused and its ASSERTs would fail.
        KSound::resumeAll();
    }
    // The last step left the global volumes at 49 and 51, which would outlive these objects.
    KSound::setGlobalVolumes(100, 100);
}

} // namespace k_sound_test
