#pragma once
// The game's bitmap font, built from a font descriptor. For its point size, scale and tags it
// picks the descriptor's active layers (making scaled glyph images where a layer's own size
// differs), measures text as the widest advance over those layers, and draws every glyph of
// every active layer ordered by per-character and per-layer draw orders, each layer with its
// colour transform and draw mode. All image fonts draw through one shared pool of glyph records
// under one lock, so a draw allocates nothing.
#include "media/ActiveFontLayer.h"
#include "media/Font.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

class EmberAppBase;
class FontData;

class ImageFont : public Font {
public:
    // Glyph records one draw call can hold; later glyphs are dropped.
    static constexpr int kPoolSize = 4096;

    // Loads the descriptor; errors are shown when an application is given.
    ImageFont(EmberAppBase* application, std::string_view descriptorPath);
    // A font on descriptor data loaded elsewhere; takes a reference to it.
    explicit ImageFont(FontData* data);
    ImageFont(const ImageFont& other);
    ImageFont& operator=(const ImageFont&) = delete;
    ~ImageFont() override;

    int StringWidth(const std::u16string& text) override;
    int CharWidth(char16_t c) override;
    int CharWidthKern(char16_t c, char16_t previous) override;
    void DrawStringFloat(Graphics& g, float x, float y, const std::u16string& text, const Color& color,
                         const Rect& clip) override;
    Font* Duplicate() override;

    virtual void GenerateActiveLayers();
    // The clip rectangle is not used. The out list receives each glyph's place and size, the
    // out width how far the pen moved.
    virtual void RenderString(Graphics& g, int x, int y, const std::u16string& text, const Color& color,
                              const Rect& clip, std::vector<Rect>* outRects = nullptr,
                              int* outWidth = nullptr);
    virtual void RenderStringFloat(Graphics& g, float x, float y, const std::u16string& text,
                                   const Color& color, const Rect& clip,
                                   std::vector<Rect>* outRects = nullptr, int* outWidth = nullptr);
    // In the Graphics' colour and clip rectangle.
    virtual void DrawStringUsingGraphics(Graphics& g, int x, int y, const std::u16string& text);
    virtual void SetPointSize(int size);
    virtual int GetPointSize();
    virtual void SetScale(double scale);
    virtual int GetDefaultPointSize();
    // Tags compare upper-cased; AddTag is false when the tag is there already, RemoveTag when it
    // is not.
    virtual bool AddTag(std::string_view tag);
    virtual bool RemoveTag(std::string_view tag);
    virtual bool HasTag(std::string_view tag);
    // The define's value as text ("(a, b)" for a list), or empty.
    virtual std::u16string GetDefine(std::string_view name);
    virtual void PrepareLayers();

    const std::vector<std::unique_ptr<ActiveFontLayer>>& GetActiveLayers() const { return mActiveLayers; }
    FontData* GetFontData() const { return mFontData; }
    void SetWhiteGlyphs(bool on) { mWhiteGlyphs = on; }

    // While hidden, every image font lays out and measures as ever but draws nothing, so a test
    // can draw a frame once with its texts and once without and compare them.
    static void SetGlyphsHiddenForTesting(bool hidden);

private:
    void Render(Graphics& g, double x, double y, const std::u16string& text, const Color& color,
                std::vector<Rect>* outRects, int* outWidth);
    char16_t MapChar(char16_t c) const;

    FontData* mFontData;
    int mPointSize = 0;
    std::vector<std::u16string> mTags;
    bool mLayersReady = false;
    std::vector<std::unique_ptr<ActiveFontLayer>> mActiveLayers;
    double mScale = 1.0;
    bool mWhiteGlyphs = false;
};

} // namespace Ember
