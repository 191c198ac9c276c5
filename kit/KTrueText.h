#pragma once
// The kit's TrueType face, on FreeType. The font file is read whole (archives first, then the
// folders) and the face opened from memory. Each pixel height gets its own glyph atlas: glyphs
// are rendered into it on first use (the registered glyph set at once) and drawn from its
// textures, pages of 512 pixels wide and up to 4096 tall; a full page opens a further one, so no
// glyph is ever left out, and only what changed is uploaded again. Pairs of the font's kerning
// table move the glyphs.
//
// "arial.ttf" that cannot be read is served by the system's metric-compatible Liberation Sans,
// or DejaVu Sans when that is absent. A face on a file that is missing or not a font measures 0
// and draws nothing.
#include "kit/KTextFace.h"

#include <memory>
#include <string>
#include <string_view>

class KTrueText : public KTextFace {
public:
    explicit KTrueText(const std::string& path);
    ~KTrueText() override;

    bool isLoaded() const;
    // True when the font has a kerning table.
    bool hasKerning() const;
    // The pixel height of the text; 12 until set. Values below 1 are taken as 1.
    void setHeightPix(int pixels);
    int getHeightPix() const { return mPixelHeight; }

    // The distance between the baselines of two lines at the current height.
    float getHeight() const override;
    // From the top of a line to its baseline.
    float getAscender() const;

    // Characters rendered into every atlas as soon as it is made.
    static void setGlyphSet(std::u16string_view characters);
    static std::u16string getGlyphSet();
    // The file that a path is read from: the path itself, or the stand-in for "arial.ttf".
    static std::string resolveFontPath(const std::string& path);

protected:
    bool getGlyph(char32_t c, Glyph& out) override;
    float getKerning(char32_t previous, char32_t c) override;
    void updateTextures() override;

private:
    struct Impl;
    struct Page;
    struct Atlas;
    Atlas* currentAtlas();
    // Gives FreeType the current pixel height; false when it refuses it.
    bool applyHeight();
    float pairKerning(Atlas* atlas, char32_t previous, char32_t c);

    std::unique_ptr<Impl> mImpl;
    int mPixelHeight = 12;
};
