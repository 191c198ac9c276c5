#pragma once
// Decoding of whole sound files into 16-bit PCM: PCM and float WAV through our own reader, Ogg
// Vorbis through libvorbisfile. Bad bytes are rejected with a reason, never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Interleaved signed 16-bit frames of one or two channels.
struct KPcmData {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

namespace kit {

// The reader keeps to what game data holds: mono or stereo, 8/16/24/32-bit integer or 32-bit
// float samples, at 1 Hz to 384 kHz.
bool DecodeWav(std::string_view bytes, KPcmData& out, std::string& error);
bool DecodeOgg(std::string bytes, KPcmData& out, std::string& error);
// Chooses the decoder by the file's signature ("RIFF" or "OggS").
bool DecodeSound(std::string bytes, KPcmData& out, std::string& error);

} // namespace kit
