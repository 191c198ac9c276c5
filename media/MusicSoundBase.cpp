/*
 * Keeps the process-wide music and sound effect volumes under one mutex and hands both to the kit
 * at each accepted change, then tells the application's hook. The other functions help the derived
 * managers: they search the slots, load a kit sound with the kit resumed, and advance a fade by
 * one step. The hooks sit in one shared object.
 */
#include "media/MusicSoundBase.h"

#include "framework/Log.h"

#include <cmath>
#include <mutex>

namespace Ember {

namespace {

std::mutex gVolumeMutex;
int gMusicVolume = 70;
int gSoundVolume = 40;

SoundAppHooks& Hooks() {
    static SoundAppHooks hooks;
    return hooks;
}

} // namespace

MusicSoundBase::MusicSoundBase() : mBaseSound(KSound::create()) {}

MusicSoundBase::~MusicSoundBase() = default;

void MusicSoundBase::SetMusicVolume(int volume) {
    ApplyVolume(true, volume);
}
void MusicSoundBase::SetSoundVolume(int volume) {
    ApplyVolume(false, volume);
}

void MusicSoundBase::ApplyVolume(bool music, int volume) {
    // Compared unsigned, so that negative values count as too large.
    if (static_cast<unsigned>(volume) > 100u) {
        LogLine(music ? "WARNING : Invalid music volume." : "WARNING : Invalid sound volume.");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(gVolumeMutex);
        (music ? gMusicVolume : gSoundVolume) = volume;
        // The kit takes both volumes in one call, so the lock covers the store and the call;
        // otherwise two threads could leave it with an outdated pair.
        KSound::setGlobalVolumes(gMusicVolume, gSoundVolume);
    }
    // Runs after the lock is released, because the mutex is not recursive and a hook may call
    // GetMusicVolume.
    const auto& applied = music ? Hooks().musicVolumeApplied : Hooks().soundVolumeApplied;
    if (applied) applied(volume);
}

int MusicSoundBase::GetMusicVolume() {
    std::lock_guard<std::mutex> lock(gVolumeMutex);
    return gMusicVolume;
}

int MusicSoundBase::GetSoundVolume() {
    std::lock_guard<std::mutex> lock(gVolumeMutex);
    return gSoundVolume;
}

bool MusicSoundBase::IsSoundAvailable() {
    return KSound::isSoundAvailable();
}

void MusicSoundBase::SetAppHooks(SoundAppHooks hooks) {
    Hooks() = std::move(hooks);
}

bool MusicSoundBase::AppHasFocus() {
    return !Hooks().hasFocus || Hooks().hasFocus();
}

int MusicSoundBase::HighestFreeId(const Slots& slots, const std::function<bool(int)>& skip) {
    for (int id = kSlotCount - 1; id >= 0; --id)
        if (!slots[size_t(id)].sound && !(skip && skip(id))) return id;
    return -1;
}

int MusicSoundBase::FindLoadedName(const Slots& slots, const std::u16string& name) {
    for (int id = 0; id < kSlotCount; ++id)
        if (slots[size_t(id)].sound && slots[size_t(id)].name == name) return id;
    return -1;
}

std::unique_ptr<KSound> MusicSoundBase::LoadKitSound(const std::function<bool(KSound&)>& load) {
    std::unique_ptr<KSound> sound = KSound::create();
    KSound::resumeAll();
    bool loaded = load(*sound);
    // Focus is asked after the load, so losing it meanwhile still suspends the kit, even when the
    // load failed.
    if (!AppHasFocus()) KSound::suspendAll();
    if (!loaded) sound.reset();
    return sound;
}

// With volume 50, running volume 49.5 and speed 1, the first step gives 50.5 and stays Running,
// since its integer part is not above 50; the next gives 51.5 and ends at 50.
MusicSoundBase::FadeEnd MusicSoundBase::StepFade(SoundSlot& slot, KSound& sound, float speed) {
    float v = slot.fadeVolume + speed;
    FadeEnd end = FadeEnd::Running;
    // Written so that a speed that is not a number ends the fade instead of reaching the cast.
    if (!(v >= 0.0f)) {
        v = 0.0f;
        end = FadeEnd::AtZero;
    } else if (static_cast<float>(slot.volume) < std::trunc(v)) {
        v = static_cast<float>(slot.volume);
        end = FadeEnd::AtVolume;
    }
    slot.fadeVolume = v;
    sound.setVolume(static_cast<int>(v));
    return end;
}

} // namespace Ember
