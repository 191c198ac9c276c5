/*
 * Turns loaded files into mixer voices and feeds the mix to one SDL audio device. The voices of a
 * sample share one decoded buffer, while a stream's voice reads a queue that is refilled from its
 * Ogg decoder. Public calls, the device callback and the streaming thread meet under the sound
 * lock, which guards the voices, the queues and gSystem. gLifeMutex guards the object count that
 * brings the system up and down, and it is taken before the sound lock, so it must not be
 * requested while that lock is held.
 */
#include "kit/KSound.h"

#include "kit/KMixer.h"
#include "kit/KOggStream.h"
#include "kit/KResource.h"
#include "kit/KSoundDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

constexpr int kOutputRate = 44100;
constexpr int kMaxInstances = 16;
constexpr long kDecodeChunkFrames = 4096;

// Both flags are atomic because some readers, such as readForLoad and the streaming loop, test
// them without the sound lock.
std::atomic<bool> gSuspended{false};
std::atomic<bool> gManual{false};
// Guarded by the sound lock.
int gMusicVolume = 100;
int gSoundVolume = 100;

// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
KSound::Factory& TestFactory() {
    static KSound::Factory factory;
    return factory;
}

std::function<void()>& LoadProbe() {
    static std::function<void()> probe;
    return probe;
}

void RunLoadProbe() {
    if (LoadProbe()) LoadProbe()();
}

// Declared early because SoundSystem calls it, while its body needs Impl, which is completed
// further down.
void FillStream(KSound::Impl& impl);

// The audio device, the mixer and the streaming thread, alive while any sound object is.
class SoundSystem {
public:
    SoundSystem() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        mInitialised = true;
        SDL_AudioSpec want{};
        want.freq = kOutputRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SoundSystem::Callback;
        SDL_AudioSpec have{};
        // With no format changes allowed, SDL converts to the device itself, so the callback can
        // rely on 44100 Hz 16-bit stereo. On failure the result is 0 and the system runs without a
        // device. The device opens paused until start().
        mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }

    ~SoundSystem() {
        {
            // Setting the flag under the mutex keeps the thread from missing the wake between its
            // test of mStop and its sleep.
            std::lock_guard<std::mutex> lock(mWakeMutex);
            mStop = true;
        }
        mWake.notify_all();
        // The thread uses the mixer's streams and the wake members, so it must be gone before they
        // are destroyed.
        if (mThread.joinable()) mThread.join();
        if (mDevice) SDL_CloseAudioDevice(mDevice);
        if (mInitialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Kept apart from the constructor so that AcquireSystem can set gSystem and the volumes before
    // the first callback arrives.
    void start() {
        if (mDevice) SDL_PauseAudioDevice(mDevice, 0);
        mThread = std::thread([this] { Run(); });
    }

    bool hasDevice() const { return mDevice != 0; }

    // Decodes ahead for every playing stream; the caller holds the sound lock.
    void streamingPass() {
        for (KSound::Impl* stream : streams)
            FillStream(*stream);
    }

    KMixer mixer{kOutputRate};
    std::vector<KSound::Impl*> streams;

private:
    static void Callback(void*, Uint8* out, int bytes);

    void Run() {
        std::unique_lock<std::mutex> lock(mWakeMutex);
        while (!mStop) {
            mWake.wait_for(lock, std::chrono::milliseconds(20), [this] { return mStop; });
            if (mStop) break;
            if (gManual.load()) continue;
            // Decoding runs without the wake mutex, so the destructor can set mStop without
            // waiting for a whole pass.
            lock.unlock();
            {
                KLockGuard guard(KSound::soundLock());
                streamingPass();
            }
            lock.lock();
        }
    }

    bool mInitialised = false;
    SDL_AudioDeviceID mDevice = 0;
    std::thread mThread;
    std::mutex mWakeMutex;
    std::condition_variable mWake;
    bool mStop = false;
};

// Guarded by the sound lock; set while the system is up.
SoundSystem* gSystem = nullptr;
// Guards the system's start and end.
std::mutex gLifeMutex;
int gSoundObjects = 0;
std::unique_ptr<SoundSystem> gOwnedSystem;

// The caller holds the sound lock. A frame is one left and one right sample, hence the factor of
// two.
void MixInto(int16_t* out, int frames) {
    if (gSystem && !gSuspended.load())
        gSystem->mixer.mix(out, frames);
    else
        std::memset(out, 0, size_t(frames) * 2 * sizeof(int16_t));
}

// A stereo 16-bit frame takes 4 bytes, so a request for 4096 bytes mixes 1024 frames.
void SoundSystem::Callback(void*, Uint8* out, int bytes) {
    KLockGuard guard(KSound::soundLock());
    if (gManual.load())
        std::memset(out, 0, size_t(bytes));
    else
        MixInto(reinterpret_cast<int16_t*>(out), bytes / int(2 * sizeof(int16_t)));
}

void AcquireSystem() {
    std::lock_guard<std::mutex> life(gLifeMutex);
    // Only the first object builds the system. The mutex is held to the end, so an object made
    // meanwhile on another thread returns with the system already up.
    if (gSoundObjects++ > 0) return;
    auto system = std::make_unique<SoundSystem>();
    {
        KLockGuard guard(KSound::soundLock());
        system->mixer.setGlobalVolumes(gMusicVolume, gSoundVolume);
        gSystem = system.get();
    }
    system->start();
    gOwnedSystem = std::move(system);
}

void ReleaseSystem() {
    std::lock_guard<std::mutex> life(gLifeMutex);
    if (--gSoundObjects > 0) return;
    {
        // Clearing gSystem first makes callbacks that still arrive give silence instead of
        // reaching a system being torn down.
        KLockGuard guard(KSound::soundLock());
        gSystem = nullptr;
    }
    // Outside the sound lock: closing the device waits for a callback that may be taking it.
    gOwnedSystem.reset();
}

} // namespace

