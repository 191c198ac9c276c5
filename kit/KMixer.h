#pragma once
// The kit's software mixer: adds every playing voice, scaled by its volume and by the global
// music or sound volume, into a stereo 16-bit buffer at the output rate. It knows nothing of the
// audio device: the device callback and the tests call mix() the same way. The caller holds the
// kit's sound lock around every call.
#include "kit/KSoundDecoder.h"

#include <cstdint>
#include <memory>
#include <vector>

// Frames decoded ahead for a stream; the streaming thread appends, the mixer consumes.
struct KPcmQueue {
    KPcmData pcm;
    size_t readFrame = 0;
    // No more frames will come: the voice ends once the queue has drained.
    bool ended = false;

    size_t available() const { return pcm.frames() - readFrame; }
    void clear();
    void append(const int16_t* samples, size_t frames);
    void consume(size_t frames);
};

class KMixer {
public:
    // One playing instance: a whole decoded sample, or the queue of a stream.
    struct Voice {
        std::shared_ptr<const KPcmData> sample;
        KPcmQueue* queue = nullptr;
        // Source frames from the sample's start, or from the queue's read frame.
        double position = 0;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        // Music is scaled by the global music volume, everything else by the sound volume.
        bool music = false;
        int volume = 100;
    };

    explicit KMixer(int outputRate = 44100);

    int outputRate() const { return mOutputRate; }
    void setGlobalVolumes(int music, int sound);
    void add(Voice* voice);
    void remove(Voice* voice);

    // Writes `frames` stereo frames; silence when nothing plays.
    void mix(int16_t* out, int frames);

private:
    void mixVoice(Voice& voice, int frames);

    int mOutputRate;
    int mMusicVolume = 100;
    int mSoundVolume = 100;
    std::vector<Voice*> mVoices;
    std::vector<float> mAccumulator;
};
