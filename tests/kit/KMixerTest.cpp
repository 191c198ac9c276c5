/*
 * Mixes voices built by hand and checks exact output samples, with no device or sound file behind
 * them. The tests add Voice pointers to a 44100 Hz mixer, change the voices' fields directly and
 * call Mix, whose output is interleaved stereo: the left sample of frame n is at index 2 * n.
 * Playback state lives in the voice, so position and playing carry over from one Mix to the next
 * and the order of calls matters.
 */
#include "kit/KMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace k_mixer_test {

std::shared_ptr<KPcmData> Constant(int channels, int rate, size_t frames, int16_t value) {
    auto pcm = std::make_shared<KPcmData>();
    pcm->channels = channels;
    pcm->rate = rate;
    pcm->samples.assign(frames * size_t(channels), value);
    return pcm;
}

std::vector<int16_t> Mix(KMixer& mixer, int frames) {
    // Prefilled with 7, so a frame expected to be silent passes only if the mixer writes 0 there.
    std::vector<int16_t> out(size_t(frames) * 2, 7);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(KMixer, MonoSourceIsResampledToBothChannels) {
    KMixer mixer(44100);
    KMixer::Voice voice;
    voice.sample = Constant(1, 22050, 100, 1000);
    voice.playing = true;
    mixer.add(&voice);
    std::vector<int16_t> out = Mix(mixer, 150);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], 1000);
    EXPECT_EQ(out[299], 1000);
    EXPECT_TRUE(voice.playing);
    out = Mix(mixer, 100);
    // 100 frames at half the output rate last 200 output frames.
    EXPECT_EQ(out[2 * 49], 1000);
    EXPECT_EQ(out[2 * 50], 0);
    EXPECT_FALSE(voice.playing);
}

TEST(KMixer, SumsVoicesClampsAndScalesByVolumes) {
    KMixer mixer(44100);
    KMixer::Voice a, b, music;
    a.sample = Constant(2, 44100, 1000, 30000);
    b.sample = a.sample;
    music.sample = Constant(1, 44100, 1000, 10000);
    music.music = true;
    a.playing = b.playing = music.playing = true;
    mixer.add(&a);
    mixer.add(&b);
    // 30000 + 30000 is past the int16_t range, so the sum is clamped, not wrapped.
    EXPECT_EQ(Mix(mixer, 1)[0], 32767);

    b.volume = 50;
    mixer.setGlobalVolumes(100, 50);
    // The second global volume scales sounds: a gives 30000 * 0.5, b gives 30000 * 0.5 * 0.5.
    EXPECT_EQ(Mix(mixer, 1)[0], 15000 + 7500);

    a.playing = b.playing = false;
    mixer.add(&music);
    mixer.setGlobalVolumes(25, 0);
    // Music follows the first global volume alone: 10000 * 0.25, untouched by the sound volume of
    // 0.
    EXPECT_EQ(Mix(mixer, 1)[0], 2500);
    mixer.remove(&music);
    EXPECT_EQ(Mix(mixer, 1)[0], 0);
}

TEST(KMixer, PausedVoiceDoesNotAdvanceAndLoopingVoiceWraps) {
    KMixer mixer(44100);
    KMixer::Voice voice;
    voice.sample = Constant(1, 44100, 10, 500);
    voice.playing = true;
    voice.paused = true;
    mixer.add(&voice);
    EXPECT_EQ(Mix(mixer, 50)[0], 0);
    EXPECT_EQ(voice.position, 0.0);
    voice.paused = false;
    voice.loop = true;
    // 35 frames over a 10-frame sample wrap three times and stop at position 5.
    std::vector<int16_t> out = Mix(mixer, 35);
    EXPECT_EQ(out[2 * 34], 500);
    EXPECT_TRUE(voice.playing);
    EXPECT_NEAR(voice.position, 5.0, 1e-9);
}

TEST(KMixer, StreamQueueUnderrunsUntilItHasEnded) {
    KMixer mixer(44100);
    KPcmQueue queue;
    queue.pcm.channels = 1;
    queue.pcm.rate = 44100;
    KMixer::Voice voice;
    voice.queue = &queue;
    voice.playing = true;
    mixer.add(&voice);
    EXPECT_EQ(Mix(mixer, 10)[0], 0);
    EXPECT_TRUE(voice.playing);

    std::vector<int16_t> samples(8, 1200);
    queue.append(samples.data(), samples.size());
    std::vector<int16_t> out = Mix(mixer, 10);
    EXPECT_EQ(out[2 * 7], 1200);
    EXPECT_EQ(out[2 * 8], 0);
    EXPECT_EQ(queue.available(), 0u);
    EXPECT_TRUE(voice.playing);
    queue.ended = true;
    // An empty queue alone means silence; only with ended set does the next mix stop the voice.
    Mix(mixer, 1);
    EXPECT_FALSE(voice.playing);
}

} // namespace k_mixer_test
