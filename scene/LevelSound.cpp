/*
 * Loads one sound entry of a level from XML and plays it through the world host. Loading sorts the
 * entries: one neither looped nor played on start only draws a random wait, one with a start delay
 * is left for later, and a looped one without a delay starts at once. Volumes are scaled by the
 * ambient setting at the moment of playing.
 */
#include "scene/LevelSound.h"

#include "framework/StringUtil.h"
#include "framework/TwisterRandom.h"
#include "game/GameUtil.h"
#include "game/StartupData.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"

#include <algorithm>

namespace Ember {

CLevelSound::CLevelSound() = default;

CLevelSound::~CLevelSound() = default;

int CLevelSound::GetPlayVolume() const {
    return static_cast<int>(volume * gGameSettings.ambient_sounds_volume);
}

void CLevelSound::LoadFromXml(const CXmlNode& element) {
    if (const CXmlAttribute* a = element.FindAttribute("path")) {
        path = ToLowerNarrowCopy(a->value);
        std::replace(path.begin(), path.end(), '/', '\\');
    }
    if (const CXmlAttribute* a = element.FindAttribute("looped")) looped = TextToInt(a->value) != 0;
    if (const CXmlAttribute* a = element.FindAttribute("play_on_start")) {
        playOnStart = TextToInt(a->value) != 0;
        if (playOnStart) {
            if (const CXmlAttribute* d = element.FindAttribute("delay_before_play_on_start"))
                startDelay = static_cast<float>(TextToDouble(d->value));
        }
        // So that the entry plays in the board's first update rather than while it is built.
        if (startDelay == 0) startDelay = 0.01f;
    }
    if (!looped && !playOnStart) {
        if (const CXmlAttribute* a = element.FindAttribute("min_wait"))
            minimumWait = static_cast<float>(TextToDouble(a->value));
        if (const CXmlAttribute* a = element.FindAttribute("max_wait"))
            maximumWait = static_cast<float>(TextToDouble(a->value));
        // With a minimum of 5 and a maximum of 12, a random part of the span of 7 is added to 5.
        nextWait = RandomFloat(maximumWait - minimumWait) + minimumWait;
        return;
    }
    if (startDelay > 0) return;
    WorldHost& host = GetWorldHost();
    // A loop already playing under this path only gets this entry's volume; starting it again
    // would layer a second copy over the first.
    if (looped && host.IsSoundPlaying(path, &channel)) {
        host.SetSoundVolumeByName(path, GetPlayVolume());
        return;
    }
    channel = host.PlaySound(path, looped, GetPlayVolume(), false);
}

void CLevelSound::Update() {}

void CLevelSound::Play() {
    if (!path.empty()) channel = GetWorldHost().PlaySound(path, looped, GetPlayVolume(), false);
}

} // namespace Ember
