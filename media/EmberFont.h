#pragma once
// The font that Graphics draws its own text with, and the framework's controls their labels. It
// wraps one kit text face: a bitmap face built from a glyph-table XML file (root element
// "KitFont") and up to eight page images from the image cache, or a TrueType face opened from a
// font file. It keeps the metrics and glyph records read from the glyph table and the point size,
// and hands the bitmap face its pages and table the first time it is used.
#include "framework/GraphicsFont.h"
#include "media/ImageCache.h"

#include "kit/KText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

class Graphics;
struct Color;
struct Rect;

class EmberFont : public GraphicsFont {
public:
    static constexpr int kPageCount = 8;

    EmberFont();
    // Loads the path; the font exists whether the load worked or not.
    explicit EmberFont(std::u16string_view path);
    // Shares the pages of a bitmap font and copies its glyph records; a TrueType font is opened
    // again from its path at the same height.
    EmberFont(const EmberFont& other);
    EmberFont& operator=(const EmberFont&) = delete;
    ~EmberFont() override;

    virtual void ResetMetrics();
    virtual bool ParseFontFile(std::u16string_view path);
    virtual bool LoadFontNarrow(std::string_view path);
    // A path with the extension "xml" (any case) is a glyph table; anything else a TrueType font.
    // Earlier glyph records and metrics are kept; a glyph table's records are added to them.
    virtual bool LoadFont(std::u16string_view path);
    // Always false; does nothing.
    virtual bool LoadFontFiles(std::string_view first, std::string_view second);
    void SetTrueTypeHeight(int32_t size) override;
    int32_t GetAscent() override;
    int32_t GetLeading() override;
    int32_t GetDescent() override;
    int32_t GetHeight() override;
    virtual int32_t GetKerning();
    virtual void SetKerning(int32_t kerning);
    int32_t GetLineSpacing() override;
    int32_t GetLineHeight() override;
    int32_t StringWidth(std::u16string_view text) override;
    int32_t CharWidth(char16_t c) override;
    // The kerning, whatever the characters.
    virtual int32_t GetCharKerning(char16_t first, char16_t second);
    virtual std::u16string GetFaceName();
    virtual std::u16string GetStyle();
    virtual int32_t GetPointSize();
    // Stores the size only.
    virtual void SetPointSize(int32_t size);
    // Does nothing: text is drawn through Graphics.
    virtual void DrawString(Graphics& g, int32_t x, int32_t y, std::u16string_view text, const Color& color,
                            const Rect& clip);
    // A copy owned by the caller.
    virtual EmberFont* Duplicate();
    KTextFace* Prepare() override;

    KTextFace* GetFace() const { return mFace.get(); }
    bool IsBitmapFace() const { return dynamic_cast<KText*>(mFace.get()) != nullptr; }
    const std::vector<KGlyphRecord>& GetGlyphRecords() const { return mGlyphRecords; }
    EmberImage* GetPage(int page) const;
    const std::u16string& GetPath() const { return mPath; }

private:
    void ReleasePages();

    std::unique_ptr<KTextFace> mFace;
    ImageRef mPages[kPageCount];
    bool mPrepared = false;
    int32_t mKerning = 0;
    std::u16string mPath;
    std::u16string mName;
    std::u16string mStyle;
    int32_t mPointSize = 12;
    std::vector<KGlyphRecord> mGlyphRecords;
    // Read by the bitmap face for as long as it has it.
    std::unique_ptr<KGlyphRecord[]> mGlyphTable;
    int32_t mAscent = 0;
    int32_t mDescent = 0;
    int32_t mLeading = 0;
    int32_t mHeight = 0;
    int32_t mLineSpacing = 0;
};

} // namespace Ember
