// Feeds arbitrary bytes to the reader of the per-user compiled animation cache, as the cached
// form of one fixed source. Whatever it accepts is within the limits, has three corners per
// triangle in every keyframe, and writes back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scene/animation/CompiledAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The seeds are made for this source.
    const Ember::CompiledAnimationSource source{"/data/animations/seed.anm", 100, 1};
    Ember::AnimationCacheEntry entry;
    if (!Ember::DecodeCompiledAnimation(bytes, source, entry)) {
        if (!entry.keyframes.empty() || !entry.uvs.empty() || entry.triangleCount != 0) __builtin_trap();
        return 0;
    }
    const size_t corners = static_cast<size_t>(entry.triangleCount) * 3;
    if (entry.keyframes.size() > Ember::kMaxAnimationKeyframes || corners > Ember::kMaxAnimationPoints ||
        entry.uvs.size() != corners)
        __builtin_trap();
    for (const Ember::AnimationKeyframe& k : entry.keyframes)
        if (k.points.size() != corners) __builtin_trap();
    if (Ember::EncodeCompiledAnimation(source, entry) != bytes) __builtin_trap();
    return 0;
}
