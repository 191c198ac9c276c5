#pragma once
// The media objects that the application object owns. The media layer lies above the framework,
// so the framework only declares what the application needs of them here; the media layer fills
// it in (media/AppMediaServices.h) and installs its factory with SetAppMediaFactory before the
// application starts. Without a factory the application runs with no media objects: no sound,
// no caches, and a settings store that keeps nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

class EmberProperties;
class FontCache;
class GraphicsFont;
class ImageCache;
class MusicManager;
class ResourceManager;
class SoundManager;

// A property store (Ember::EmberProperties) with its file reader and writer.
class PropertyStore {
public:
    virtual ~PropertyStore() = default;

    virtual EmberProperties* Properties() = 0;
    // Reads a property file over the values present; false when it could not be read.
    virtual bool ParseFile(std::u16string_view path) = 0;
    // Writes the store (the extension picks the form).
    virtual bool WriteFile(std::u16string_view path) = 0;

    virtual bool GetInt(const std::u16string& key, int& out) const = 0;
    virtual bool GetBool(const std::u16string& key, bool& out) const = 0;
    virtual bool GetString(const std::u16string& key, std::u16string& out) const = 0;
    virtual bool GetStringVector(const std::u16string& key, std::vector<std::u16string>& out) const = 0;
    virtual void SetInt(const std::u16string& key, int value) = 0;
    virtual void SetBool(const std::u16string& key, bool value) = 0;
    virtual void SetString(const std::u16string& key, const std::u16string& value) = 0;
};

// What the sound managers ask of the application.
struct AppSoundHooks {
    std::function<bool()> hasFocus;
    // The volume that was applied, for the application's own stored copy.
    std::function<void(int)> musicVolumeApplied;
    std::function<void(int)> soundVolumeApplied;
};

class AppMedia {
public:
    virtual ~AppMedia() = default;

    virtual std::unique_ptr<PropertyStore> CreatePropertyStore() = 0;
    // The TrueType font of the debug overlays at a pixel height; null when it cannot be made.
    virtual std::unique_ptr<GraphicsFont> CreateDebugFont(std::u16string_view path, int height) = 0;

    // Makes the managers in start-up order: resource manager, image cache, font cache, music
    // manager, sound manager.
    virtual void CreateManagers(const AppSoundHooks& hooks) = 0;

    virtual ResourceManager* GetResourceManager() = 0;
    virtual ImageCache* GetImageCache() = 0;
    virtual FontCache* GetFontCache() = 0;
    virtual MusicManager* GetMusicManager() = 0;
    virtual SoundManager* GetSoundManager() = 0;

    // Applied through the managers' common base; nothing when the manager is missing.
    virtual void ApplyMusicVolume(int volume) = 0;
    virtual void ApplySoundVolume(int volume) = 0;

    // One fixed update of the sound manager, then of the music manager.
    virtual void UpdateSound() = 0;
    // After every pass: the unreferenced fonts, then images, leave their caches.
    virtual void PurgeUnreferenced() = 0;

    // Shut-down, in the order the application calls them. Each leaves its object gone.
    virtual void ReleaseResourceManager() = 0;
    // Purges everything (referenced or not) before deleting.
    virtual void ReleaseFontCache() = 0;
    virtual void ReleaseImageCache() = 0;
    // Releases all samples or streams before deleting.
    virtual void ReleaseSoundManager() = 0;
    virtual void ReleaseMusicManager() = 0;
};

using AppMediaFactory = std::function<std::unique_ptr<AppMedia>()>;
// Returns the factory it replaces.
AppMediaFactory SetAppMediaFactory(AppMediaFactory factory);
// The media objects of a new application; null without a factory.
std::unique_ptr<AppMedia> CreateAppMedia();

} // namespace Ember
