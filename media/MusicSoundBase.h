#pragma once
// The common base of the sound and music managers: it starts the kit's sound system (through the
// base sound object it owns) and holds the two process-wide volumes, music and sound effects.
// It also carries what both managers share: the slot record, the id checks, the loading of a kit
// sound with the focus rule, and the fade step.
#include "framework/AppMedia.h"
#include "kit/KSound.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace Ember {

// One id's record in either manager. A free slot has no sound, an empty name and zero numbers.
struct SoundSlot {
    std::unique_ptr<KSound> sound;
    std::u16string name;
    int baseVolume = 0;
    float fadeVolume = 0.0f;
    int volume = 0;

    void Reset() { *this = SoundSlot(); }
};

// What the managers ask of the application object that owns them. Whoever creates the managers
// fills these in; with none, the application counts as focused and stores nothing.
using SoundAppHooks = AppSoundHooks;

class MusicSoundBase {
public:
    static constexpr int kSlotCount = 256;
    using Slots = std::array<SoundSlot, kSlotCount>;

    MusicSoundBase();
    virtual ~MusicSoundBase();
    MusicSoundBase(const MusicSoundBase&) = delete;
    MusicSoundBase& operator=(const MusicSoundBase&) = delete;

    virtual void Update() = 0;

    // Process-wide; a value outside 0..100 is reported and clamped.
    static void SetMusicVolume(int volume);
    static void SetSoundVolume(int volume);
    static int GetMusicVolume();
    static int GetSoundVolume();

    // True when the kit has opened its sound device.
    static bool IsSoundAvailable();

    static void SetAppHooks(SoundAppHooks hooks);

protected:
    static bool IsValidId(int id) { return id >= 0 && id < kSlotCount; }
    static int ClampVolume(int volume) { return volume < 0 ? 0 : volume > 100 ? 100 : volume; }
    static bool AppHasFocus();

    // The highest id from 255 down whose slot is free and that `skip` does not exclude; -1 when
    // there is none.
    static int HighestFreeId(const Slots& slots, const std::function<bool(int)>& skip = {});
    // The id of the loaded slot with exactly this name, or -1.
    static int FindLoadedName(const Slots& slots, const std::u16string& name);

    // A new kit sound with `load` run on it: the kit's sound is resumed for the load (it refuses
    // loads while suspended) and suspended again when the application is in the background.
    // Null when the load fails.
    static std::unique_ptr<KSound> LoadKitSound(const std::function<bool(KSound&)>& load);

    enum class FadeEnd { Running, AtZero, AtVolume };
    // One step of a fade on a slot: the running volume moves by speed, stops at 0 or at the
    // slot's volume, and the kit sound gets its integer part.
    static FadeEnd StepFade(SoundSlot& slot, KSound& sound, float speed);

private:
    static void ApplyVolume(bool music, int volume);

    std::unique_ptr<KSound> mBaseSound;
};

} // namespace Ember
