/*
 * Synthesizes sound effects and loopable tunes from sine waves and noise, then turns a finished
 * buffer into WAV or Ogg Vorbis bytes. Builders fill a SoundBuffer by adding layers with no regard
 * for overload, and each ends with Normalize, which sets the final loudness, so the level
 * constants inside a sound matter only relative to one another. The two tunes are note tables
 * handed to Tune, while looping noises go through SoftNoise and MakeSeamless before being
 * normalized. Noise generators start from fixed seeds, so repeated calls draw the same sequence.
 */
#include "tools/content/SoundMaker.h"

#include "tools/content/Canvas.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace contentgen {

namespace {

// Appends the low `bytes` bytes of v, lowest first, whatever the host's byte order: 0x1234 with 2
// bytes gives 34 then 12. Higher bits are dropped.
void PutLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 255);
}

// A small deterministic noise source (xorshift), so no run depends on a library's generator.
struct Noise {
    // Must never be zero: xorshift maps zero to zero, and next() would then return -1 forever. Any
    // other seed never reaches zero.
    uint32_t state = 0x9E3779B9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto -1..1: half of the range, 2147483648, gives 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Equal temperament: 12 steps double the frequency, so 69 is 440 Hz, 57 is 220 Hz and 81 is 880
// Hz.
double NoteFrequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A plucked string: a few harmonics, each fading faster than the one below it.
void AddPluck(std::vector<float>& out, int rate, double start, double seconds, int midi, double volume) {
    // Adds to what is already in `out`, so layers can overlap. The buffer must have its final,
    // nonzero length beforehand, since positions are taken modulo its size.
    size_t first = static_cast<size_t>(start * rate);
    size_t count = static_cast<size_t>(seconds * rate);
    double f = NoteFrequency(midi);
    static const double harmonics[] = {1.0, 0.45, 0.22, 0.12, 0.05};
    for (size_t i = 0; i < count; ++i) {
        size_t at = (first + i) % out.size(); // a tail past the end wraps to the start: seamless loop
        double t = static_cast<double>(i) / rate;
        // A 4 ms ramp from silence, so that a note doesn't begin with an audible click.
        double attack = std::min(1.0, t / 0.004);
        double v = 0;
        for (int h = 0; h < 5; ++h)
            v += harmonics[h] * std::sin(2 * kPi * f * (h + 1) * t) * std::exp(-t * (2.2 + h * 1.6));
        out[at] += static_cast<float>(volume * attack * v);
    }
}

// A soft sustained pad chord under the melody.
void AddPad(std::vector<float>& out, int rate, double start, double seconds, const std::vector<int>& notes,
            double volume) {
    size_t first = static_cast<size_t>(start * rate);
    size_t count = static_cast<size_t>(seconds * rate);
    for (size_t i = 0; i < count; ++i) {
        size_t at = (first + i) % out.size();
        double t = static_cast<double>(i) / rate;
        // Fades in and out over 0.6 s each. With a tail of 0.6 s, one bar's fade-out lies exactly
        // over the next bar's fade-in and the two gains add up to 1.
        double env = std::min(1.0, t / 0.6) * std::min(1.0, (seconds - t) / 0.6);
        double v = 0;
        for (int n : notes) {
            double f = NoteFrequency(n);
            // The second partial sits just off the octave, so it drifts slowly against the
            // fundamental instead of repeating one fixed waveform.
            v += std::sin(2 * kPi * f * t) + 0.3 * std::sin(2 * kPi * f * 2.001 * t);
        }
        // Dividing by the number of notes keeps a chord's level independent of its size; `notes`
        // must not be empty.
        out[at] += static_cast<float>(volume * env * v / notes.size());
    }
}

// Scales the loudest sample to exactly `peak` in magnitude, raising quiet sounds as well as
// lowering loud ones.
void Normalize(std::vector<float>& samples, float peak) {
    float top = 0;
    for (float s : samples)
        top = std::max(top, std::fabs(s));
    // Silence is left as it is, which also avoids dividing by zero.
    if (top > 0)
        for (float& s : samples)
            s = s / top * peak;
}

// How a tune is played: a pad under every bar, plucked bass notes, a plucked melody.
struct TuneStyle {
    // The tunes fill this struct by position, so reordering or inserting fields changes their
    // meaning there without a compile error in many cases.
    double padVolume;
    double padTail; // seconds a bar's pad rings into the next
    int bassPerBar; // 1, 2 or 4
    double bassSeconds;
    double bassVolume;
    bool bassWalksChord; // else every bass note is the chord's root
    double melodySeconds;
    double melodyVolume;
    float peak;
};

// Four beats a bar, one chord a bar, one melody note a beat; a tail past the end wraps to the
// start, so the tune loops without a seam.
SoundBuffer Tune(double beat, const std::vector<std::vector<int>>& chords, const std::vector<int>& melody,
                 const TuneStyle& style) {
    SoundBuffer s;
    const int bars = static_cast<int>(chords.size());
    // The full loop length is fixed before any note is added, because wrapping depends on it. Ten
    // bars at 0.5 s a beat give 10 * 4 * 0.5 = 20 seconds.
    s.samples.assign(static_cast<size_t>(bars * 4 * beat * s.rate), 0.0f);
    for (int bar = 0; bar < bars; ++bar) {
        AddPad(s.samples, s.rate, bar * 4 * beat, 4 * beat + style.padTail, chords[bar], style.padVolume);
        // Bass notes are spread evenly by whole beats: 2 per bar fall on beats 0 and 2, 4 per bar
        // on every beat. A walking bass cycles through chord entries 0, 1, 2, 0, so such chords
        // need at least three notes; otherwise entry 0 serves as the root. Either way it sounds an
        // octave below the written note.
        for (int k = 0; k < style.bassPerBar; ++k)
            AddPluck(s.samples, s.rate, (bar * 4 + k * (4 / style.bassPerBar)) * beat, style.bassSeconds,
                     chords[bar][style.bassWalksChord ? k % 3 : 0] - 12, style.bassVolume);
    }
    // The index is the beat number, so a rest must keep its place as 0. Melody notes beyond the
    // last bar would wrap onto the start.
    for (int i = 0; i < static_cast<int>(melody.size()); ++i)
        if (melody[i])
            AddPluck(s.samples, s.rate, i * beat, style.melodySeconds, melody[i], style.melodyVolume);
    Normalize(s.samples, style.peak);
    return s;
}

} // namespace

