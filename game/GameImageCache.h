#pragma once
// The game's own image cache: images by path without extension, each decoded once per episode,
// with a hit mask built at load time so that clicking is one byte lookup, and an optional
// description file beside each image (sprite-sheet cells, frame delay, alpha from a second
// image). It also owns the fallback image "images/no_image" and the hint recharge frames.
//
// Images fetched for the whole run (icons, HUD, cursors, dialog frames: anything requested
// outside an episode preload) are pinned: unloading an episode's images passes them over, so no
// board or widget is left holding a freed image.
#include "game/HitMask.h"
#include "kit/KImageDecoder.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

class EmberImage;

// The 50 pie-shaped hint recharge frames, built once.
extern std::vector<std::unique_ptr<EmberImage>> gHintReloadFrames;

class CGameImageCache {
public:
    static constexpr int kHintReloadFrameCount = 50;

    CGameImageCache();
    ~CGameImageCache();
    CGameImageCache(const CGameImageCache&) = delete;
    CGameImageCache& operator=(const CGameImageCache&) = delete;

    // The folder part with its separator, then the file name without extension, every "/" as
    // "\": the same key for a path with or without its extension and with either separator.
    static std::string MakeKey(std::string_view path);

    // The cached image of the path, loaded on the first request; with the fallback on, the
    // fallback image instead of null when it cannot be loaded. A failed load is tried again on
    // the next request.
    EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask);
    // Decodes side by side the pictures of the paths that are not cached yet, for the GetImage
    // calls that follow while the hold lives.
    kit::DecodeAheadHold DecodeAhead(const std::vector<std::string>& paths) const;
    // The files that GetImage would read for those paths, to decode ahead with others; cached,
    // refused and missing paths give none.
    void ReadAhead(const std::vector<std::string>& paths, std::vector<kit::EncodedImage>& files) const;
    // Null when the key has no mask.
    const HitMask* GetHitMask(const std::string& key) const;
    // Frees the image and mask of exactly that key, unless the image is pinned.
    void Unload(const std::string& key);
    bool IsPinned(const std::string& key) const { return mPinned.count(key) != 0; }
    size_t GetCount() const { return mImages.size(); }

    // While an episode preload runs, the images it loads stay unpinned.
    void BeginEpisodePreload() { ++mPreloadDepth; }
    void EndEpisodePreload() {
        if (mPreloadDepth > 0) --mPreloadDepth;
    }

    // Reads "images/no_image" with its alpha file; it is never cached under a key.
    void LoadFallbackImage();
    EmberImage* GetFallbackImage() const { return mFallback.get(); }

    // Builds gHintReloadFrames from "images/interface/hud/hint_reloading"; later calls do nothing.
    void PrepareHintReloadFrames();

    // Frees every image and mask, the hint frames and the fallback image.
    void Clear();

private:
    void ReadDescriptionFile(const std::string& path, EmberImage& image);
    void BuildMask(const std::string& key, EmberImage& image, bool hitMask);

    std::map<std::string, std::unique_ptr<EmberImage>> mImages;
    std::map<std::string, HitMask> mHitMasks;
    std::set<std::string> mPinned;
    std::unique_ptr<EmberImage> mFallback;
    int mPreloadDepth = 0;
};

} // namespace Ember
