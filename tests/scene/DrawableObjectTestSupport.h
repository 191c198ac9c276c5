#pragma once
// Fixtures of the scene-object tests: a world host holding images and hit masks by image key and
// recording the sounds it plays, pictures made by the test, and a data root with the animation
// cache emptied.
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "game/HitMask.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"
#include "scene/board/DrawableObject.h"
#include "tests/scene/AnimationTestSupport.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace objecttest {

inline std::string Key(const std::string& path) {
    std::string key = Ember::GetFileDir(path, true) + Ember::GetFileName(path, true);
    std::replace(key.begin(), key.end(), '/', '\\');
    return key;
}

// An image whose pixels come from the function.
inline std::unique_ptr<Ember::EmberImage> Picture(int width, int height,
                                                  const std::function<uint32_t(int, int)>& argb) {
    auto image = std::make_unique<Ember::EmberImage>();
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = argb(x, y);
    image->SetPixels(pixels.data(), width, height);
    return image;
}

inline std::unique_ptr<Ember::EmberImage> Solid(int width, int height, uint32_t argb = 0xFFFFFFFFu) {
    return Picture(width, height, [argb](int, int) { return argb; });
}

// Images and masks by key (folder, file title, "\"), as the game's image cache keeps them.
class ObjectHost : public Ember::WorldHost {
public:
    ObjectHost() { mOld = Ember::SetWorldHost(this); }
    ~ObjectHost() override { Ember::SetWorldHost(mOld); }

    // Adds an image with a mask of its alpha (non-zero alpha is solid).
    Ember::EmberImage* Add(const std::string& path, std::unique_ptr<Ember::EmberImage> image) {
        Ember::EmberImage* raw = image.get();
        Ember::HitMask mask;
        mask.width = raw->GetWidth();
        mask.height = raw->GetHeight();
        const uint32_t* pixels = raw->GetPixels();
        for (int i = 0; i < mask.width * mask.height; ++i)
            mask.bytes.push_back((pixels[i] >> 24) != 0 ? 1 : 0);
        masks[Key(path)] = std::move(mask);
        images[Key(path)] = std::move(image);
        return raw;
    }
    Ember::WorldBoard* GetCurrentBoard() override { return board; }
    Ember::EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) override {
        auto it = images.find(Key(path));
        if (it != images.end()) return it->second.get();
        return fallback ? placeholder.get() : nullptr;
    }
    const Ember::HitMask* GetHitMask(const std::string& key) override {
        auto it = masks.find(key);
        return it != masks.end() ? &it->second : nullptr;
    }
    int PlaySound(const std::string& path, bool looped, int volume, bool secondCopy) override {
        sounds.push_back(path);
        return 1;
    }

    Ember::WorldBoard* board = nullptr;
    std::map<std::string, std::unique_ptr<Ember::EmberImage>> images;
    std::map<std::string, Ember::HitMask> masks;
    std::unique_ptr<Ember::EmberImage> placeholder = Solid(8, 8);
    std::vector<std::string> sounds;

private:
    Ember::WorldHost* mOld;
};

class ObjectFixture : public animtest::AnimationFixture {
protected:
    // Steps of 0.01 s.
    static void Steps(Ember::CDrawableObject& object, int count, bool highlighted = false) {
        for (int i = 0; i < count; ++i)
            object.Update(highlighted);
    }
    ObjectHost host;
};

} // namespace objecttest
