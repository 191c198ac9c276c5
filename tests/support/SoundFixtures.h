#pragma once
// Sound files made by the tests themselves: a sine tone as PCM WAV bytes or as Ogg Vorbis bytes
// (encoded by the content generator's encoder); the kit's mixer driven by hand.
#include "tests/support/TestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct Tone {
    int rate = 22050;
    int channels = 1;
    double seconds = 0.25;
    double frequency = 440.0;
    double amplitude = 0.5;
};

// A WAV file's bytes; bits is 8 or 16 (PCM) or 32 (IEEE float).
std::string MakeWavTone(const Tone& tone, int bits = 16);
// A WAV file's bytes around raw sample data, with any format fields.
std::string MakeWavBytes(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::string& data);
std::string MakeOggTone(const Tone& tone);

double Rms(const std::vector<int16_t>& samples);
// `frames` stereo frames from the kit's mixer, as the audio device would get them.
std::vector<int16_t> MixKit(int frames);

// While it lives the kit uses SDL's dummy audio driver and mixes only when the test asks, its
// sound is resumed and its global volumes are full.
class ManualMixing {
public:
    ManualMixing();
    ~ManualMixing();
};

// While it lives the kit's sound keeps the time of `clock`, not the wall clock's: the audio device
// plays silence and the streaming thread idles, and whenever the clock moves on, the streams are
// decoded ahead and the mixer plays as many frames as that time holds, a slice at a time, as the
// thread and the device would have meanwhile. So a sound or a music track ends at the same moment
// of a game run however busy the machine is, and what the game does when it ends (a random wait
// drawn for the next track) comes at that moment too.
class SoundOnClock {
public:
    explicit SoundOnClock(FakeClock& clock);
    ~SoundOnClock();
    SoundOnClock(const SoundOnClock&) = delete;
    SoundOnClock& operator=(const SoundOnClock&) = delete;

private:
    void Play(uint64_t ms);

    FakeClock& mClock;
    uint64_t mElapsedMs = 0;
    uint64_t mFramesPlayed = 0;
    std::vector<int16_t> mBuffer;
};

} // namespace testsupport
