/*
 * Makes test tones and drives the kit's mixer without an audio device's timing. The WAV and Ogg
 * makers sample the same sine function, so one Tone describes the same sound in either format; the
 * WAV header is put together by hand, the Ogg file by the content generator. ManualMixing and
 * SoundOnClock both switch the one manual-mixing setting of KSound, and the end of either switches
 * it off.
 */
#include "tests/support/SoundFixtures.h"

#include "kit/KSound.h"
#include "tools/content/SoundMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace testsupport {

namespace {

// Low byte first, as WAV files need: 0x1234 is stored as 34 12.
void Put16(std::string& s, uint16_t v) {
    s += char(v & 0xff);
    s += char(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, uint16_t(v & 0xffff));
    Put16(s, uint16_t(v >> 16));
}

double ToneValue(const Tone& tone, long frame) {
    return tone.amplitude * std::sin(2.0 * M_PI * tone.frequency * double(frame) / double(tone.rate));
}

} // namespace

std::string MakeWavBytes(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::string& data) {
    std::string s = "RIFF";
    // This size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data chunk's header make 36, plus the samples.
    Put32(s, uint32_t(36 + data.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, formatTag);
    Put16(s, channels);
    Put32(s, rate);
    Put32(s, rate * channels * (bits / 8));
    Put16(s, uint16_t(channels * (bits / 8)));
    Put16(s, bits);
    s += "data";
    Put32(s, uint32_t(data.size()));
    return s + data;
}

std::string MakeWavTone(const Tone& tone, int bits) {
    // The fraction is dropped: 0.25 s at 22050 Hz is 5512 frames.
    const long frames = long(tone.seconds * tone.rate);
    std::string data;
    for (long f = 0; f < frames; ++f) {
        double v = ToneValue(tone, f);
        for (int c = 0; c < tone.channels; ++c) {
            if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so an amplitude of 1 spans 1
                // to 255.
                data += char(uint8_t(128 + std::lround(v * 127)));
            } else if (bits == 16) {
                Put16(data, uint16_t(int16_t(std::lround(v * 32767))));
            } else {
                float x = float(v);
                uint32_t raw;
                std::memcpy(&raw, &x, 4);
                Put32(data, raw);
            }
        }
    }
    return MakeWavBytes(bits == 32 ? 3 : 1, uint16_t(tone.channels), uint32_t(tone.rate), uint16_t(bits),
                        data);
}

std::string MakeOggTone(const Tone& tone) {
    contentgen::SoundBuffer sound;
    sound.rate = tone.rate;
    sound.channels = tone.channels;
    const long frames = long(tone.seconds * tone.rate);
    for (long f = 0; f < frames; ++f)
        for (int c = 0; c < tone.channels; ++c)
            sound.samples.push_back(float(ToneValue(tone, f)));
    return contentgen::EncodeOggVorbis(sound, 0.4f);
}

double Rms(const std::vector<int16_t>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (int16_t s : samples)
        sum += double(s) * s;
    return std::sqrt(sum / double(samples.size()));
}

std::vector<int16_t> MixKit(int frames) {
    // Filled with 1, not 0, so samples the mixer leaves untouched can be told from silence.
    std::vector<int16_t> out(size_t(frames) * 2, 1);
    KSound::mixForTesting(out.data(), frames);
    return out;
}

ManualMixing::ManualMixing() {
    // The last argument keeps a driver that is already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    KSound::setManualMixingForTesting(true);
    KSound::resumeAll();
    KSound::setGlobalVolumes(100, 100);
}

ManualMixing::~ManualMixing() {
    KSound::setManualMixingForTesting(false);
    KSound::resumeAll();
    KSound::setGlobalVolumes(100, 100);
}

namespace {

// The streaming thread wakes this often; the clock's time is played in slices no longer.
constexpr uint64_t kSliceMs = 20;

} // namespace

SoundOnClock::SoundOnClock(FakeClock& clock) : mClock(clock) {
    KSound::setManualMixingForTesting(true);
    mClock.setFollower([this](uint64_t ms) { Play(ms); });
}

SoundOnClock::~SoundOnClock() {
    // The follower holds this object's address, so it has to go before the object does.
    mClock.setFollower({});
    KSound::setManualMixingForTesting(false);
}

void SoundOnClock::Play(uint64_t ms) {
    const uint64_t rate = static_cast<uint64_t>(KSound::outputRate());
    const uint64_t until = mElapsedMs + ms;
    while (mElapsedMs < until) {
        mElapsedMs = std::min(until, mElapsedMs + kSliceMs);
        // Counted from the start rather than per slice, so rounding never adds up: at 44100 Hz, a
        // thousand steps of 1 ms play 44100 frames, where 44 for each step would give 44000.
        const uint64_t due = mElapsedMs * rate / 1000;
        const int frames = static_cast<int>(due - mFramesPlayed);
        mFramesPlayed = due;
        mBuffer.resize(static_cast<size_t>(frames) * 2);
        // Streams are decoded first, so that the mixer finds their data for this slice.
        KSound::runStreamingForTesting();
        KSound::mixForTesting(mBuffer.data(), frames);
    }
}

} // namespace testsupport
