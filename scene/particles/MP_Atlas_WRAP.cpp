#include "scene/particles/MP_Atlas_WRAP.h"

#include "framework/Graphics.h"
#include "framework/Log.h"
#include "kit/KGraphic.h"
#include "media/EmberImage.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Manager.h"
#include "scene/particles/MP_Platform.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Shared by every atlas: particles of one emitter go out in as few draws as the batch allows.
Ember::TriVertex gParticleBatch[MP_Atlas_WRAP::kBatchTriangles][3];
int gBatchTriangles = 0;

Ember::Graphics* CurrentGraphics() {
    auto* device = dynamic_cast<MP_Device_WRAP*>(MP_Device::Current());
    return device ? device->GetGraphics() : nullptr;
}

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// The texture's image from the textures folder, the name's last four characters (its
// extension) left for the image loader to find; null, logged, when it cannot be made.
std::unique_ptr<Ember::EmberImage> LoadParticleTexture(const char* file) {
    std::string name = file ? file : "";
    name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    std::unique_ptr<Ember::EmberImage> image;
    MP_Manager* manager = MP_Manager::Current();
    if (IsPlainFileName(name) && manager && manager->GetPlatform()) {
        image.reset(Ember::LoadEmberImage(manager->GetPlatform()->GetTexturesFolder() + name, true));
        if (image && (image->GetWidth() <= 0 || image->GetHeight() <= 0 || !image->GetPixels()))
            image.reset();
    }
    if (!image) Ember::LogLine("NOT CREATE := " + name);
    return image;
}

// The part of the change's rectangle that lies inside a width × height image.
struct Clip {
    int x0, y0, x1, y1;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

Clip ClipTo(const ParticlesAtlasChange& c, int width, int height) {
    const int64_t x1 = static_cast<int64_t>(c.x) + std::max(c.width, 0);
    const int64_t y1 = static_cast<int64_t>(c.y) + std::max(c.height, 0);
    return Clip{std::clamp(c.x, 0, width), std::clamp(c.y, 0, height),
                static_cast<int>(std::clamp<int64_t>(x1, 0, width)),
                static_cast<int>(std::clamp<int64_t>(y1, 0, height))};
}

} // namespace

