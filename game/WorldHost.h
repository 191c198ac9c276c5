#pragma once
// What the game data layer needs of the game application: the board and close-ups on screen,
// images from the game's image cache, game texts and animation preloading. The application
// installs itself with SetWorldHost; until then (and in tools) a host that has nothing answers.
#include "kit/KImageDecoder.h"

#include <string>
#include <vector>

namespace Ember {

class EmberImage;
struct HitMask;
class WorldBoard;
class WorldCloseUp;

// The dialog ids under which the close-up view and the ship's chest open.
constexpr int kCloseUpDialogId = 2;
constexpr int kChestDialogId = 7;

class WorldHost {
public:
    virtual ~WorldHost() = default;

    // Null before the first level.
    virtual WorldBoard* GetCurrentBoard() { return nullptr; }
    // The close-up view open as dialog 2, and the chest close-up open as dialog 7; null when none.
    virtual WorldCloseUp* GetCloseUp() { return nullptr; }
    virtual WorldCloseUp* GetChestCloseUp() { return nullptr; }

    // An image of the game's image cache by path without extension; with the fallback on, the
    // fallback image when it cannot be loaded.
    virtual EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) { return nullptr; }
    // Decodes side by side the pictures of the paths that GetImage is about to be asked for.
    virtual kit::DecodeAheadHold DecodeImagesAhead(const std::vector<std::string>& paths) { return {}; }
    // The hit mask the image cache built for an image key (folder, file title, "\\" separators);
    // null when it has none.
    virtual const HitMask* GetHitMask(const std::string& key) { return nullptr; }
    // Frees the cached image and hit mask of that exact cache key, when held.
    virtual void UnloadImage(const std::string& key) {}
    // Images first loaded between these two calls belong to the episode being preloaded: leaving
    // the episode frees them. Every other image is kept for the whole run.
    virtual void BeginEpisodePreload() {}
    virtual void EndEpisodePreload() {}
    virtual std::u16string GetText(int id) { return {}; }
    // Whether the game-text table holds the id (a held text may be empty).
    virtual bool HasText(int id) const { return false; }
    // Loads an animation file into the animation cache (writing its cached form when needed).
    virtual void PreloadAnimation(const std::string& path) {}
    // Plays a sound by path without extension (volume 0..100); the channel that holds it, -1
    // when there is no sound.
    virtual int PlaySound(const std::string& path, bool looped, int volume, bool secondCopy) { return -1; }
    virtual void StopSound(int channel) {}
    // The sound loaded in a channel; empty when none.
    virtual std::string GetSoundName(int channel) { return {}; }
    // Whether the named sound plays; gives its channel when `channel` is not null.
    virtual bool IsSoundPlaying(const std::string& name, int* channel) { return false; }
    virtual void SetSoundVolumeByName(const std::string& name, int volume) {}
    // The volume (0..100) of what plays in a channel.
    virtual void SetSoundVolume(int channel, int volume) {}
};

// The host in use; never null.
WorldHost& GetWorldHost();
// Installs a host (null for none); returns the one it replaces.
WorldHost* SetWorldHost(WorldHost* host);

// Asks the open close-up view and the open chest, when there are, to close after the delay.
void CloseCloseUpDialogs(float delaySeconds);

} // namespace Ember
