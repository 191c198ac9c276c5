#pragma once
// Sound files made by the tests themselves: a sine tone as PCM WAV bytes or as Ogg Vorbis bytes
// (encoded with libvorbisenc, which only the tests link).
#include <cstdint>
#include <string>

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

} // namespace testsupport
