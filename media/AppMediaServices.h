#pragma once
// The media layer's side of the application object: it makes and owns the media objects that
// Ember::EmberAppBase holds (the resource manager, the sound and music managers, the image and
// font caches, the property stores, the debug font)
// and answers the framework's AppMedia interface for them. InstallAppMedia registers it as the
// framework's factory; the program calls it once before the application starts.
#include "framework/AppMedia.h"

#include <memory>

namespace Ember {

class FontCacheSource;

class AppMediaServices : public AppMedia {
public:
    AppMediaServices();
    ~AppMediaServices() override;

    std::unique_ptr<PropertyStore> CreatePropertyStore() override;
    std::unique_ptr<GraphicsFont> CreateDebugFont(std::u16string_view path, int height) override;
    void CreateManagers(const AppSoundHooks& hooks) override;

    ResourceManager* GetResourceManager() override { return mResourceManager.get(); }
    ImageCache* GetImageCache() override { return mImageCache.get(); }
    FontCache* GetFontCache() override { return mFontCache.get(); }
    MusicManager* GetMusicManager() override { return mMusicManager.get(); }
    SoundManager* GetSoundManager() override { return mSoundManager.get(); }

    void ApplyMusicVolume(int volume) override;
    void ApplySoundVolume(int volume) override;
    void UpdateSound() override;
    void PurgeUnreferenced() override;

    void ReleaseResourceManager() override;
    void ReleaseFontCache() override;
    void ReleaseImageCache() override;
    void ReleaseSoundManager() override;
    void ReleaseMusicManager() override;

private:
    std::unique_ptr<ResourceManager> mResourceManager;
    std::unique_ptr<ImageCache> mImageCache;
    std::unique_ptr<FontCache> mFontCache;
    // Hands the framework's controls their own fonts from the font cache while it exists.
    std::unique_ptr<FontCacheSource> mFontSource;
    std::unique_ptr<MusicManager> mMusicManager;
    std::unique_ptr<SoundManager> mSoundManager;
};

void InstallAppMedia();

} // namespace Ember
