/*
 * Decodes a whole sound file held in memory into 16-bit samples. DecodeSound chooses the decoder
 * by the first four bytes: the WAV path walks the RIFF chunks and converts sample by sample, the
 * Ogg path reads blocks from a KOggStream until none come. A failure gives its reason in error and
 * leaves out untouched, because both decoders write it only after their checks have passed.
 */
#include "kit/KSoundDecoder.h"

#include "kit/KOggStream.h"

#include <cstring>

namespace {

// Built byte by byte, so neither the alignment of p nor the byte order of the machine matters.
uint32_t Le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

enum class WavFormat { Int, Float };

int16_t ConvertSample(const unsigned char* p, int bits, WavFormat format) {
    if (format == WavFormat::Float) {
        uint32_t raw = Le32(p);
        float f;
        std::memcpy(&f, &raw, sizeof f);
        // Only NaN differs from itself. It becomes silence, since converting it to an integer is
        // undefined.
        if (!(f == f)) return 0;
        if (f > 1.0f) f = 1.0f;
        if (f < -1.0f) f = -1.0f;
        // After the clamp, 1.0 gives 32767 and -1.0 gives -32767, so the cast cannot overflow.
        return static_cast<int16_t>(f * 32767.0f);
    }
    switch (bits) {
    case 8:
        // 8-bit WAV samples are unsigned with silence at 128: 0 gives -32768, 128 gives 0 and 255
        // gives 32512.
        return static_cast<int16_t>((int(p[0]) - 128) << 8);
    case 16:
        return static_cast<int16_t>(Le16(p));
    case 24:
        // The two highest of the three bytes are kept and the lowest is dropped; the 32-bit case
        // below drops its two lowest.
        return static_cast<int16_t>(p[1] | p[2] << 8);
    default:
        return static_cast<int16_t>(p[2] | p[3] << 8);
    }
}

} // namespace

namespace kit {

bool DecodeWav(std::string_view bytes, KPcmData& out, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    // The size is tested first, so the comparisons never read past a short input.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    WavFormat format = WavFormat::Int;
    int channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t blockAlign = 0;
    size_t pos = 12;
    // A full 8-byte chunk header must remain, which also keeps the subtraction for avail from
    // wrapping below zero.
    while (pos + 8 <= size) {
        const unsigned char* chunk = data + pos;
        const size_t chunkSize = Le32(chunk + 4);
        const size_t body = pos + 8;
        const size_t avail = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > avail) {
                error = "truncated format chunk";
                return false;
            }
            const unsigned char* f = data + body;
            uint16_t tag = Le16(f);
            channels = Le16(f + 2);
            rate = Le32(f + 4);
            blockAlign = Le16(f + 12);
            bits = Le16(f + 14);
            if (tag == 0xFFFE) {
                // WAVE_FORMAT_EXTENSIBLE: the real tag opens the sub-format GUID.
                if (chunkSize < 40) {
                    error = "truncated extensible format chunk";
                    return false;
                }
                // The GUID takes 16 bytes from offset 24, hence the minimum of 40 above.
                tag = Le16(f + 24);
            }
            if (tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
                format = WavFormat::Int;
            } else if (tag == 3 && bits == 32) {
                format = WavFormat::Float;
            } else {
                error = "unsupported sample format";
                return false;
            }
            // Stereo 16-bit must have a block of 4 bytes, for example. The test also ensures that
            // blockAlign is not zero when the data chunk divides by it, and that samples lie
            // packed as the conversion loop reads them.
            if (channels < 1 || channels > 2 || rate < 1 || rate > 384000 ||
                blockAlign != size_t(channels) * size_t(bits / 8)) {
                error = "unsupported channel count, rate or block size";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data before the format chunk";
                return false;
            }
            // Writers that stream to disk sometimes leave the size too large: take what is there.
            const size_t usable = chunkSize < avail ? chunkSize : avail;
            // Rounding down drops a cut last frame: 1003 usable bytes in blocks of 4 give 250
            // frames.
            const size_t frames = usable / blockAlign;
            if (frames == 0) {
                error = "no sample data";
                return false;
            }
            out.channels = channels;
            out.rate = static_cast<int>(rate);
            out.samples.resize(frames * size_t(channels));
            const size_t sampleBytes = size_t(bits / 8);
            const unsigned char* src = data + body;
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = ConvertSample(src + i * sampleBytes, bits, format);
            return true;
        }
        if (chunkSize > avail) break;
        // RIFF pads chunks to an even length: a 5-byte chunk at 12 has its body at 20, and the
        // next chunk starts at 26.
        pos = body + chunkSize + (chunkSize & 1);
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

bool DecodeOgg(std::string bytes, KPcmData& out, std::string& error) {
    KOggStream stream;
    if (!stream.open(std::move(bytes), error)) return false;
    KPcmData pcm;
    pcm.channels = stream.channels();
    pcm.rate = stream.rate();
    constexpr long chunkFrames = 4096;
    for (;;) {
        size_t at = pcm.samples.size();
        // The buffer grows by a full block, is decoded into in place and is then cut back to the n
        // frames that came.
        pcm.samples.resize(at + size_t(chunkFrames) * size_t(pcm.channels));
        long n = stream.read(pcm.samples.data() + at, chunkFrames);
        // Must come before the resize below, where a negative n would turn into a huge size.
        if (n < 0) {
            error = "corrupt Vorbis data";
            return false;
        }
        pcm.samples.resize(at + size_t(n) * size_t(pcm.channels));
        if (n == 0) break;
    }
    if (pcm.samples.empty()) {
        error = "no sample data";
        return false;
    }
    out = std::move(pcm);
    return true;
}

bool DecodeSound(std::string bytes, KPcmData& out, std::string& error) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return DecodeOgg(std::move(bytes), out, error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(bytes, out, error);
    error = "unknown sound format";
    return false;
}

} // namespace kit