std::string EncodeWav(const SoundBuffer& sound) {
    // Counts every channel's values, two bytes each. The format's size fields are 32 bits wide, so
    // the data has to stay under 4 GiB.
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own tag and size field: the header is 44 bytes, minus those 8,
    // plus the samples.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, static_cast<uint32_t>(sound.channels), 2);
    PutLe(out, static_cast<uint32_t>(sound.rate), 4);
    // Bytes per second, followed by bytes per frame; both must agree with the 16-bit samples
    // written below.
    PutLe(out, static_cast<uint32_t>(sound.rate * sound.channels * 2), 4);
    PutLe(out, static_cast<uint32_t>(sound.channels * 2), 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (float s : sound.samples) {
        // Clamping first keeps an overloaded sample from wrapping to the opposite sign. Full scale
        // is symmetric: 1 becomes 32767 and -1 becomes -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLe(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFF, 2);
    }
    return out;
}

// Returns an empty string when there are no channels or the encoder rejects the settings. Samples
// are read interleaved, and a trailing partial frame is ignored.
std::string EncodeOggVorbis(const SoundBuffer& sound, float quality, const std::string& title) {
    std::string out;
    // Also protects the division by the channel count further down.
    if (sound.channels < 1) return out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, sound.channels, sound.rate, quality) != 0) {
        // The info struct needs clearing even when setup fails; nothing else has been initialized
        // yet.
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    if (!title.empty()) vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4B414C44); // fixed serial number: same bytes on every run
    ogg_page page;
    ogg_packet packet;
    auto appendPage = [&out](const ogg_page& p) {
        out.append(reinterpret_cast<const char*>(p.header), static_cast<size_t>(p.header_len));
        out.append(reinterpret_cast<const char*>(p.body), static_cast<size_t>(p.body_len));
    };

    // A decoder needs these three packets, in this order, before any audio.
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing forces the headers out now, so the first audio packet starts on a fresh page, as
    // Ogg Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(page);

    constexpr size_t kChunk = 4096;
    const size_t frames = sound.samples.size() / static_cast<size_t>(sound.channels);
    size_t pos = 0;
    bool done = false;
    // Feeds the encoder in chunks, then makes one last pass with n == 0. For 10000 frames n runs
    // 4096, 4096, 1808, 0. An empty sound goes straight to the last pass.
    while (!done) {
        size_t n = std::min(kChunk, frames - pos);
        if (n == 0) {
            // Writing zero frames tells the encoder the input has ended, so it releases its
            // remaining blocks and marks the last packet as the end of the stream.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            // Splits interleaved samples into the encoder's one array per channel: in stereo,
            // frame 5 reads indexes 10 and 11.
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < sound.channels; ++c)
                    buffer[c][i] = sound.samples[(pos + i) * static_cast<size_t>(sound.channels) + c];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            pos += n;
        }
        // Drain every ready block before submitting more. One chunk may yield none or several,
        // since the encoder holds samples back for overlapping windows.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is requested here because packets come from the bitrate manager in the
            // calls that follow.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(page);
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
        // Ends the loop even if no end-of-stream page came out; the flush below writes whatever is
        // still queued.
        if (n == 0) done = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(page);

    // Teardown runs from dependents to what they rely on: the block uses the dsp state, which
    // points to the info, so the info goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

