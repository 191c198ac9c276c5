#pragma once
// The kit's sound object: a sample decoded whole (Ogg Vorbis or PCM WAV) that plays in up to a
// few overlapping instances, or a music stream (Ogg Vorbis) that the kit's streaming thread
// decodes ahead while it plays. Files come through KResource, so from the archive or the
// folders. The first sound object of the process opens the one audio device and starts the
// streaming thread, which wakes every 20 ms; the last one closes them.
//
// Calls take the kit's sound lock (re-entrant), which the audio callback and the streaming thread
// also take, only for as long as they change what those two read: loads read and decode without
// it. One sound object is used by one thread at a time. Never destroy a sound object while
// holding that lock.
#include "kit/KLock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class KSound {
public:
    KSound();
    virtual ~KSound();
    KSound(const KSound&) = delete;
    KSound& operator=(const KSound&) = delete;

    // Loads a sample decoded whole; refused while the sound is suspended. The volume is 0..100.
    virtual bool loadSample(const char* path, int volume = 100, bool loop = false, int instances = 2);
    // Opens a music stream; refused while the sound is suspended.
    virtual bool loadStream(const char* path);
    // Stops and frees whatever was loaded.
    virtual void freeSound();

    virtual void setVolume(int volume);
    virtual void setLoop(bool loop);
    // Starts a free instance, or restarts the one that started first when all of them play.
    virtual void playSample();
    virtual void stopSample();
    virtual void pauseSample(bool pause);
    // Plays the stream from its start.
    virtual void playStream(bool loop);
    virtual void stopStream();
    virtual void pauseStream(bool pause);
    virtual bool isPlaying();

    // Why the last load failed.
    const std::string& lastError() const { return mError; }

    // The process-wide volumes (0..100) that scale every stream and every sample.
    static void setGlobalVolumes(int music, int sound);
    static int getGlobalMusicVolume();
    static int getGlobalSoundVolume();
    // Suspended sound is silent and refuses loads; used while the window is in the background.
    static void suspendAll();
    static void resumeAll();
    static bool isSuspended();
    // True while the audio device is open.
    static bool isSoundAvailable();
    static KLock& soundLock();
    static int outputRate();

    // A new sound object: a real one, or what the factory installed by a test makes.
    static std::unique_ptr<KSound> create();
    using Factory = std::function<std::unique_ptr<KSound>()>;
    // Returns the factory it replaces; an empty one restores real sound objects.
    static Factory setFactoryForTesting(Factory factory);

    // With manual mixing on, the device plays silence and the streaming thread idles; tests then
    // drive the mixer and the streaming work themselves, with no wall-clock waits.
    static void setManualMixingForTesting(bool manual);
    // Mixes `frames` stereo frames at outputRate() as the device would get them.
    static void mixForTesting(int16_t* out, int frames);
    // One pass of the streaming thread's work.
    static void runStreamingForTesting();
    // As mixForTesting, but gives up at once (false) when the sound lock is held elsewhere: what
    // the audio callback would have had to wait for.
    static bool tryMixForTesting(int16_t* out, int frames);
    // Called on the loading thread at the points where a load or a stream's start holds decoded
    // or read data that it has not published yet; an empty function removes it.
    static void setLoadProbeForTesting(std::function<void()> probe);

    struct Impl;

protected:
    struct Standalone {};
    // For stand-ins that replace every operation: opens no device and starts no thread.
    explicit KSound(Standalone);

private:
    // Frees what was loaded and reads the file, unless the sound is suspended.
    bool readForLoad(const char* path, std::string& bytes);

    std::unique_ptr<Impl> mImpl;
    std::string mError;
};
