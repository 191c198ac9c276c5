// Feeds arbitrary bytes to the ".anm" text parser as a whole file. What it accepts must keep the
// shape playback relies on (three corners per triangle in every keyframe, finite values) and
// must come back unchanged through the compiled form.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scene/AnimationText.h"
#include "scene/CompiledAnimation.h"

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

    const Ember::CompiledAnimationSource source{"data/animations/fuzz.anm", size, 1};
    const std::string compiled = Ember::EncodeCompiledAnimation(source, entry);
    Ember::AnimationCacheEntry back;
    if (!Ember::DecodeCompiledAnimation(compiled, source, back) ||
        Ember::EncodeCompiledAnimation(source, back) != compiled)
        __builtin_trap();
    return 0;
}