SoundBuffer MakeClickSound() {
    SoundBuffer s;
    const size_t n = static_cast<size_t>(0.07 * s.rate);
    Noise noise;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / s.rate;
        // Two decaying tones form the body, while the noise dies off far sooner and is heard only
        // at the onset.
        double body = std::sin(2 * kPi * 1400 * t) * std::exp(-t * 90) +
                      0.6 * std::sin(2 * kPi * 2300 * t) * std::exp(-t * 140);
        double tick = noise.next() * std::exp(-t * 400);
        s.samples.push_back(static_cast<float>(0.55 * body + 0.35 * tick));
    }
    Normalize(s.samples, 0.7f);
    return s;
}

SoundBuffer MakeHoverSound() {
    SoundBuffer s;
    const size_t n = static_cast<size_t>(0.09 * s.rate);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / s.rate;
        double f = 1800 + 900 * t / 0.09; // a short upward glide
        double env = std::min(1.0, t / 0.005) * std::exp(-t * 45);
        s.samples.push_back(
            static_cast<float>(env * (std::sin(2 * kPi * f * t) + 0.25 * std::sin(4 * kPi * f * t))));
    }
    Normalize(s.samples, 0.35f);
    return s;
}

SoundBuffer MakeMenuMusic() {
    // Am, F, C, G, Am, Dm, E, Am, F, E (root notes two octaves down); 120 beats a minute, 20 seconds.
    // The melody is one note a beat (0 for a rest), in A minor with a raised seventh over E.
    return Tune(0.5,
                {{57, 60, 64},
                 {53, 57, 60},
                 {48, 52, 55},
                 {55, 59, 62},
                 {57, 60, 64},
                 {50, 53, 57},
                 {52, 56, 59},
                 {57, 60, 64},
                 {53, 57, 60},
                 {52, 56, 59}},
                {76, 72, 69, 72, 77, 76, 72, 69, 72, 76, 79, 76, 74, 71, 67, 71, 76, 72, 69, 72,
                 74, 77, 81, 77, 80, 76, 71, 68, 69, 0,  72, 76, 77, 72, 69, 72, 76, 71, 68, 0},
                {0.18, 0.6, 2, 2.5, 0.35, false, 1.8, 0.5, 0.8f});
}

