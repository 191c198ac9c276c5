// Feeds arbitrary bytes to the ".anm" text parser as a whole file. What it accepts must keep the
// shape playback relies on (three corners per triangle in every keyframe, finite values) and
// must come back unchanged through the compiled form. It is then played on a scene object, so
// that keyframe values of any size (a scale of 3e38, an alpha of -3e38) reach the object's
// alpha, bounds and hit test.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/WorldHost.h"
#include "media/EmberImage.h"
#include "scene/animation/AnimationCache.h"
#include "scene/animation/AnimationText.h"
#include "scene/animation/CompiledAnimation.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectList.h"

namespace {

constexpr const char* kPath = "data/animations/fuzz.anm";

class PictureHost : public Ember::WorldHost {
public:
    PictureHost() {
        const std::vector<uint32_t> pixels(24 * 16, 0xFF808080u);
        image.SetPixels(pixels.data(), 24, 16);
        Ember::SetWorldHost(this);
    }
    Ember::EmberImage* GetImage(const std::string&, bool, bool) override { return &image; }

    Ember::EmberImage image;
};

void Play(const Ember::AnimationCacheEntry& entry) {
    static PictureHost host;
    // The cache keeps an entry for good; a fresh one takes this input's.
    Ember::CAnimationCache::DestroyInstance();
    Ember::AnimationCacheEntry stored = entry;
    stored.path = kPath;
    Ember::CAnimationCache::Instance()->Store(stored);

    Ember::BackgroundObjectRecord record;
    record.image = "images/fuzz.png";
    record.name = "fuzz";
    record.animation = kPath;
    record.loopFrame = static_cast<int>(entry.keyframes.size() / 2);
    Ember::CDrawableObject object("");
    object.LoadFromRecord(record);
    for (int i = 0; i < 40; ++i)
        object.Update(i % 3 == 0);
    object.GetBounds();
    for (int y = -2; y < 20; y += 5)
        for (int x = -2; x < 30; x += 5)
            object.HitTest(x, y, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Ember::AnimationCacheEntry entry;
    std::string error;
    Ember::ParseAnimationText(std::string_view(reinterpret_cast<const char*>(data), size), entry, error);
    const size_t corners = static_cast<size_t>(entry.triangleCount) * 3;
    if (entry.keyframes.size() > Ember::kMaxAnimationKeyframes || corners > Ember::kMaxAnimationPoints ||
        entry.uvs.size() != corners || !std::isfinite(entry.fps))
        __builtin_trap();
    for (const Ember::AnimationKeyframe& k : entry.keyframes)
        if (k.points.size() != corners || !std::isfinite(k.x) || !std::isfinite(k.angle) || k.angle < 0 ||
            k.angle > 360)
            __builtin_trap();

    const Ember::CompiledAnimationSource source{kPath, size, 1};
    const std::string compiled = Ember::EncodeCompiledAnimation(source, entry);
    Ember::AnimationCacheEntry back;
    if (!Ember::DecodeCompiledAnimation(compiled, source, back) ||
        Ember::EncodeCompiledAnimation(source, back) != compiled)
        __builtin_trap();

    Play(entry);
    return 0;
}
