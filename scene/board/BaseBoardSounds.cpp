// The board's level sounds, delayed sounds and its random music.
#include "scene/board/BaseBoard.h"

#include "framework/EmberAppBase.h"
#include "framework/StrFormat.h"
#include "framework/TwisterRandom.h"
#include "game/BoardShell.h"
#include "game/DataValues.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/LevelSound.h"
#include "scene/board/ObjectList.h"
#include "scene/board/TransfertZone.h"

namespace Ember {

namespace {

// Sounds that the board plays by itself, outside the level's sounds file, play at full volume.
constexpr int kFullVolume = 100;

// A minimum of 10 and a maximum of 30 ask RandomFloat for a value up to 20 and add 10 to it.
float DrawWait(float minimum, float maximum) {
    return RandomFloat(maximum - minimum) + minimum;
}

} // namespace

// With a delay the sound is only queued, marked as a level sound, and UpdateDelayedSounds calls
// back here with a delay of zero when it is due. Started sounds are looped and owned by
// mLevelSounds.
void CBaseBoard::StartLevelSound(const std::string& path, float delay) {
    if (delay > 0) {
        mDelayedSounds.push_back(DelayedSound{path, delay, true});
        return;
    }
    auto sound = std::make_unique<CLevelSound>();
    sound->looped = true;
    sound->path = path;
    sound->Play();
    mLevelSounds.push_back(std::move(sound));
}

// The one-shot counterpart of StartLevelSound. The sound goes straight to the world host and is
// not kept in mLevelSounds, so StopLevelSound cannot reach it.
void CBaseBoard::PlaySoundDelayed(const std::string& path, float delay) {
    if (delay > 0) {
        mDelayedSounds.push_back(DelayedSound{path, delay, false});
        return;
    }
    GetWorldHost().PlaySound(path, false, kFullVolume, false);
}

void CBaseBoard::UpdateDelayedSounds() {
    for (size_t i = 0; i < mDelayedSounds.size();) {
        DelayedSound& entry = mDelayedSounds[i];
        entry.delay -= gFrameTime;
        if (entry.delay > 0) {
            ++i;
            continue;
        }
        // The entry is moved out before the erase because `entry` refers into the vector. The
        // index is not advanced, as the next entry now stands at i.
        const DelayedSound due = std::move(entry);
        mDelayedSounds.erase(mDelayedSounds.begin() + static_cast<std::ptrdiff_t>(i));
        // The delay of zero matters: StartLevelSound then plays at once and does not append to the
        // list being walked.
        if (due.levelSound)
            StartLevelSound(due.path, 0.0f);
        else
            GetWorldHost().PlaySound(due.path, false, kFullVolume, false);
    }
}

// Stops the first entry with this path. The entry stays in mLevelSounds, which is why
// HasLevelSound asks for the playing state and not just for the path.
void CBaseBoard::StopLevelSound(const std::string& path) {
    for (const auto& sound : mLevelSounds) {
        if (PathsEqual(sound->path, path)) {
            sound->Stop();
            return;
        }
    }
}

// A level sound counts from the moment it is queued. Queued one-shot sounds with the same path do
// not count.
bool CBaseBoard::HasLevelSound(const std::string& path) const {
    for (const DelayedSound& waiting : mDelayedSounds)
        if (waiting.levelSound && PathsEqual(waiting.path, path)) return true;
    for (const auto& sound : mLevelSounds)
        if (PathsEqual(sound->path, path) && sound->IsPlayingOrDue()) return true;
    return false;
}

void CBaseBoard::StopLevelSounds(const std::vector<std::string>& nextLevelLoops) {
    for (const auto& sound : mLevelSounds)
        sound->Stop();
}

void CBaseBoard::LoadRandomMusic(const CXmlNode& element) {
    for (unsigned i = 0; i < element.GetAttributeCount(); ++i) {
        const CXmlAttribute* attribute = element.AttributeAt(i);
        // Any attribute whose name contains "track" adds one, so "track1" and "track2" both work.
        // A path that does not resolve is left out.
        if (attribute->name.find("track") != std::string::npos) {
            const std::string track = DataSoundPath(attribute->value);
            if (!track.empty()) mMusicTracks.push_back(track);
        } else if (attribute->name == "min_wait_time") {
            // A value that cannot be read leaves the limit as it was.
            mMusicMinimumWait = ReadDataFloat(element, attribute->name).value_or(mMusicMinimumWait);
        } else if (attribute->name == "max_wait_time") {
            mMusicMaximumWait = ReadDataFloat(element, attribute->name).value_or(mMusicMaximumWait);
        }
    }
    // Drawn after the loop, because the two limits may stand in any order among the attributes.
    mMusicNextWait = DrawWait(mMusicMinimumWait, mMusicMaximumWait);
}

void CBaseBoard::UpdateRandomMusic() {
    if (mMusicTracks.empty()) return;
    // A stream of -1 means that no track has been started. While a track plays the method returns
    // here, so only silent time is counted.
    if (mMusicStream != -1 && GetBoardShell().IsMusicStreamPlaying(mMusicStream)) return;
    // The count goes on across tracks: a pause is the new wait less the time counted before.
    mMusicWait += gFrameTime;
    if (mMusicNextWait <= mMusicWait) PlayNextRandomTrack();
}

void CBaseBoard::PlayNextRandomTrack() {
    if (mMusicTracks.empty()) return;
    // A single track is taken directly without a random draw. With several, the draw does not
    // exclude the current track, so it may come up twice running.
    std::string track = mMusicTracks.front();
    if (mMusicTracks.size() > 1)
        track = mMusicTracks[static_cast<size_t>(RandomInt(static_cast<int32_t>(mMusicTracks.size())))];
    mCurrentTrack = track;
    // The track is not looped; UpdateRandomMusic watches this stream to learn when it has ended.
    mMusicStream = GetBoardShell().PlayMusic(track, false);
    mMusicNextWait = DrawWait(mMusicMinimumWait, mMusicMaximumWait);
}

} // namespace Ember