namespace {

// Lays the last `fade` seconds over the first ones and cuts them off, so the end runs into the
// start when the sound loops.
void MakeSeamless(SoundBuffer& s, double fade) {
    // Works on individual values rather than frames, so it expects one channel.
    size_t n = static_cast<size_t>(fade * s.rate);
    // Head and tail must not overlap, so a sound no longer than two fades is left unchanged.
    if (n == 0 || s.samples.size() <= 2 * n) return;
    size_t keep = s.samples.size() - n;
    for (size_t i = 0; i < n; ++i) {
        // At i = 0 the output is purely the old sample at `keep`, the direct successor of the new
        // last sample, so the jump back to the start is continuous. The weight then shifts
        // linearly to the original opening. A 5 s sound with a 1 s fade ends up 4 s long.
        float t = static_cast<float>(i) / static_cast<float>(n);
        s.samples[i] = s.samples[i] * t + s.samples[keep + i] * (1 - t);
    }
    s.samples.resize(keep);
}

// Noise through a one-pole low pass whose strength follows `cutoff` (0..1, higher is brighter).
std::vector<float> SoftNoise(size_t count, uint32_t seed, const std::function<double(double)>& cutoff,
                             int rate) {
    // The seed must be nonzero. `cutoff` receives the time in seconds and is called once per
    // sample.
    Noise noise;
    noise.state = seed;
    std::vector<float> out(count);
    double y = 0;
    for (size_t i = 0; i < count; ++i) {
        double a = cutoff(static_cast<double>(i) / rate);
        // Moves y the fraction a of the way to the new noise value: 1 passes the noise unchanged,
        // while 0.05 averages over many samples and is much quieter, which is why callers
        // normalize afterwards.
        y += a * (noise.next() - y);
        out[i] = static_cast<float>(y);
    }
    return out;
}

} // namespace

SoundBuffer MakeStrollMusic() {
    // D, G, A, D, Bm, G, Em, A, G, A; 150 beats a minute, 16 seconds, the bass walking the chord.
    return Tune(0.4,
                {{50, 54, 57},
                 {55, 59, 62},
                 {57, 61, 64},
                 {50, 54, 57},
                 {59, 62, 66},
                 {55, 59, 62},
                 {52, 55, 59},
                 {57, 61, 64},
                 {55, 59, 62},
                 {57, 61, 64}},
                {74, 78, 81, 78, 79, 83, 79, 74, 76, 81, 85, 81, 78, 74, 78, 81, 83, 78, 74, 78,
                 79, 74, 79, 83, 76, 79, 83, 79, 76, 0,  73, 76, 79, 83, 79, 74, 76, 73, 69, 0},
                {0.12, 0.5, 4, 1.2, 0.22, true, 1.4, 0.45, 0.75f});
}

