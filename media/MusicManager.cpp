/*
 * Keeps music streams in numbered slots, each with its sound, name and volumes, and fades them
 * over time. A stream is loaded into a slot, started by StartStream and given up by ReleaseStream.
 * Fades live in a map from slot id to stream and signed speed; starting one only makes the entry,
 * and Update has to be called repeatedly to move it. Slots and fades are changed under one lock,
 * which nested calls take again, so it must be a lock that a thread can hold twice.
 */
#include "media/MusicManager.h"

#include "framework/Log.h"
#include "framework/StringUtil.h"

#include <algorithm>
#include <cstdint>

namespace Ember {

namespace {

const char* const kInvalidStreamId = "WARNING : Invalid stream ID.";
const char* const kNoStreamInstance = "WARNING : No sound instance for specified stream ID.";
// Some operations report without the "WARNING : " prefix; the text stays as it is read.
const char* const kNoStreamInstanceBare = "No sound instance for specified stream ID.";

} // namespace

MusicManager::MusicManager() = default;

MusicManager::~MusicManager() {
    KLockGuard guard(mLock);
    mReservedIds.clear();
    for (int id = 0; id < kSlotCount; ++id)
        ReleaseStream(id);
}

// On false the reason is already logged and the caller just returns. The caller supplies the text
// for an empty slot because the wording differs between operations.
bool MusicManager::CheckStream(int id, const char* freeText) const {
    if (!IsValidId(id)) {
        LogLine(kInvalidStreamId);
        return false;
    }
    if (!mStreams[size_t(id)].sound) {
        LogWarning(freeText);
        return false;
    }
    return true;
}

void MusicManager::Update() {
    KLockGuard guard(mLock);
    for (auto it = mFades.begin(); it != mFades.end(); ++it) {
        Fade& fade = it->second;
        if (fade.speed == 0.0f) continue;
        // A finished fade is erased, which invalidates the iterator, so the pass ends there. Fades
        // after it in the map take their step on the next call.
        if (StepFade(mStreams[size_t(it->first)], *fade.stream, fade.speed) != FadeEnd::Running) {
            fade.speed = 0.0f;
            mFades.erase(it);
            return;
        }
    }
}

void MusicManager::SetStreamVolume(int id, int volume) {
    if (!CheckStream(id, kNoStreamInstanceBare)) return;
    KLockGuard guard(mLock);
    SoundSlot& slot = mStreams[size_t(id)];
    slot.volume = ClampVolume(volume);
    slot.sound->setVolume(slot.volume);
}

void MusicManager::AdjustStreamVolume(int id, int delta) {
    if (!CheckStream(id, kNoStreamInstance)) return;
    KLockGuard guard(mLock);
    SoundSlot& slot = mStreams[size_t(id)];
    // Added in 64 bits so that an extreme delta cannot overflow: 90 + 30 becomes 100.
    slot.volume = int(std::clamp<int64_t>(int64_t(slot.volume) + delta, 0, 100));
    slot.sound->setVolume(slot.volume);
}

// While a fade entry exists this is the fade's current level, cut to a whole number, and not the
// volume that was set. The 0 for a bad id or empty slot looks the same as silence.
int MusicManager::GetStreamVolume(int id) {
    if (!CheckStream(id, kNoStreamInstance)) return 0;
    KLockGuard guard(mLock);
    const SoundSlot& slot = mStreams[size_t(id)];
    return mFades.count(id) ? int(slot.fadeVolume) : slot.volume;
}

void MusicManager::StopStream(int id) {
    if (!CheckStream(id, kNoStreamInstance)) return;
    KLockGuard guard(mLock);
    mStreams[size_t(id)].sound->stopStream();
}

void MusicManager::PauseStream(int id, bool pause) {
    if (!CheckStream(id, kNoStreamInstance)) return;
    KLockGuard guard(mLock);
    mStreams[size_t(id)].sound->pauseStream(pause);
}

bool MusicManager::IsStreamPlaying(int id) {
    if (!CheckStream(id, kNoStreamInstance)) return false;
    KLockGuard guard(mLock);
    return mStreams[size_t(id)].sound->isPlaying();
}

void MusicManager::FadeOutStream(int id, float speed) {
    if (!IsValidId(id)) {
        LogLine(kInvalidStreamId);
        return;
    }
    KLockGuard guard(mLock);
    SoundSlot& slot = mStreams[size_t(id)];
    if (!slot.sound) {
        LogLine(kNoStreamInstance);
        return;
    }
    if (!slot.sound->isPlaying()) {
        LogLine("SWARNING : Trying to fade out a not playing stream.");
        return;
    }
    if (speed < 0.0f) {
        LogLine("WARNING : Fade out speed is < 0.");
        return;
    }
    auto fade = mFades.find(id);
    // Only a fade from rest starts at the set volume. If the stream is still fading in and has
    // reached 40, the way down begins at 40 instead of jumping.
    if (fade == mFades.end()) slot.fadeVolume = float(slot.volume);
    // The minus sign is what makes this a fade out; StartStream stores its speed as positive. An
    // entry already there is replaced.
    mFades[id] = {slot.sound.get(), -speed};
}

// The second argument is ignored. A speed of 0 starts the stream without a fade.
void MusicManager::FadeInStream(int id, int, double speed, bool noLoop) {
    StartStream(id, !noLoop, float(speed));
}

void MusicManager::FadeOutAllStreams(double speed) {
    for (int id = 0; id < kSlotCount; ++id) {
        KLockGuard guard(mLock);
        // Checked first because FadeOutStream would log a warning for each empty or silent slot.
        if (mStreams[size_t(id)].sound && mStreams[size_t(id)].sound->isPlaying())
            FadeOutStream(id, float(speed));
    }
}

// Reserved ids are passed over even when their slots are empty. LoadStream takes a negative result
// to mean that none is left.
int MusicManager::GetFreeStreamId() {
    KLockGuard guard(mLock);
    return HighestFreeId(mStreams, [this](int id) { return mReservedIds.count(id) != 0; });
}

// The slot keeps ownership, so the pointer is good only until the stream is released or its id is
// loaded again. An empty slot gives null without a log line.
KSound* MusicManager::GetStream(int id) {
    if (!IsValidId(id)) {
        LogLine(kInvalidStreamId);
        return nullptr;
    }
    return mStreams[size_t(id)].sound.get();
}

// A reservation only keeps GetFreeStreamId from handing the id out; LoadStreamToId still accepts
// it, and a stream already in the slot stays.
void MusicManager::ReserveStreamId(int id) {
    if (!IsValidId(id)) return;
    KLockGuard guard(mLock);
    mReservedIds.insert(id);
}

void MusicManager::UnreserveStreamId(int id) {
    if (!IsValidId(id)) return;
    KLockGuard guard(mLock);
    mReservedIds.erase(id);
}

bool MusicManager::LoadStreamToId(int id, const std::u16string& name) {
    if (!IsValidId(id)) {
        LogLine(kInvalidStreamId);
        return false;
    }
    // The old stream goes before the new one is tried, so a failed load leaves the slot empty.
    ReleaseStream(id);
    KLockGuard guard(mLock);
    const std::string narrow = WideToNarrow(name);
    std::unique_ptr<KSound> sound = LoadKitSound([&](KSound& s) { return s.loadStream(narrow.c_str()); });
    if (!sound) return false;
    SoundSlot& slot = mStreams[size_t(id)];
    slot.sound = std::move(sound);
    slot.name = name;
    slot.baseVolume = GetMusicVolume();
    slot.volume = slot.baseVolume;
    return true;
}

// Unless forceNew is set, a name already loaded returns its existing id. Callers then share one
// stream, and releasing it ends it for all of them.
int MusicManager::LoadStream(const std::u16string& name, bool forceNew) {
    if (!forceNew) {
        int id = FindLoadedName(mStreams, name);
        if (id >= 0) return id;
    }
    int id = GetFreeStreamId();
    if (id < 0) {
        LogLine("WARNING : No valid stream ID left.");
        return -1;
    }
    return LoadStreamToId(id, name) ? id : -1;
}

void MusicManager::ReleaseStream(int id) {
    if (!IsValidId(id)) return;
    KLockGuard guard(mLock);
    // The fade entry points at the stream deleted below.
    mFades.erase(id);
    SoundSlot& slot = mStreams[size_t(id)];
    if (slot.sound) {
        slot.sound->stopStream();
        slot.sound->freeSound();
    }
    slot.Reset();
}

// Reservations stay in force, unlike in the destructor.
void MusicManager::ReleaseAllStreams() {
    for (int id = 0; id < kSlotCount; ++id)
        ReleaseStream(id);
}

void MusicManager::StartStream(int id, bool loop, float speed) {
    if (!IsValidId(id)) {
        LogLine(kInvalidStreamId);
        return;
    }
    if (speed < 0.0f) {
        LogLine("WARNING : Invalid fade speed (must be > 0).");
        return;
    }
    KLockGuard guard(mLock);
    SoundSlot& slot = mStreams[size_t(id)];
    if (!slot.sound) {
        LogLine(kNoStreamInstanceBare);
        return;
    }
    // The volume is set to 0 before playback starts, so nothing is heard at full level first. With
    // speed 0 the volume and any fade entry are left alone.
    if (speed > 0.0f) {
        slot.fadeVolume = 0.0f;
        slot.sound->setVolume(0);
        mFades[id] = {slot.sound.get(), speed};
    }
    slot.sound->playStream(loop);
}

void MusicManager::PlayStream(int id) {
    StartStream(id, true, 0.0f);
}

} // namespace Ember
