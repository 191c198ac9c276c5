/*
 * Plays sound effects from a table of slots, in time with a step counter that Update advances once
 * per call. Loading fills a slot, and each play passes through PlayAndRecord, which notes the
 * current step so that PlaySampleThrottled can measure the distance to it. Delayed, chained and
 * looping entries wait in containers of their own until Update starts them through PlayDue.
 * Chained and looping entries point straight at a slot's sound, so a slot may be emptied only
 * through ReleaseSample, which drops them first.
 */
#include "media/SoundManager.h"

#include "framework/Log.h"
#include "framework/StringUtil.h"

#include <algorithm>
#include <cstdint>

namespace Ember {

namespace {

const char* const kInvalidSampleId = "WARNING : Invalid sample ID.";
const char* const kNoSampleInstance = "WARNING : No sound instance for specified sample ID.";
// Some operations report without the "WARNING : " prefix; the texts stay as they are read.
const char* const kInvalidSampleIdBare = "Invalid sample ID.";
const char* const kNoSampleInstanceBare = "No sound instance for specified sample ID.";

} // namespace

SoundManager::SoundManager() = default;

// The lock and the containers ReleaseSample works on still exist while this body runs. Virtual
// dispatch inside a destructor reaches this class's ReleaseSample, not an override.
SoundManager::~SoundManager() {
    for (int id = 0; id < kSlotCount; ++id)
        ReleaseSample(id);
}

bool SoundManager::CheckSample(int id, const char* invalidText, const char* freeText) const {
    if (!IsValidId(id)) {
        LogWarning(invalidText);
        return false;
    }
    if (!mSamples[size_t(id)].sound) {
        LogWarning(freeText);
        return false;
    }
    return true;
}

// Indexes and dereferences without checks, so the caller must have passed CheckSample for this id
// and must hold the lock.
void SoundManager::PlayAndRecord(int id) {
    mSamples[size_t(id)].sound->playSample();
    mLastPlays[id] = mStepCounter;
}

// The check is made when the play falls due because PlaySampleDelayed queues ids unchecked; a bad
// or empty id is logged here and skipped.
void SoundManager::PlayDue(int id) {
    if (CheckSample(id, kInvalidSampleId, kNoSampleInstance)) PlayAndRecord(id);
}

void SoundManager::Update() {
    KLockGuard guard(mLock);
    ++mStepCounter;

    // An entry plays in the call that finds it at 0, not in the one that brings it there. With
    // steps 2, the first Update leaves 1, the second leaves 0 and the third plays. After an erase
    // the next entry has moved to index i, so i must not advance.
    for (size_t i = 0; i < mDelayedPlays.size();) {
        if (mDelayedPlays[i].steps == 0) {
            int id = mDelayedPlays[i].id;
            mDelayedPlays.erase(mDelayedPlays.begin() + long(i));
            PlayDue(id);
            continue;
        }
        --mDelayedPlays[i].steps;
        ++i;
    }

    for (size_t i = 0; i < mChainedPlays.size();) {
        ChainedPlay& play = mChainedPlays[i];
        // The short circuit keeps the countdown still while the first sound is playing. With steps
        // 3, the second sample starts in the third Update that finds the first one silent.
        if (!play.firstSound->isPlaying() && --play.steps == 0) {
            // The id is copied out because the erase leaves the reference play pointing at a
            // different entry or past the end.
            int id = play.secondId;
            mChainedPlays.erase(mChainedPlays.begin() + long(i));
            PlayDue(id);
            continue;
        }
        ++i;
    }

    for (auto it = mLoopingSamples.begin(); it != mLoopingSamples.end();) {
        const int id = it->first;
        LoopingSample& looping = it->second;
        if (looping.fadeSpeed != 0.0f) {
            FadeEnd end = StepFade(mSamples[size_t(id)], *looping.sound, looping.fadeSpeed);
            if (end == FadeEnd::AtZero) {
                mLoopingSamples.erase(it);
                return;
            }
            if (end == FadeEnd::AtVolume) {
                looping.fadeSpeed = 0.0f;
                return;
            }
        }
        // A restart is recorded like any other play, so it also pushes back the next throttled
        // play of this id.
        if (!looping.sound->isPlaying()) PlayDue(id);
        ++it;
    }
}

int SoundManager::LoadSample(const std::u16string& name, int volume) {
    if (name.empty()) return -1;
    int id = FindLoadedName(mSamples, name);
    // A name that is already loaded gives its existing id back, and the volume passed in is not
    // applied.
    if (id >= 0) return id;
    id = HighestFreeId(mSamples);
    if (id < 0) return -1;
    return LoadSampleToId(id, name, volume) ? id : -1;
}

bool SoundManager::LoadSampleToId(int id, const std::u16string& name, int volume) {
    if (!IsValidId(id)) {
        LogLine("LoadSample: WARNING : Invalid sample ID.");
        return false;
    }
    volume = ClampVolume(volume);
    // The old sample goes before the new one is tried, so a failed load leaves the id empty.
    ReleaseSample(id);
    KLockGuard guard(mLock);
    const std::string narrow = WideToNarrow(name);
    std::unique_ptr<KSound> sound = LoadKitSound([&](KSound& s) {
        // The name is tried as given first, so one that already carries its extension works;
        // "beep" is then tried as "beep.ogg" and "beep.wav".
        for (const char* extension : {"", ".ogg", ".wav"})
            if (s.loadSample((narrow + extension).c_str(), volume, false, 2)) return true;
        return false;
    });
    if (!sound) return false;
    SoundSlot& slot = mSamples[size_t(id)];
    slot.sound = std::move(sound);
    slot.name = name;
    // The base volume keeps the value given at load time, while SetSampleVolume changes only the
    // current one.
    slot.baseVolume = volume;
    slot.volume = volume;
    return true;
}

void SoundManager::ReleaseAllSamples() {
    for (int id = 0; id < kSlotCount; ++id)
        ReleaseSample(id);
}

void SoundManager::ReleaseSample(int id) {
    if (!IsValidId(id)) return;
    KLockGuard guard(mLock);
    // Queued plays of this id would otherwise play whatever is loaded here next, and a chained
    // or looping entry would keep using the sound object deleted below.
    std::erase_if(mDelayedPlays, [id](const DelayedPlay& p) { return p.id == id; });
    std::erase_if(mChainedPlays, [id](const ChainedPlay& p) { return p.firstId == id || p.secondId == id; });
    mLoopingSamples.erase(id);
    SoundSlot& slot = mSamples[size_t(id)];
    if (slot.sound) {
        slot.sound->stopSample();
        slot.sound->freeSound();
    }
    slot.Reset();
}

void SoundManager::PlaySampleThrottled(int id, int minimumSteps) {
    auto last = mLastPlays.find(id);
    // With minimumSteps 3 and a last play at step 10, calls up to step 13 are dropped and step 14
    // plays. An id without a recorded play is never held back.
    if (last != mLastPlays.end() && int64_t(mStepCounter) - last->second <= minimumSteps) return;
    if (!CheckSample(id, kInvalidSampleId, kNoSampleInstanceBare)) return;
    KLockGuard guard(mLock);
    PlayAndRecord(id);
}

void SoundManager::PlaySample(int id) {
    if (!CheckSample(id, kInvalidSampleIdBare, kNoSampleInstance)) return;
    KLockGuard guard(mLock);
    PlayAndRecord(id);
}

void SoundManager::PlaySampleDelayed(int id, int steps) {
    KLockGuard guard(mLock);
    // A negative count is raised to 0, since Update counts down and tests for exactly 0.
    mDelayedPlays.push_back({id, std::max(steps, 0)});
}

void SoundManager::SetSampleVolume(int id, int volume) {
    if (!CheckSample(id, kInvalidSampleId, kNoSampleInstanceBare)) return;
    KLockGuard guard(mLock);
    SoundSlot& slot = mSamples[size_t(id)];
    slot.volume = ClampVolume(volume);
    slot.sound->setVolume(slot.volume);
    auto looping = mLoopingSamples.find(id);
    if (looping != mLoopingSamples.end()) looping->second.sound->setVolume(slot.volume);
}

void SoundManager::AdjustSampleVolume(int id, int delta) {
    if (!CheckSample(id, kInvalidSampleId, kNoSampleInstance)) return;
    // The sum is made in 64 bits so that an extreme delta cannot overflow; 90 plus 20 gives 110,
    // which is cut to 100.
    int64_t volume = int64_t(mSamples[size_t(id)].volume) + delta;
    SetSampleVolume(id, int(std::clamp<int64_t>(volume, 0, 100)));
}

int SoundManager::GetSampleBaseVolume(int id) {
    if (!CheckSample(id, kInvalidSampleId, kNoSampleInstance)) return 0;
    return mSamples[size_t(id)].baseVolume;
}

int SoundManager::GetSampleVolume(int id) {
    if (!CheckSample(id, kInvalidSampleId, kNoSampleInstance)) return 0;
    return mSamples[size_t(id)].volume;
}

void SoundManager::PlaySampleThen(int firstId, int secondId, int steps) {
    // Both ids are checked before anything starts, so a missing second sample also keeps the first
    // from playing.
    if (!CheckSample(firstId, kInvalidSampleId, kNoSampleInstance) ||
        !CheckSample(secondId, kInvalidSampleId, kNoSampleInstance))
        return;
    KLockGuard guard(mLock);
    PlayAndRecord(firstId);
    // A countdown that starts at 0 or below would never come due.
    mChainedPlays.push_back({firstId, secondId, std::max(steps, 1), mSamples[size_t(firstId)].sound.get()});
}

// Queued plays and the looping entry stay, so Update starts a looping sample again once it is
// found not playing; call RemoveLoopingSample as well to keep it quiet.
void SoundManager::StopSample(int id) {
    if (!CheckSample(id, kInvalidSampleId, kNoSampleInstance)) return;
    KLockGuard guard(mLock);
    mSamples[size_t(id)].sound->stopSample();
}

void SoundManager::StopAllSamples() {
    // Empty slots are passed over here because StopSample would log a warning for each.
    for (int id = kSlotCount - 1; id >= 0; --id)
        if (mSamples[size_t(id)].sound) StopSample(id);
}

int SoundManager::GetFreeSampleId() {
    KLockGuard guard(mLock);
    return HighestFreeId(mSamples);
}

bool SoundManager::IsSampleIdFree(int id) {
    return !IsValidId(id) || !mSamples[size_t(id)].sound;
}

void SoundManager::PauseSample(int id, bool pause) {
    if (!CheckSample(id, kInvalidSampleId, kNoSampleInstance)) return;
    KLockGuard guard(mLock);
    mSamples[size_t(id)].sound->pauseSample(pause);
}

bool SoundManager::IsSamplePlaying(int id) {
    if (!CheckSample(id, kInvalidSampleId, kNoSampleInstance)) return false;
    KLockGuard guard(mLock);
    return mSamples[size_t(id)].sound->isPlaying();
}

// Sets the loop flag on the sound itself and adds nothing to mLoopingSamples, so IsLoopingSample,
// muting and fading do not take it into account.
void SoundManager::SetSampleLooping(int id, float) {
    if (!IsValidId(id)) return;
    if (mSamples[size_t(id)].sound) mSamples[size_t(id)].sound->setLoop(true);
}

// Ends only the restarting; a play already under way is not stopped.
void SoundManager::RemoveLoopingSample(int id) {
    KLockGuard guard(mLock);
    mLoopingSamples.erase(id);
}

bool SoundManager::IsLoopingSample(int id) {
    KLockGuard guard(mLock);
    return mLoopingSamples.count(id) != 0;
}

void SoundManager::MuteLoopingSamples(bool mute) {
    KLockGuard guard(mLock);
    if (mute)
        ++mMuteCount;
    else if (mMuteCount > 0)
        --mMuteCount;
    // Mutes nest: after two mute calls the first unmute only lowers the count to 1, and the second
    // restores each sample's own volume.
    if (!mute && mMuteCount != 0) return;
    for (auto& [id, looping] : mLoopingSamples)
        looping.sound->setVolume(mute ? 0 : mSamples[size_t(id)].volume);
}

void SoundManager::FadeOutLoopingSample(int id, float speed) {
    KLockGuard guard(mLock);
    auto looping = mLoopingSamples.find(id);
    if (looping == mLoopingSamples.end()) {
        LogLine("WARNING : Trying to fade out a not looping sample.");
        return;
    }
    if (speed < 0.0f) {
        LogLine("WARNING : Fade out speed is < 0.");
        return;
    }
    SoundSlot& slot = mSamples[size_t(id)];
    slot.fadeVolume = float(slot.volume);
    // The stored speed is negative for a fade downwards. A speed of 0 becomes negative zero, which
    // compares equal to 0, so Update performs no fade.
    looping->second.fadeSpeed = -speed;
}

std::string SoundManager::GetSampleName(int id) {
    if (!IsValidId(id)) {
        LogLine(kInvalidSampleId);
        return {};
    }
    return WideToNarrow(mSamples[size_t(id)].name);
}

bool SoundManager::AddLoopingSample(int id) {
    if (!IsValidId(id)) return false;
    KLockGuard guard(mLock);
    SoundSlot& slot = mSamples[size_t(id)];
    if (!slot.sound) return false;
    // Adding an id again replaces its entry and so cancels a fade in progress. Nothing plays here;
    // the next Update starts the sample if it is silent.
    mLoopingSamples[id] = {slot.sound.get(), 0.0f};
    return true;
}

} // namespace Ember
