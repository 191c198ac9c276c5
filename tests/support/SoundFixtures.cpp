#include "tests/support/SoundFixtures.h"

#include "kit/KSound.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace testsupport {

namespace {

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
    const long frames = long(tone.seconds * tone.rate);
    std::string data;
    for (long f = 0; f < frames; ++f) {
        double v = ToneValue(tone, f);
        for (int c = 0; c < tone.channels; ++c) {
            if (bits == 8) {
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
    std::string out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, tone.channels, tone.rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 20260);

    ogg_page page;
    auto writePage = [&] {
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page))
        writePage();

    const long frames = long(tone.seconds * tone.rate);
    long done = 0;
    bool finished = false;
    while (!finished) {
        long n = std::min(1024L, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < tone.channels; ++c)
                    buffer[c][i] = float(ToneValue(tone, done + i));
            vorbis_analysis_wrote(&dsp, int(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage();
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        if (n <= 0 && !finished) {
            while (ogg_stream_flush(&stream, &page))
                writePage();
            finished = true;
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

double Rms(const std::vector<int16_t>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (int16_t s : samples)
        sum += double(s) * s;
    return std::sqrt(sum / double(samples.size()));
}

std::vector<int16_t> MixKit(int frames) {
    std::vector<int16_t> out(size_t(frames) * 2, 1);
    KSound::mixForTesting(out.data(), frames);
    return out;
}

ManualMixing::ManualMixing() {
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

} // namespace testsupport
