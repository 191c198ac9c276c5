/*
 * Lays textures out in atlases and queues the steps that let the caller build the same layout.
 * AddTexture hands out indices, Build scales and places textures, NextChange drains the queue and
 * Placement turns a stored pixel place into atlas coordinates. An index is a position in
 * mTextures, so it holds until Clear. The opening of an atlas is queued before the loads into it,
 * so changes must be carried out in the order they come.
 */
#include "particles/AtlasBuilder.h"

#include "kit/KTextEncoding.h"
#include "particles/ParticleLog.h"

#include <algorithm>
#include <cmath>

namespace particles {

namespace {
constexpr int kMaxAtlasSide = 16384;
constexpr int kMaxPadding = 1024;
} // namespace

int AtlasBuilder::AddTexture(const std::string& file, int width, int height) {
    auto key = std::make_tuple(file, width, height);
    auto it = mIndex.find(key);
    if (it != mIndex.end()) return it->second;
    Texture t;
    t.file = file;
    t.width = width;
    t.height = height;
    mTextures.push_back(std::move(t));
    const int index = static_cast<int>(mTextures.size()) - 1;
    mIndex.emplace(std::move(key), index);
    return index;
}

void AtlasBuilder::SetStartingScale(float scale) {
    if (std::isfinite(scale)) mStartingScale = std::clamp(scale, 0.01f, 1.0f);
}

float AtlasBuilder::Build(int atlasWidth, int atlasHeight, const std::vector<int>& textures, int padding,
                          float scaleStep) {
    // The 0 cannot be mistaken for a scale: the starting scale is at least 0.01 and textures are
    // placed only at scales above 0.
    if (atlasWidth <= 0 || atlasHeight <= 0) return 0;
    atlasWidth = std::min(atlasWidth, kMaxAtlasSide);
    atlasHeight = std::min(atlasHeight, kMaxAtlasSide);
    padding = std::clamp(padding, 0, kMaxPadding);
    if (!std::isfinite(scaleStep)) scaleStep = 0.01f;
    // The lower bound keeps the search for a scale short: from 1 down in steps of 0.001 it ends
    // after about a thousand tries.
    scaleStep = std::clamp(scaleStep, 0.001f, 1.0f);

    struct Item {
        int texture;
        int width;
        int height;
    };
    std::vector<Item> items;
    float smallest = mStartingScale;
    for (int index : textures) {
        if (index < 0 || index >= static_cast<int>(mTextures.size())) continue;
        const Texture& t = mTextures[index];
        if (t.atlas >= 0) continue;
        // The atlas number is set only in the later loop, so an index listed twice has to be
        // caught here.
        if (std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.texture == index; }))
            continue;
        // Scales are worked out as start − k × step so that no rounding piles up over the steps.
        bool fits = false;
        for (int k = 0;; ++k) {
            // With start 1, step 0.01 and padding 2, a 300 x 100 texture for a 256 x 256 atlas
            // fails at 0.85 (255 + 4 pixels wide) and is taken at 0.84 (252 + 4).
            const float scale = mStartingScale - static_cast<float>(k) * scaleStep;
            if (scale <= 0) break;
            const int w = std::max(1, static_cast<int>(std::lround(t.width * scale)));
            const int h = std::max(1, static_cast<int>(std::lround(t.height * scale)));
            if (w + 2 * padding <= atlasWidth && h + 2 * padding <= atlasHeight) {
                items.push_back(Item{index, w, h});
                smallest = std::min(smallest, scale);
                fits = true;
                break;
            }
        }
        if (!fits)
            LogLine("texture '" + kit::EscapeForLog(t.file) + "' does not fit an atlas of " +
                    std::to_string(atlasWidth) + " x " + std::to_string(atlasHeight) +
                    " at any scale; its emitters are not drawn");
    }
    // Tall rectangles first fill the shelves best.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.height > b.height; });

    // Clever mode also fills gaps in earlier atlases of the same size; otherwise this build starts
    // behind the last one and leaves the earlier ones alone.
    const int firstAtlas = mClever ? 0 : mPacker.AtlasCount();
    for (const Item& item : items) {
        bool opened = false;
        auto spot =
            mPacker.Place(item.width, item.height, padding, atlasWidth, atlasHeight, firstAtlas, opened);
        if (!spot) continue;
        if (opened) {
            ParticlesAtlasChange change{};
            change.type = kParticlesNewAtlas;
            change.atlas = spot->atlas;
            change.width = atlasWidth;
            change.height = atlasHeight;
            mChanges.push_back(change);
        }
        Texture& t = mTextures[item.texture];
        t.atlas = spot->atlas;
        t.x = spot->x;
        t.y = spot->y;
        t.placedWidth = item.width;
        t.placedHeight = item.height;
        ParticlesAtlasChange change{};
        change.type = kParticlesLoadTexture;
        change.atlas = t.atlas;
        change.x = t.x;
        change.y = t.y;
        change.width = t.placedWidth;
        change.height = t.placedHeight;
        // The change borrows the characters held in mTextures, so the pointer is good only until
        // Clear.
        change.file = t.file.c_str();
        mChanges.push_back(change);
    }
    return smallest;
}

bool AtlasBuilder::NextChange(ParticlesAtlasChange& change) {
    if (mChanges.empty()) return false;
    change = mChanges.front();
    mChanges.pop_front();
    return true;
}

bool AtlasBuilder::Placement(int texture, int& atlas, AtlasUv& uv) const {
    if (texture < 0 || texture >= static_cast<int>(mTextures.size())) return false;
    const Texture& t = mTextures[texture];
    if (t.atlas < 0) return false;
    const float w = static_cast<float>(mPacker.AtlasWidth(t.atlas));
    const float h = static_cast<float>(mPacker.AtlasHeight(t.atlas));
    atlas = t.atlas;
    // The padding is left out: x = 64 and a placed width of 32 in an atlas 256 wide give u from
    // 0.25 to 0.375.
    uv.u0 = t.x / w;
    uv.v0 = t.y / h;
    uv.u1 = (t.x + t.placedWidth) / w;
    uv.v1 = (t.y + t.placedHeight) / h;
    return true;
}

void AtlasBuilder::Clear() {
    mTextures.clear();
    mIndex.clear();
    mPacker.Clear();
    mChanges.clear();
}

} // namespace particles
