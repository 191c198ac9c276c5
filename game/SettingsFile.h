#pragma once
// The player's machine-wide choices in "settings.xml" in the per-user data folder: window mode,
// music and effect volumes, mute and vertical sync (element "root" with five attributes). The
// game application reads it once before the window opens and writes it when the options dialog
// closes and when the game ends.
#include <string>

namespace Ember {

struct SettingsFileValues {
    bool windowed = true;
    int musicVolume = 70;  // 0..100
    int sfxVolume = 40;    // 0..100
    int muteCount = 0;     // all mutes in force
    int autoMuteCount = 0; // the part of them applied automatically, not asked for
    bool vSyncWanted = true;
    // Asked for and not found broken; what is written.
    bool vSyncActive = true;
};

// The per-user data folder followed by "settings.xml".
std::u16string GetSettingsPath();
// Without a file the music volume becomes 70 and the effects 40; the other values stay. With a
// file, a missing volume becomes 70, and volumes are held within 0..100.
void ReadSettingsFile(SettingsFileValues& values);
// True when the file was written.
bool WriteSettingsFile(const SettingsFileValues& values);

} // namespace Ember
