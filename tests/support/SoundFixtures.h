#pragma once
// Sound files made by the tests themselves: a sine tone as PCM WAV bytes or as Ogg Vorbis bytes
// (encoded by the content generator's encoder); the kit's mixer driven by hand.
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

} // namespace testsupport
