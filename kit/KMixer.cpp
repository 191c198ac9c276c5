/*
 * Mixes voices into stereo 16-bit output, resampling each from its own rate by linear
 * interpolation. mix() clears a float accumulator, lets mixVoice() add each active voice, then
 * clamps and rounds the sums. Samples are read in place, while a stream's queue is consumed as it
 * plays and refilled through append(), so a voice's position is relative to the queue's read
 * frame.
 */
#include "kit/KMixer.h"

#include <algorithm>
#include <cmath>

void KPcmQueue::clear() {
    pcm.samples.clear();
    readFrame = 0;
    ended = false;
}

void KPcmQueue::append(const int16_t* samples, size_t frames) {
    // Drop what the mixer has used before growing, so the queue stays a few blocks long.
    if (readFrame > 0 && readFrame * 2 >= pcm.frames()) {
        pcm.samples.erase(pcm.samples.begin(), pcm.samples.begin() + long(readFrame) * pcm.channels);
        readFrame = 0;
    }
    pcm.samples.insert(pcm.samples.end(), samples, samples + frames * size_t(pcm.channels));
}

void KPcmQueue::consume(size_t frames) {
    readFrame = std::min(pcm.frames(), readFrame + frames);
}

// mixVoice divides by this rate, so zero or less falls back to 44100.
KMixer::KMixer(int outputRate) : mOutputRate(outputRate > 0 ? outputRate : 44100) {}

void KMixer::setGlobalVolumes(int music, int sound) {
    mMusicVolume = std::clamp(music, 0, 100);
    mSoundVolume = std::clamp(sound, 0, 100);
}

// Only the pointer is kept, so a voice must be removed before it is destroyed. Adding it twice has
// no effect; otherwise it would sound twice as loud.
void KMixer::add(Voice* voice) {
    if (std::find(mVoices.begin(), mVoices.end(), voice) == mVoices.end()) mVoices.push_back(voice);
}

void KMixer::remove(Voice* voice) {
    mVoices.erase(std::remove(mVoices.begin(), mVoices.end(), voice), mVoices.end());
}

void KMixer::mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    // Floats let loud voices add up without wrapping: 30000 + 10000 is cut to 32767 only at the
    // end.
    mAccumulator.assign(size_t(frames) * 2, 0.0f);
    for (Voice* voice : mVoices)
        if (voice->playing && !voice->paused) mixVoice(*voice, frames);
    for (size_t i = 0; i < mAccumulator.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mAccumulator[i], -32768.0f, 32767.0f)));
}

void KMixer::mixVoice(Voice& voice, int frames) {
    const KPcmData* pcm = voice.sample ? voice.sample.get() : voice.queue ? &voice.queue->pcm : nullptr;
    if (!pcm || pcm->channels < 1 || pcm->rate < 1) {
        voice.playing = false;
        return;
    }
    const size_t base = voice.queue ? voice.queue->readFrame : 0;
    const int channels = pcm->channels;
    // Both volumes are percentages and multiply: a voice at 50 under a global volume of 80 gets a
    // gain of 0.4.
    const float gain = float(std::clamp(voice.volume, 0, 100)) / 100.0f *
                       float(voice.music ? mMusicVolume : mSoundVolume) / 100.0f;
    // Source frames per output frame: 22050 Hz into 44100 gives 0.5, so every second output frame
    // falls halfway between two source frames.
    const double step = double(pcm->rate) / double(mOutputRate);
    const int16_t* src = pcm->samples.data();
    auto sampleAt = [&](size_t frame, int channel) {
        // A mono source feeds its one channel to both sides.
        return float(src[(base + frame) * size_t(channels) + size_t(channel < channels ? channel : 0)]);
    };

    for (int i = 0; i < frames; ++i) {
        size_t available = voice.queue ? voice.queue->available() : pcm->frames();
        if (available == 0 || voice.position >= double(available)) {
            if (voice.queue) {
                // An empty queue that will be refilled is an underrun, not the end.
                if (voice.queue->ended) voice.playing = false;
                break;
            }
            if (!voice.loop || available == 0) {
                voice.playing = false;
                break;
            }
            // Wrapping keeps the overshoot, so the loop has no jump in timing: 10.5 in a 10-frame
            // sample becomes 0.5.
            voice.position = std::fmod(voice.position, double(available));
        }
        const size_t index = size_t(voice.position);
        const float frac = float(voice.position - double(index));
        size_t next = index + 1;
        // The last frame blends into frame 0 of a looping sample; otherwise it is held, as nothing
        // follows it yet.
        if (next >= available) next = (voice.sample && voice.loop) ? 0 : index;
        for (int c = 0; c < 2; ++c) {
            float a = sampleAt(index, c);
            float b = sampleAt(next, c);
            mAccumulator[size_t(i) * 2 + size_t(c)] += (a + (b - a) * frac) * gain;
        }
        voice.position += step;
    }

    if (voice.queue) {
        // Only whole frames leave the queue. The fraction, and any step past the queued frames,
        // stays in position for the next block: position 512.5 with 512 available consumes 512 and
        // keeps 0.5.
        size_t used = std::min(size_t(voice.position), voice.queue->available());
        voice.queue->consume(used);
        voice.position -= double(used);
    }
}