SoundBuffer MakeNotes(const std::vector<int>& notes, double noteSeconds, bool buzz) {
    SoundBuffer s;
    // Time left for the last note to fade. Three notes of 0.1 s without buzz last 0.3 + 0.25 =
    // 0.55 s; an empty list gives just a silent tail.
    const double tail = buzz ? 0.12 : 0.25;
    s.samples.assign(static_cast<size_t>((notes.size() * noteSeconds + tail) * s.rate), 0.0f);
    for (size_t n = 0; n < notes.size(); ++n) {
        size_t first = static_cast<size_t>(n * noteSeconds * s.rate);
        double f = NoteFrequency(notes[n]);
        // Each note rings on to the end of the buffer, under the notes that follow, so none is cut
        // off at noteSeconds.
        for (size_t i = first; i < s.samples.size(); ++i) {
            double t = static_cast<double>(i - first) / s.rate;
            double env = std::min(1.0, t / 0.003) * std::exp(-t * (buzz ? 14 : 18));
            // Buzz is a square wave with an added octave; the other voice is a sine with a quiet
            // third harmonic.
            double v =
                buzz ? (std::sin(2 * kPi * f * t) > 0 ? 0.6 : -0.6) + 0.4 * std::sin(2 * kPi * 2 * f * t)
                     : std::sin(2 * kPi * f * t) + 0.3 * std::sin(2 * kPi * 3 * f * t);
            s.samples[i] += static_cast<float>(env * v);
        }
    }
    Normalize(s.samples, buzz ? 0.45f : 0.55f);
    return s;
}

SoundBuffer MakeSwish() {
    SoundBuffer s;
    const double seconds = 0.25;
    // The filter opens from 0.1 to 0.6 over the sound, so it brightens as it moves.
    s.samples = SoftNoise(
        static_cast<size_t>(seconds * s.rate), 0x1234567u, [](double t) { return 0.1 + 0.5 * t / 0.25; },
        s.rate);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        double t = static_cast<double>(i) / s.rate;
        // A half sine over the whole length, starting at zero and returning to it, so neither end
        // clicks.
        s.samples[i] *= static_cast<float>(std::sin(kPi * t / seconds));
    }
    Normalize(s.samples, 0.4f);
    return s;
}

SoundBuffer MakeWhetting() {
    SoundBuffer s;
    const double stroke = 0.34, gap = 0.12;
    const int strokes = 3;
    const double seconds = strokes * (stroke + gap);
    // A bright noise is the grit on steel; the blade rings on two high partials while it moves.
    s.samples = SoftNoise(
        static_cast<size_t>(seconds * s.rate), 0x5EA1EDu, [](double) { return 0.55; }, s.rate);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / s.rate;
        // Position within the current stroke-and-gap cycle of 0.46 s: at t = 0.5, u is 0.04, early
        // in the second stroke. From 0.34 on, the envelope is zero and the gap is silent.
        const double u = std::fmod(t, stroke + gap);
        const double envelope = u < stroke ? std::sin(kPi * u / stroke) : 0.0;
        const double ring = 0.18 * std::sin(2 * kPi * 3150 * t) + 0.1 * std::sin(2 * kPi * 4730 * t);
        // The ring is multiplied by the envelope twice, so it swells later and fades earlier than
        // the noise.
        s.samples[i] = static_cast<float>(envelope * (s.samples[i] + ring * envelope));
    }
    Normalize(s.samples, 0.45f);
    return s;
}

SoundBuffer MakeWindLoop() {
    SoundBuffer s;
    const double seconds = 5.0;
    // The filter strength swings between 0.005 and 0.025 every 2 s, while the gain below swings
    // between 0.4 and 1 every 4 s. Both periods fit the 4 s left after the crossfade, so the
    // overlaid parts are at the same point of their swings; keep that relation when changing any
    // of these lengths.
    s.samples = SoftNoise(
        static_cast<size_t>(seconds * s.rate), 0xC0FFEEu,
        [](double t) { return 0.015 + 0.01 * std::sin(2 * kPi * t / 2.0); }, s.rate);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        double t = static_cast<double>(i) / s.rate;
        s.samples[i] *= static_cast<float>(0.7 + 0.3 * std::sin(2 * kPi * t / 4.0));
    }
    MakeSeamless(s, 1.0);
    Normalize(s.samples, 0.5f);
    return s;
}

