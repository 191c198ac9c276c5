#include "scene/board/LevelSound.h"

#include "framework/EmberAppBase.h"
#include "framework/StringUtil.h"
#include "framework/TwisterRandom.h"
#include "game/DataPath.h"
#include "game/DataValues.h"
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

int CLevelSound::StartSound(bool loop) const {
    if (path.empty()) return -1;
    return GetWorldHost().PlaySound(path, loop, GetPlayVolume(), false);
}

void CLevelSound::DrawNextWait() {
    nextWait = RandomFloat(maximumWait - minimumWait) + minimumWait;
}

void CLevelSound::LoadFromXml(const CXmlNode& element) {
    if (const CXmlAttribute* a = RequireDataAttribute(element, "path")) {
        path = ToLowerNarrowCopy(a->value);
        std::replace(path.begin(), path.end(), '/', '\\');
        // A path that would leave the game's data (logged by the resolver) plays nothing.
        if (!path.empty() && ResolveDataPath(path).empty()) path.clear();
    }
    looped = ReadDataFlag(element, "looped").value_or(looped);
    if (element.FindAttribute("play_on_start") != nullptr) {
        playOnStart = ReadDataFlag(element, "play_on_start").value_or(playOnStart);
        if (playOnStart)
            startDelay = ReadDataFloat(element, "delay_before_play_on_start").value_or(startDelay);
        // So that the entry plays in the board's first update rather than while it is built.
        if (startDelay == 0) startDelay = 0.01f;
    }
    if (!looped && !playOnStart) {
        minimumWait = ReadDataFloat(element, "min_wait").value_or(minimumWait);
        maximumWait = ReadDataFloat(element, "max_wait").value_or(maximumWait);
        DrawNextWait();
        return;
    }
    if (startDelay > 0) return;
    WorldHost& host = GetWorldHost();
    if (looped && host.IsSoundPlaying(path, &channel)) {
        host.SetSoundVolumeByName(path, GetPlayVolume());
        return;
    }
    channel = StartSound(looped);
}

void CLevelSound::Update() {
    if (playOnStart) {
        // Plays once per board: only in the step where the delay runs out.
        if (startDelay <= 0) return;
        startDelay -= gFrameTime;
        if (startDelay > 0) return;
        if (looped && GetWorldHost().IsSoundPlaying(path, nullptr)) return;
        channel = StartSound(looped);
        stopped = false;
        return;
    }
    // A loop runs by itself.
    if (looped) return;
    // The pause counts from the start of the previous play.
    waited += gFrameTime;
    if (nextWait < waited) {
        channel = StartSound(false);
        waited = 0.0f;
        DrawNextWait();
    }
}

void CLevelSound::Play() {
    if (path.empty()) return;
    channel = StartSound(looped);
    stopped = false;
}

bool CLevelSound::IsPlayingOrDue() const {
    if (playOnStart && startDelay > 0) return true;
    // A one-shot's channel keeps its name after the sound has ended; only a loop plays on.
    return looped && !stopped && channel != -1 && PathsEqual(GetWorldHost().GetSoundName(channel), path);
}

void CLevelSound::Stop() {
    if (channel == -1) return;
    WorldHost& host = GetWorldHost();
    // The channel may hold another sound by now; that one is not ours to stop.
    if (PathsEqual(host.GetSoundName(channel), path)) host.StopSound(channel);
    stopped = true;
}

} // namespace Ember