MP_Atlas_WRAP::MP_Atlas_WRAP(int width, int height, const char* file) : MP_Atlas(width, height, file) {
    if (file && *file) {
        image = LoadParticleTexture(file);
        return;
    }
    if (width <= 0 || height <= 0) {
        Ember::LogLine("ERROR : a particle atlas of " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels is refused");
        return;
    }
    image = std::make_unique<Ember::EmberImage>();
    image->SetSize(width, height);
    image->ClearPixels();
    // Textures come into the atlas after its first upload too, and it may be put on another device:
    // its pixels stay.
    image->SetPurgePixels(false);
}

MP_Atlas_WRAP::~MP_Atlas_WRAP() = default;

void MP_Atlas_WRAP::DestroyTexture() {
    image.reset();
}

void MP_Atlas_WRAP::LoadTexture(const ParticlesAtlasChange& change) {
    // The change's data and length are not looked at: our particle library never sends texture
    // bytes (its textures are files of their own), so every texture comes from the textures
    // folder and nothing is ever written to a temporary one.
    std::unique_ptr<Ember::EmberImage> texture = LoadParticleTexture(change.file);
    if (!texture || !image || !image->GetPixels()) return;
    const int atlasWidth = image->GetWidth();
    const Clip clip = ClipTo(change, atlasWidth, image->GetHeight());
    if (clip.Empty()) return;
    const float fx = static_cast<float>(change.width) / static_cast<float>(texture->GetWidth());
    const float fy = static_cast<float>(change.height) / static_cast<float>(texture->GetHeight());
    const int texWidth = texture->GetWidth();
    const int texHeight = texture->GetHeight();
    const uint32_t* src = texture->GetPixels();
    uint32_t* dst = image->GetPixels();
    // Row by row: the atlas is large, and a column would touch one of its pages per pixel.
    for (int ay = clip.y0; ay < clip.y1; ++ay) {
        const int sy = std::min(static_cast<int>(static_cast<float>(ay - change.y) / fy), texHeight - 1);
        const uint32_t* srcRow = src + static_cast<size_t>(sy) * texWidth;
        uint32_t* dstRow = dst + static_cast<size_t>(ay) * atlasWidth;
        for (int ax = clip.x0; ax < clip.x1; ++ax) {
            const int sx = std::min(static_cast<int>(static_cast<float>(ax - change.x) / fx), texWidth - 1);
            dstRow[ax] = srcRow[sx];
        }
    }
    PixelsChanged(clip.x0, clip.y0, clip.x1, clip.y1);
}

void MP_Atlas_WRAP::PixelsChanged(int x0, int y0, int x1, int y1) {
    // Once the atlas is on the device only the changed rectangle goes there; until then the
    // whole atlas goes at its first drawing, in one upload.
    KGraphic* texture = image->IsTextureCurrent() && !image->ArePixelsChanged() ? image->GetTexture() : nullptr;
    const int width = image->GetWidth();
    if (texture == nullptr || !texture->isOnDevice() || x0 >= x1 || y0 >= y1 ||
        !texture->updatePictureRect(x0, y0, x1 - x0, y1 - y0,
                                    image->GetPixels() + static_cast<size_t>(y0) * width + x0, width))
        image->MarkPixelsChanged();
}

void MP_Atlas_WRAP::CleanRectangle(const ParticlesAtlasChange& change) {
    if (!image || !image->GetPixels()) return;
    const int atlasWidth = image->GetWidth();
    const Clip clip = ClipTo(change, atlasWidth, image->GetHeight());
    uint32_t* dst = image->GetPixels();
    for (int y = clip.y0; y < clip.y1; ++y)
        std::fill(dst + static_cast<size_t>(y) * atlasWidth + clip.x0,
                  dst + static_cast<size_t>(y) * atlasWidth + clip.x1, 0u);
    PixelsChanged(clip.x0, clip.y0, clip.x1, clip.y1);
}

void MP_Atlas_WRAP::FlushBatch() {
    Ember::Graphics* g = CurrentGraphics();
    if (g && image && gBatchTriangles > 0) g->DrawTrianglesTex(image.get(), gParticleBatch, gBatchTriangles);
    gBatchTriangles = 0;
}

void MP_Atlas_WRAP::DrawParticle(const ParticlesQuad& quad, float alpha) {
    Ember::Graphics* g = CurrentGraphics();
    if (!g) return;
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    uint32_t color = quad.color;
    if (a != 1.0f) {
        auto scaled = [a](uint32_t c, int shift) {
            return static_cast<uint32_t>(static_cast<float>((c >> shift) & 0xFFu) * a) << shift;
        };
        if (g->GetDrawMode() == Ember::DRAWMODE_ADDITIVE)
            color = scaled(color, 24) | scaled(color, 16) | scaled(color, 8) | scaled(color, 0);
        else
            color = scaled(color, 24) | (color & 0x00FFFFFFu);
    }
    const float tx = g->GetTranslateX();
    const float ty = g->GetTranslateY();
    auto vertex = [&](int corner) {
        const ParticlesCorner& c = quad.corners[corner];
        return Ember::TriVertex{c.x + tx, c.y + ty, c.u, c.v, color};
    };
    Ember::TriVertex(&first)[3] = gParticleBatch[gBatchTriangles];
    first[0] = vertex(0);
    first[1] = vertex(1);
    first[2] = vertex(3);
    Ember::TriVertex(&second)[3] = gParticleBatch[gBatchTriangles + 1];
    second[0] = vertex(1);
    second[1] = vertex(2);
    second[2] = vertex(3);
    gBatchTriangles += 2;
    if (gBatchTriangles >= kBatchTriangles) FlushBatch();
}

void MP_Atlas_WRAP::SetIntense(bool intense) {
    if (Ember::Graphics* g = CurrentGraphics())
        g->SetDrawMode(intense ? Ember::DRAWMODE_ADDITIVE : Ember::DRAWMODE_NORMAL);
}
