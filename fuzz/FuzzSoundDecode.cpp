// Feeds arbitrary bytes to the sound decoders (WAV reader, Ogg Vorbis through vorbisfile), whole
// and as a stream read piece by piece with rewinds.
#include "kit/KOggStream.h"
#include "kit/KSoundDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    KPcmData pcm;
    std::string error;
    kit::DecodeWav(bytes, pcm, error);
    kit::DecodeSound(bytes, pcm, error);

    KOggStream stream;
    if (stream.open(bytes, error)) {
        std::vector<int16_t> buffer(size_t(1000) * size_t(stream.channels()));
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < 64 && stream.read(buffer.data(), 1000) > 0; ++i) {
            }
            stream.rewind();
        }
    }
    return 0;
}
