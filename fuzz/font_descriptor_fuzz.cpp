// Feeds arbitrary bytes to the font-descriptor reader as a descriptor file and runs its
// commands; every "LayerSetImage" gets the same 64 × 64 image. A font that loads is then
// measured and drawn at a few sizes and tags into a small software target.
#include "framework/Graphics.h"
#include "kit/KWindow.h"
#include "media/ActiveFontLayer.h"
#include "media/EmberImage.h"
#include "media/FontData.h"
#include "media/ImageFont.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class FixedImageFontData : public Ember::FontData {
protected:
    Ember::EmberImage* LoadLayerImage(const std::string&) override {
        std::vector<uint32_t> pixels(64 * 64);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (i * 2654435761u) | 0x80000000u;
        auto* image = new Ember::EmberImage;
        image->SetPixels(pixels.data(), 64, 64);
        return image;
    }
};

KWindow& Target() {
    static KWindow* window = [] {
        auto* w = new KWindow;
        w->createOffscreen(64, 64);
        Ember::Graphics::SetScreenSize(64, 64);
        // Scaled glyph rows stay small, so a font asking for a huge size costs little.
        Ember::ActiveFontLayer::SetRowLimitForTesting(256, 256);
        return w;
    }();
    return *window;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Target();
    auto* fontData = new FixedImageFontData;
    fontData->Ref();
    fontData->LoadFromBytes(nullptr, "fonts/fuzz.txt",
                            std::string_view(reinterpret_cast<const char*>(data), size));
    if (fontData->IsLoaded()) {
        Ember::ImageFont font(fontData);
        // Text from the input's own characters, plus the usual ones.
        std::u16string text = u"Ab 1.é";
        for (size_t i = 0; i + 1 < size && text.size() < 48; i += 7)
            text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
        Ember::Graphics g;
        std::vector<Ember::Rect> rects;
        int width = -1;
        const int sizes[] = {font.GetDefaultPointSize(), 7, 31};
        for (int pointSize : sizes) {
            font.SetPointSize(pointSize);
            font.StringWidth(text);
            font.RenderString(g, 3, 20, text, Ember::Color{200, 100, 50, 255}, Ember::Rect{}, &rects, &width);
            if (width < 0 || rects.size() > Ember::ImageFont::kPoolSize) std::abort();
            width = -1;
        }
        font.AddTag("bold");
        font.SetScale(1.5);
        font.RenderStringFloat(g, 2.5f, 9.25f, text, Ember::Color{255, 255, 255, 128}, Ember::Rect{}, &rects,
                               &width);
        std::unique_ptr<Ember::Font> copy(font.Duplicate());
        copy->StringWidth(text);
        font.GetDefine("A");
    }
    fontData->DeRef();
    return 0;
}