// What one sound object has loaded: either sample instances or one stream, as kind tells. The
// mixer and the streams list hold plain pointers to the voices and to this object, so it must stay
// at one address until free() has removed them.
struct KSound::Impl {
    enum class Kind { None, Sample, Stream };
    Kind kind = Kind::None;
    int volume = 100;
    bool loop = false;

    std::vector<std::unique_ptr<KMixer::Voice>> instances;
    // Runs parallel to instances: each slot holds the value of starts when that voice last began,
    // so the smallest is the oldest.
    std::vector<uint64_t> startedAt;
    uint64_t starts = 0;

    std::unique_ptr<KOggStream> ogg;
    KPcmQueue queue;
    KMixer::Voice streamVoice;
    bool streamLoop = false;

    // The caller holds the sound lock. Voices leave the mixer before their memory goes. The volume
    // is kept, so one set before loadStream still applies to the new stream.
    void free() {
        if (gSystem) {
            for (auto& voice : instances)
                gSystem->mixer.remove(voice.get());
            gSystem->mixer.remove(&streamVoice);
            auto& s = gSystem->streams;
            s.erase(std::remove(s.begin(), s.end(), this), s.end());
        }
        instances.clear();
        startedAt.clear();
        ogg.reset();
        queue = KPcmQueue();
        streamVoice = KMixer::Voice();
        kind = Kind::None;
    }
};

namespace {

// Decodes until half a second waits in the queue or the data ends.
void FillQueue(KOggStream& ogg, KPcmQueue& queue, bool loop) {
    // Counted in frames: at 44100 Hz the target is 22050, which six full chunks of 4096 pass with
    // 24576.
    const size_t target = size_t(queue.pcm.rate) / 2;
    std::vector<int16_t> chunk(size_t(kDecodeChunkFrames) * size_t(queue.pcm.channels));
    bool rewound = false;
    while (queue.available() < target) {
        long n = ogg.read(chunk.data(), kDecodeChunkFrames);
        if (n > 0) {
            queue.append(chunk.data(), size_t(n));
            rewound = false;
            continue;
        }
        // A stream that gives nothing right after a rewind would spin here for ever.
        if (n == 0 && loop && !rewound && ogg.rewind()) {
            rewound = true;
            continue;
        }
        // A decoding error (n below 0) ends the queue just as the end of the data does; only n
        // equal to 0 may rewind.
        queue.ended = true;
        break;
    }
}

void FillStream(KSound::Impl& impl) {
    if (!impl.ogg || !impl.streamVoice.playing || impl.queue.ended) return;
    FillQueue(*impl.ogg, impl.queue, impl.streamLoop);
}

} // namespace

KSound::KSound() : mImpl(std::make_unique<Impl>()) {
    AcquireSystem();
}

// Leaves mImpl null, which is why the operations and the destructor test it first, and does not
// count towards gSoundObjects.
KSound::KSound(Standalone) {}

KSound::~KSound() {
    if (!mImpl) return;
    {
        // The voices are removed while the system surely still exists. The lock must be let go
        // before ReleaseSystem, which may join the streaming thread, and that thread takes the
        // same lock.
        KLockGuard guard(soundLock());
        mImpl->free();
    }
    mImpl.reset();
    ReleaseSystem();
}

bool KSound::readForLoad(const char* path, std::string& bytes) {
    {
        KLockGuard guard(soundLock());
        // The old sound goes before anything can fail, so a refused or failed load leaves the
        // object empty.
        mImpl->free();
    }
    if (gSuspended.load()) {
        mError = "sound is suspended";
        return false;
    }
    // Reading and decoding run without the sound lock, so the audio callback and the streaming
    // thread never wait for a load; the lock is taken again only to publish what was made.
    if (!path || !KResource::loadFile(path, bytes)) {
        mError = "file not found";
        return false;
    }
    RunLoadProbe();
    return true;
}

