/*
 * Supplies the application with its property store, debug font, caches and sound managers through
 * one services object. InstallAppMedia registers the factory that makes that object,
 * CreateManagers then builds the managers, and the release methods take them down one by one. The
 * managers refer to each other by plain pointer or reference, so the order of creation and release
 * matters. Releasing twice, or before anything was created, is harmless because empty pointers are
 * checked.
 */
#include "media/AppMediaServices.h"

#include "media/EmberFont.h"
#include "media/EmberProperties.h"
#include "media/EmberPropertiesParser.h"
#include "media/EmberPropertiesWriter.h"
#include "media/FontCache.h"
#include "media/FontCacheSource.h"
#include "media/ImageCache.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "media/SoundManager.h"

namespace Ember {

namespace {

// Adapts an EmberProperties set to the PropertyStore interface. The parser and the writer are made
// per call and work on the one set held here, so parsed values are visible to the getters at once.
class EmberPropertyStore : public PropertyStore {
public:
    EmberProperties* Properties() override { return &mProperties; }

    bool ParseFile(std::u16string_view path) override {
        EmberPropertiesParser parser(&mProperties);
        return parser.ParsePropertiesFile(path);
    }

    bool WriteFile(std::u16string_view path) override {
        EmberPropertiesWriter writer(&mProperties);
        return writer.WritePropertiesFile(path);
    }

    // Like the other getters, this leaves the output untouched when the key is missing, so a
    // caller can put its default there beforehand.
    bool GetInt(const std::u16string& key, int& out) const override {
        if (!mProperties.HasInteger(key)) return false;
        out = mProperties.GetInteger(key);
        return true;
    }
    bool GetBool(const std::u16string& key, bool& out) const override {
        if (!mProperties.HasBoolean(key)) return false;
        out = mProperties.GetBoolean(key);
        return true;
    }
    bool GetString(const std::u16string& key, std::u16string& out) const override {
        if (!mProperties.HasString(key)) return false;
        out = mProperties.GetString(key);
        return true;
    }
    bool GetStringVector(const std::u16string& key, std::vector<std::u16string>& out) const override {
        if (!mProperties.HasStringVector(key)) return false;
        out = mProperties.GetStringVector(key);
        return true;
    }
    void SetInt(const std::u16string& key, int value) override { mProperties.SetInteger(key, value); }
    void SetBool(const std::u16string& key, bool value) override { mProperties.SetBoolean(key, value); }
    void SetString(const std::u16string& key, const std::u16string& value) override {
        mProperties.SetString(key, value);
    }

private:
    EmberProperties mProperties;
};

} // namespace

AppMediaServices::AppMediaServices() = default;

// The resource manager goes first because it was handed pointers to all four others. The hooks are
// cleared last, so they remain set while the sound and music managers shut down.
AppMediaServices::~AppMediaServices() {
    ReleaseResourceManager();
    ReleaseFontCache();
    ReleaseImageCache();
    ReleaseSoundManager();
    ReleaseMusicManager();
    MusicSoundBase::SetAppHooks({});
}

std::unique_ptr<PropertyStore> AppMediaServices::CreatePropertyStore() {
    return std::make_unique<EmberPropertyStore>();
}

std::unique_ptr<GraphicsFont> AppMediaServices::CreateDebugFont(std::u16string_view path, int height) {
    auto font = std::make_unique<EmberFont>(path);
    font->SetTrueTypeHeight(height);
    return font;
}

// The hooks are set before any manager exists, so they are already in place when the sound and
// music managers are constructed. The font source is built on the font cache and so has to follow
// it.
void AppMediaServices::CreateManagers(const AppSoundHooks& hooks) {
    MusicSoundBase::SetAppHooks(hooks);
    mImageCache = std::make_unique<ImageCache>();
    mFontCache = std::make_unique<FontCache>();
    mFontSource = std::make_unique<FontCacheSource>(*mFontCache);
    SetFontSource(mFontSource.get());
    mMusicManager = std::make_unique<MusicManager>();
    mSoundManager = std::make_unique<SoundManager>();
    // Made last so that it can be handed what it loads through; it still goes first at the end.
    mResourceManager = std::make_unique<ResourceManager>(
        ResourceServices{mImageCache.get(), mFontCache.get(), mSoundManager.get(), mMusicManager.get()});
}

void AppMediaServices::ReleaseResourceManager() {
    mResourceManager.reset();
}

// The volume is set through a static call on the shared base, so this needs no music manager; the
// sound volume works the same way.
void AppMediaServices::ApplyMusicVolume(int volume) {
    MusicSoundBase::SetMusicVolume(volume);
}

void AppMediaServices::ApplySoundVolume(int volume) {
    MusicSoundBase::SetSoundVolume(volume);
}

// The checks allow this to be called before CreateManagers and after either manager has been
// released.
void AppMediaServices::UpdateSound() {
    if (mSoundManager) mSoundManager->Update();
    if (mMusicManager) mMusicManager->Update();
}

void AppMediaServices::PurgeUnreferenced() {
    if (mFontCache) mFontCache->Purge(false);
    if (mImageCache) mImageCache->Purge(false);
}

void AppMediaServices::ReleaseFontCache() {
    // The global font source is cleared only while it is still this object's own, so one installed
    // since by other code stays. This comes before the reset, which would otherwise leave the
    // global pointer dangling.
    if (GetFontSource() == mFontSource.get()) SetFontSource(nullptr);
    // The source holds a reference to the cache and therefore goes before it.
    mFontSource.reset();
    if (mFontCache) mFontCache->Purge(true);
    mFontCache.reset();
}

void AppMediaServices::ReleaseImageCache() {
    if (mImageCache) mImageCache->Purge(true);
    mImageCache.reset();
}

void AppMediaServices::ReleaseSoundManager() {
    if (mSoundManager) mSoundManager->ReleaseAllSamples();
    mSoundManager.reset();
}

void AppMediaServices::ReleaseMusicManager() {
    if (mMusicManager) mMusicManager->ReleaseAllStreams();
    mMusicManager.reset();
}

// The factory makes a new, empty services object on each call; its managers exist only once
// CreateManagers has run.
void InstallAppMedia() {
    SetAppMediaFactory([] { return std::make_unique<AppMediaServices>(); });
}

} // namespace Ember