SoundBuffer MakeFireLoop() {
    SoundBuffer s;
    const double seconds = 5.0;
    s.samples = SoftNoise(
        static_cast<size_t>(seconds * s.rate), 0xF1E2u, [](double) { return 0.05; }, s.rate);
    Noise pops;
    pops.state = 0xBADC0DEu;
    // next() + 1 lies in 0..2, so pops start 0.05 to 0.25 s apart. The same generator supplies the
    // spacing and the crackle, so changing the pop length also moves every later pop.
    for (size_t i = 0; i < s.samples.size();
         i += static_cast<size_t>(s.rate * (0.05 + 0.1 * (pops.next() + 1)))) {
        // A pop is measured in samples, not seconds: at most 200, falling by a factor of e every
        // 30.
        for (size_t k = 0; k < 200 && i + k < s.samples.size(); ++k)
            s.samples[i + k] +=
                static_cast<float>(0.8 * pops.next() * std::exp(-static_cast<double>(k) / 30));
    }
    MakeSeamless(s, 0.8);
    Normalize(s.samples, 0.45f);
    return s;
}

SoundBuffer MakeBirdCall() {
    SoundBuffer s;
    s.samples.assign(static_cast<size_t>(0.6 * s.rate), 0.0f);
    for (int chirp = 0; chirp < 3; ++chirp) {
        // Chirps start at 0.05, 0.22 and 0.39 s and last 0.11 s, so they don't overlap and the
        // last ends within the 0.6 s buffer.
        size_t first = static_cast<size_t>((0.05 + chirp * 0.17) * s.rate);
        double phase = 0;
        for (size_t i = 0; i < static_cast<size_t>(0.11 * s.rate) && first + i < s.samples.size(); ++i) {
            double t = static_cast<double>(i) / s.rate;
            double f = 2600 + 1400 * std::sin(kPi * t / 0.11);
            // Summing the phase step by step makes the pitch follow f exactly as it rises from
            // 2600 to 4000 Hz and falls back, without jumps in the wave.
            phase += 2 * kPi * f / s.rate;
            s.samples[first + i] += static_cast<float>(std::sin(kPi * t / 0.11) * std::sin(phase));
        }
    }
    Normalize(s.samples, 0.35f);
    return s;
}

SoundBuffer MakeBell() {
    SoundBuffer s;
    const double seconds = 2.5;
    // Each row holds a multiple of 520 Hz, a level and a decay rate per second. Higher partials
    // fade faster, so the strike is bright and the hum that remains is low; the multiples aren't
    // whole numbers, which gives the metallic tone.
    static const double partials[][3] = {
        {1.0, 1.0, 1.2}, {2.01, 0.6, 1.8}, {2.76, 0.4, 2.4}, {5.4, 0.2, 3.5}};
    for (size_t i = 0; i < static_cast<size_t>(seconds * s.rate); ++i) {
        double t = static_cast<double>(i) / s.rate;
        double v = 0;
        for (const auto& p : partials)
            v += p[1] * std::sin(2 * kPi * 520 * p[0] * t) * std::exp(-t * p[2]);
        s.samples.push_back(static_cast<float>(std::min(1.0, t / 0.002) * v));
    }
    Normalize(s.samples, 0.5f);
    return s;
}

SoundBuffer MakeLockClick() {
    SoundBuffer s;
    Noise noise;
    s.samples.assign(static_cast<size_t>(0.3 * s.rate), 0.0f);
    // Two clicks, 0.16 s apart. The noise generator runs on from the first into the second, so
    // their ticks differ slightly.
    for (double at : {0.0, 0.16}) {
        size_t first = static_cast<size_t>(at * s.rate);
        for (size_t i = 0; first + i < s.samples.size() && i < static_cast<size_t>(0.1 * s.rate); ++i) {
            double t = static_cast<double>(i) / s.rate;
            double v = std::sin(2 * kPi * 3100 * t) * std::exp(-t * 120) + noise.next() * std::exp(-t * 300);
            s.samples[first + i] += static_cast<float>(v);
        }
    }
    Normalize(s.samples, 0.6f);
    return s;
}

} // namespace contentgen