bool KSound::loadSample(const char* path, int volume, bool loop, int instances) {
    if (!mImpl) return false;
    std::string bytes;
    if (!readForLoad(path, bytes)) return false;
    // One decoded buffer is shared by all instances, so more instances cost voices, not sample
    // memory.
    auto pcm = std::make_shared<KPcmData>();
    if (!kit::DecodeSound(std::move(bytes), *pcm, mError)) return false;
    RunLoadProbe();
    KLockGuard guard(soundLock());
    mImpl->kind = Impl::Kind::Sample;
    mImpl->volume = std::clamp(volume, 0, 100);
    mImpl->loop = loop;
    // A request for 0 instances gives 1, and one for 40 gives 16.
    const int count = std::clamp(instances, 1, kMaxInstances);
    for (int i = 0; i < count; ++i) {
        auto voice = std::make_unique<KMixer::Voice>();
        voice->sample = pcm;
        voice->volume = mImpl->volume;
        voice->loop = loop;
        if (gSystem) gSystem->mixer.add(voice.get());
        mImpl->instances.push_back(std::move(voice));
        mImpl->startedAt.push_back(0);
    }
    mError.clear();
    return true;
}

bool KSound::loadStream(const char* path) {
    if (!mImpl) return false;
    std::string bytes;
    if (!readForLoad(path, bytes)) return false;
    auto ogg = std::make_unique<KOggStream>();
    if (!ogg->open(std::move(bytes), mError)) return false;
    RunLoadProbe();
    KLockGuard guard(soundLock());
    Impl& impl = *mImpl;
    impl.kind = Impl::Kind::Stream;
    impl.queue.pcm.channels = ogg->channels();
    impl.queue.pcm.rate = ogg->rate();
    impl.ogg = std::move(ogg);
    // The voice points at the queue member itself; later assignments to impl.queue change its
    // content, not its address.
    impl.streamVoice.queue = &impl.queue;
    impl.streamVoice.music = true;
    impl.streamVoice.volume = impl.volume;
    if (gSystem) {
        gSystem->mixer.add(&impl.streamVoice);
        gSystem->streams.push_back(&impl);
    }
    mError.clear();
    return true;
}

void KSound::freeSound() {
    if (!mImpl) return;
    KLockGuard guard(soundLock());
    mImpl->free();
}

void KSound::setVolume(int volume) {
    if (!mImpl) return;
    KLockGuard guard(soundLock());
    mImpl->volume = std::clamp(volume, 0, 100);
    for (auto& voice : mImpl->instances)
        voice->volume = mImpl->volume;
    mImpl->streamVoice.volume = mImpl->volume;
}

// Reaches samples only; a stream takes its looping from playStream.
void KSound::setLoop(bool loop) {
    if (!mImpl) return;
    KLockGuard guard(soundLock());
    mImpl->loop = loop;
    for (auto& voice : mImpl->instances)
        voice->loop = loop;
}

void KSound::playSample() {
    if (!mImpl) return;
    KLockGuard guard(soundLock());
    Impl& impl = *mImpl;
    if (impl.kind != Impl::Kind::Sample || impl.instances.empty()) return;
    // The size stands for "none found yet", and the loop stops at the first idle voice. If all
    // play, the smallest start number loses: with startedAt {5, 4}, voice 1 is restarted and gets
    // 6.
    size_t pick = impl.instances.size();
    for (size_t i = 0; i < impl.instances.size() && pick == impl.instances.size(); ++i)
        if (!impl.instances[i]->playing) pick = i;
    if (pick == impl.instances.size())
        pick =
            size_t(std::min_element(impl.startedAt.begin(), impl.startedAt.end()) - impl.startedAt.begin());
    KMixer::Voice& voice = *impl.instances[pick];
    voice.position = 0;
    voice.playing = true;
    voice.paused = false;
    voice.loop = impl.loop;
    voice.volume = impl.volume;
    impl.startedAt[pick] = ++impl.starts;
}

void KSound::stopSample() {
    if (!mImpl) return;
    KLockGuard guard(soundLock());
    for (auto& voice : mImpl->instances) {
        voice->playing = false;
        voice->paused = false;
    }
}

// A paused voice still counts as playing, so playSample does not take it for a free one.
void KSound::pauseSample(bool pause) {
    if (!mImpl) return;
    KLockGuard guard(soundLock());
    for (auto& voice : mImpl->instances)
        if (voice->playing) voice->paused = pause;
}

// Works in three steps: take the decoder out under the lock, rewind and prefill a private queue
// without it, then publish both under the lock. FillStream skips a stream whose decoder is out.
void KSound::playStream(bool loop) {
    if (!mImpl) return;
    Impl& impl = *mImpl;
    std::unique_ptr<KOggStream> ogg;
    KPcmQueue start;
    {
        KLockGuard guard(soundLock());
        if (impl.kind != Impl::Kind::Stream || !impl.ogg) return;
        // While the decoder is out of the stream, the streaming thread leaves the stream alone.
        impl.streamVoice.playing = false;
        impl.queue.clear();
        ogg = std::move(impl.ogg);
        start.pcm.channels = impl.queue.pcm.channels;
        start.pcm.rate = impl.queue.pcm.rate;
    }
    // Decode the first part now, so the stream sounds before the thread next wakes; outside the
    // lock, like every load.
    ogg->rewind();
    FillQueue(*ogg, start, loop);
    RunLoadProbe();
    KLockGuard guard(soundLock());
    impl.ogg = std::move(ogg);
    // Decoder, queue and voice state change under one hold of the lock, so the callback cannot
    // meet the new queue with the old position.
    impl.queue = std::move(start);
    impl.streamLoop = loop;
    impl.streamVoice.position = 0;
    impl.streamVoice.paused = false;
    impl.streamVoice.playing = true;
}

void KSound::stopStream() {
    if (!mImpl) return;
    KLockGuard guard(soundLock());
    Impl& impl = *mImpl;
    if (impl.kind != Impl::Kind::Stream) return;
    impl.streamVoice.playing = false;
    impl.streamVoice.paused = false;
    impl.queue.clear();
    // ogg is set here whenever kind is Stream: loading and freeing change the two together, and
    // playStream puts the decoder back before it returns.
    impl.ogg->rewind();
}

void KSound::pauseStream(bool pause) {
    if (!mImpl) return;
    KLockGuard guard(soundLock());
    if (mImpl->streamVoice.playing) mImpl->streamVoice.paused = pause;
}

// Paused voices are reported as playing too, since pausing leaves the playing flag set.
bool KSound::isPlaying() {
    if (!mImpl) return false;
    KLockGuard guard(soundLock());
    if (mImpl->kind == Impl::Kind::Stream) return mImpl->streamVoice.playing;
    for (auto& voice : mImpl->instances)
        if (voice->playing) return true;
    return false;
}

void KSound::setGlobalVolumes(int music, int sound) {
    KLockGuard guard(soundLock());
    // Stored even with no system up; AcquireSystem hands the values to the next mixer.
    gMusicVolume = std::clamp(music, 0, 100);
    gSoundVolume = std::clamp(sound, 0, 100);
    if (gSystem) gSystem->mixer.setGlobalVolumes(gMusicVolume, gSoundVolume);
}

int KSound::getGlobalMusicVolume() {
    KLockGuard guard(soundLock());
    return gMusicVolume;
}

int KSound::getGlobalSoundVolume() {
    KLockGuard guard(soundLock());
    return gSoundVolume;
}

// Only the flag changes: MixInto then writes silence without calling the mixer, so voices are not
// advanced until resumeAll.
void KSound::suspendAll() {
    gSuspended = true;
}
void KSound::resumeAll() {
    gSuspended = false;
}
bool KSound::isSuspended() {
    return gSuspended.load();
}

bool KSound::isSoundAvailable() {
    KLockGuard guard(soundLock());
    return gSystem && gSystem->hasDevice();
}

KLock& KSound::soundLock() {
    static KLock lock;
    return lock;
}

int KSound::outputRate() {
    return kOutputRate;
}

std::unique_ptr<KSound> KSound::create() {
    if (TestFactory()) return TestFactory()();
    return std::make_unique<KSound>();
}

KSound::Factory KSound::setFactoryForTesting(Factory factory) {
    // The swap leaves the previous factory in the parameter, which is then returned.
    std::swap(TestFactory(), factory);
    return factory;
}

void KSound::setManualMixingForTesting(bool manual) {
    gManual = manual;
}

void KSound::setLoadProbeForTesting(std::function<void()> probe) {
    LoadProbe() = std::move(probe);
}

bool KSound::tryMixForTesting(int16_t* out, int frames) {
    if (frames <= 0) return true;
    // Taken without a guard, so the release below must follow on the path that got the lock.
    if (!soundLock().tryAcquire()) return false;
    MixInto(out, frames);
    soundLock().release();
    return true;
}

void KSound::mixForTesting(int16_t* out, int frames) {
    if (frames <= 0) return;
    KLockGuard guard(soundLock());
    MixInto(out, frames);
}

void KSound::runStreamingForTesting() {
    KLockGuard guard(soundLock());
    if (gSystem) gSystem->streamingPass();
}
