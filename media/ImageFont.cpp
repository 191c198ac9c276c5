/*
 * Measures and draws text from the layers of a shared font descriptor. A change of point size,
 * scale or tags only marks the active layers stale, and PrepareLayers rebuilds them before the
 * next measurement or draw. Drawing first walks the text, chaining one glyph record per character
 * and layer into 256 order buckets. It then walks the buckets from low to high and hands
 * neighbouring records with the same image, mode and colour to the Graphics in one call. Records
 * and buckets sit in one pool shared by all image fonts, so a draw holds the pool's lock
 * throughout.
 */
#include "media/ImageFont.h"

#include "framework/Graphics.h"
#include "framework/StringUtil.h"
#include "kit/KLock.h"
#include "media/EmberImage.h"
#include "media/FontData.h"
#include "media/FontLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Ember {

namespace {

// One glyph of one layer waiting to be drawn.
struct GlyphDrawRecord {
    EmberImage* image = nullptr;
    float x = 0, y = 0;
    Rect source;
    int32_t drawMode = -1;
    Color color;
    GlyphDrawRecord* next = nullptr;
};

// The scale from a layer's own size to the font's: multiplier ÷ divisor.
struct LayerScale {
    double multiplier = 1.0;
    double divisor = 1.0;
    bool IsOne() const { return multiplier / divisor == 1.0; }
    // The result is cut to a whole number, so each scaled measure can lose part of a pixel: 13 at
    // 1 ÷ 2 gives 6.
    int32_t Of(int64_t v) const { return ScaleFontValue(static_cast<double>(v), multiplier, divisor); }
};

// A layer with its own point size is also scaled by the ratio of the sizes: at point size 18 and
// scale 2, a layer of size 12 gets 36 ÷ 12 = 3. A layer of size 0 follows the scale alone, which
// keeps the divisor from being 0. GenerateActiveLayers must arrive at the same ratio, or glyph
// images and their places would disagree.
LayerScale ScaleOf(const FontLayer& layer, int pointSize, double scale) {
    if (layer.mPointSize != 0) return LayerScale{pointSize * scale, static_cast<double>(layer.mPointSize)};
    return LayerScale{scale, 1.0};
}

// The records every image-font draw fills, and the 256 order buckets they are appended to.
struct DrawPool {
    GlyphDrawRecord records[ImageFont::kPoolSize];
    // Each bucket is a list linked through the records' next pointers. The tail allows appending
    // without a walk, so records of equal order keep the sequence in which they were laid out.
    GlyphDrawRecord* heads[256] = {};
    GlyphDrawRecord* tails[256] = {};
    // Records that follow each other in drawing order with the same image, draw mode and colour
    // go to the Graphics together.
    ImagePart parts[ImageFont::kPoolSize];
    // Each active layer's colour and scale for the call, worked out once rather than per glyph.
    struct Layer {
        Color color;
        LayerScale scale;
        bool one = true;
    };
    // Runs parallel to mActiveLayers: Render uses one index for both.
    std::vector<Layer> layers;
    KLock lock;
};

DrawPool gDrawPool;
// Set by tests only, from the main thread.
bool gGlyphsHidden = false;

// Widths are summed in 64 bits and narrowed here, so an extreme total stops at the int limits
// instead of wrapping.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Cut toward zero and kept within the int range; 0 for a non-number (ScaleFontValue at 1 ÷ 1,
// without its division, since every glyph's place goes through here).
int32_t Whole(double v) {
    if (!(v == v)) return 0;
    // The limits are tested before the cast because casting a double outside the int range is
    // undefined.
    if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// An empty wanted list is met by any tags, so a layer without required tags passes. The comparison
// is exact: mTags is upper-cased, so a layer's tags match only in upper case.
bool HasAll(const std::vector<std::u16string>& have, const std::vector<std::u16string>& wanted) {
    for (const auto& w : wanted)
        if (std::find(have.begin(), have.end(), w) == have.end()) return false;
    return true;
}

bool HasAny(const std::vector<std::u16string>& have, const std::vector<std::u16string>& unwanted) {
    for (const auto& h : have)
        if (std::find(unwanted.begin(), unwanted.end(), h) != unwanted.end()) return true;
    return false;
}

// Multiplier and addend applied to the given colour; each component ends within 0..255.
int32_t ColorComponent(int32_t mult, int32_t given, int32_t add) {
    // The product is taken in 64 bits so that large multipliers cannot overflow. With multiplier
    // 128, given 200 and addend 10, 25600 / 255 is 100 and the result is 110.
    int64_t v = int64_t{mult} * given / 255 + add;
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, 255));
}

// Adding, removing and looking up a tag all go through this form, which is what makes them ignore
// letter case.
std::u16string TagKey(std::string_view tag) {
    return ToUpper(NarrowToWide(tag));
}

} // namespace

// The reference taken here is given back by the destructor. If the load fails,
// GenerateActiveLayers returns at once and the font has no layers to measure or draw.
ImageFont::ImageFont(EmberAppBase* application, std::string_view descriptorPath) : mFontData(new FontData) {
    mFontData->Ref();
    mFontData->Load(application, descriptorPath);
    mPointSize = mFontData->GetDefaultPointSize();
    GenerateActiveLayers();
    mLayersReady = true;
}

ImageFont::ImageFont(FontData* data) : mFontData(data) {
    mFontData->Ref();
    mPointSize = mFontData->GetDefaultPointSize();
    GenerateActiveLayers();
    mLayersReady = true;
}

// The copy shares the font data under a reference of its own but has its own tags and active
// layers. Layers that are stale in the source are not copied; the copy builds them in
// PrepareLayers.
ImageFont::ImageFont(const ImageFont& other)
    : Font(other), mFontData(other.mFontData), mPointSize(other.mPointSize), mTags(other.mTags),
      mLayersReady(other.mLayersReady), mScale(other.mScale), mWhiteGlyphs(other.mWhiteGlyphs) {
    mFontData->Ref();
    if (other.mLayersReady)
        for (const auto& layer : other.mActiveLayers)
            mActiveLayers.push_back(std::make_unique<ActiveFontLayer>(*layer));
}

ImageFont::~ImageFont() {
    // Active layers point at layers owned by the font data, so they go before the reference does.
    mActiveLayers.clear();
    mFontData->DeRef();
}

Font* ImageFont::Duplicate() {
    return new ImageFont(*this);
}

char16_t ImageFont::MapChar(char16_t c) const {
    // Only codes below 256 go through the descriptor's character map; higher ones stand for
    // themselves.
    return c < 256 ? mFontData->MapChar(static_cast<uint8_t>(c)) : c;
}

void ImageFont::GenerateActiveLayers() {
    // Without loaded data, the existing layers and metrics stay as they are.
    if (!mFontData->IsLoaded()) return;
    mActiveLayers.clear();
    mAscent = mAscentPadding = mHeight = mLineSpacingOffset = 0;
    bool first = true;
    for (const auto& owned : mFontData->GetLayers()) {
        FontLayer& layer = *owned;
        // Both ends of the size range are included, and a maximum of -1 means no upper limit.
        if (mPointSize < layer.mMinPointSize) continue;
        if (layer.mMaxPointSize != -1 && layer.mMaxPointSize < mPointSize) continue;
        if (!HasAll(mTags, layer.mRequiredTags) || HasAny(mTags, layer.mExcludedTags)) continue;

        LayerScale s{mScale, 1.0};
        // New glyph images are needed only when the scale is not 1 or the layer's own size differs
        // from the font's. At point size 24 and scale 0.5, a layer of size 16 is made at 12 ÷ 16 =
        // 0.75.
        if (mScale != 1.0 || (layer.mPointSize != 0 && layer.mPointSize != mPointSize)) {
            if (layer.mPointSize != 0)
                s = LayerScale{mPointSize * mScale, static_cast<double>(layer.mPointSize)};
            mActiveLayers.push_back(
                std::make_unique<ActiveFontLayer>(&layer, s.multiplier, s.divisor, mWhiteGlyphs));
        } else {
            mActiveLayers.push_back(std::make_unique<ActiveFontLayer>(&layer));
        }

        mAscent = std::max(mAscent, s.Of(layer.mAscent));
        mHeight = std::max(mHeight, s.Of(layer.mHeight == 0 ? layer.mDefaultHeight : layer.mHeight));
        const int padding = s.Of(layer.mAscentPadding), offset = s.Of(layer.mLineSpacingOffset);
        // The first layer sets these two values outright. Starting from 0, a minimum of paddings 3
        // and 5 would stay 0 instead of 3, and a maximum of offsets -4 and -2 would stay 0 instead
        // of -2.
        mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
        mLineSpacingOffset = first ? offset : std::max(mLineSpacingOffset, offset);
        first = false;
    }
}

// Rebuilding late lets several setting changes cost one rebuild. GetActiveLayers does not call
// this, so call it first when reading the layers after a change.
void ImageFont::PrepareLayers() {
    if (mLayersReady) return;
    GenerateActiveLayers();
    mLayersReady = true;
}

// Gives the advance of c when it follows previous, with 0 for no previous character. Each layer
// holding c offers its width plus, if it also holds previous, the spacing and the pair's kerning;
// the widest offer wins. Offers of 10 + 1 - 2 = 9 and 8 give 9. A character found in no layer has
// width 0.
int ImageFont::CharWidthKern(char16_t c, char16_t previous) {
    PrepareLayers();
    c = MapChar(c);
    previous = MapChar(previous);
    bool any = false;
    int64_t widest = 0;
    for (const auto& active : mActiveLayers) {
        const FontLayer& layer = *active->GetBaseLayer();
        const CharData* cd = layer.GetCharData(c);
        if (!cd) continue;
        const LayerScale s = ScaleOf(layer, mPointSize, mScale);
        int64_t advance = s.Of(cd->mWidth);
        const CharData* pd = previous ? layer.GetCharData(previous) : nullptr;
        if (pd) advance += s.Of(int64_t{layer.mSpacing} + pd->GetKerning(c));
        // The first offer is taken as it is, so a result below 0 survives; a maximum against the
        // initial 0 would lose it.
        widest = any ? std::max(widest, advance) : advance;
        any = true;
    }
    return Saturate(widest);
}

int ImageFont::CharWidth(char16_t c) {
    return CharWidthKern(c, 0);
}

int ImageFont::StringWidth(const std::u16string& text) {
    int64_t width = 0;
    char16_t previous = 0;
    for (char16_t c : text) {
        // The characters are passed unmapped, since CharWidthKern maps both itself and a second
        // mapping could change them again.
        width += CharWidthKern(c, previous);
        previous = c;
    }
    return Saturate(width);
}

void ImageFont::RenderString(Graphics& g, int x, int y, const std::u16string& text, const Color& color,
                             const Rect&, std::vector<Rect>* outRects, int* outWidth) {
    Render(g, x, y, text, color, outRects, outWidth);
}

void ImageFont::RenderStringFloat(Graphics& g, float x, float y, const std::u16string& text,
                                  const Color& color, const Rect&, std::vector<Rect>* outRects,
                                  int* outWidth) {
    Render(g, x, y, text, color, outRects, outWidth);
}

// An integer position is a float position without a fractional part, so both draws share this.
void ImageFont::Render(Graphics& g, double x, double y, const std::u16string& text, const Color& color,
                       std::vector<Rect>* outRects, int* outWidth) {
    DrawPool& pool = gDrawPool;
    // Held to the end of the draw, because the records, buckets, parts and layer entries are all
    // reused by the next draw of any image font.
    KLockGuard guard(pool.lock);
    // Every call leaves the buckets empty, clearing only those it used.
    if (outRects) outRects->clear();
    if (!mFontData->IsLoaded()) {
        if (outWidth) *outWidth = 0;
        return;
    }
    // This must come before the layer entries are filled, since a rebuild replaces the list they
    // are indexed by.
    PrepareLayers();
    // Colorizing is switched on so that the colour set for each run tints its glyphs; the caller's
    // setting returns at the end.
    const bool colorize = g.GetColorizeImages();
    g.SetColorizeImages(true);

    pool.layers.clear();
    for (const auto& active : mActiveLayers) {
        const FontLayer& layer = *active->GetBaseLayer();
        const LayerScale scale = ScaleOf(layer, mPointSize, mScale);
        pool.layers.push_back(
            DrawPool::Layer{Color{ColorComponent(layer.mColorMult.red, color.red, layer.mColorAdd.red),
                                  ColorComponent(layer.mColorMult.green, color.green, layer.mColorAdd.green),
                                  ColorComponent(layer.mColorMult.blue, color.blue, layer.mColorAdd.blue),
                                  ColorComponent(layer.mColorMult.alpha, color.alpha, layer.mColorAdd.alpha)},
                            scale, scale.IsOne()});
    }

    double pen = x;
    int used = 0;
    bool full = false;
    // An empty range: if no glyph is recorded, the drawing loop below does not run at all.
    int firstBucket = 256, lastBucket = -1;
    for (size_t i = 0; i < text.size() && !full; ++i) {
        const char16_t c = MapChar(text[i]);
        const char16_t next = i + 1 < text.size() ? MapChar(text[i + 1]) : 0;
        // The pen's whole part is the least the next position can be, so a negative advance cannot
        // pull the text back further. A fractional start reaches only the first character: from
        // 10.7 with an advance of 8, the next pen is 18.
        double advance = std::trunc(pen);
        for (size_t l = 0; l < mActiveLayers.size(); ++l) {
            const ActiveFontLayer* active = mActiveLayers[l].get();
            const FontLayer& layer = *active->GetBaseLayer();
            const CharData* cd = layer.GetCharData(c);
            if (!cd) continue;
            const DrawPool::Layer& drawn = pool.layers[l];
            const LayerScale& s = drawn.scale;
            const int64_t kerning = next ? int64_t{layer.mSpacing} + cd->GetKerning(next) : 0;
            // A full pool ends the text here: later glyphs are neither drawn nor measured.
            if (used == kPoolSize) {
                // The break leaves only the loop over layers; the flag ends the loop over the
                // text.
                full = true;
                break;
            }
            GlyphDrawRecord& record = pool.records[used++];
            // The offsets are whole numbers: the place is the pen moved by them.
            int64_t dx, dy, width, spacing;
            if (drawn.one) {
                dx = int64_t{cd->mOffsetX} + layer.mOffsetX;
                // The given y is the baseline. With ascent 12 and a combined offset of 2, the
                // glyph's top lies 10 above it; the scaled branch below gives 5 at half size.
                dy = int64_t{cd->mOffsetY} + layer.mOffsetY - layer.mAscent;
                width = cd->mWidth;
                spacing = kerning;
            } else {
                dx = s.Of(int64_t{cd->mOffsetX} + layer.mOffsetX);
                dy = -int64_t{s.Of(int64_t{layer.mAscent} - cd->mOffsetY - layer.mOffsetY)};
                width = s.Of(cd->mWidth);
                spacing = next ? s.Of(kerning) : 0;
            }
            const double gx = pen + static_cast<double>(dx);
            const double gy = y + static_cast<double>(dy);
            record.image = active->GetImage();
            record.x = static_cast<float>(gx);
            record.y = static_cast<float>(gy);
            // The rectangle comes from the active layer, not the base layer, because it must fit
            // the image that layer draws from, which may be a scaled one.
            record.source = *active->GetGlyphRect(c);
            record.drawMode = layer.mDrawMode;
            record.color = drawn.color;
            // Records are reused between draws, so a link left by an earlier one must be cut here.
            record.next = nullptr;
            // Order 0 lands in the middle bucket, 128. Sums from -128 to 127 keep their order, and
            // those beyond share an end bucket: 200 gives 328, held to 255.
            const int bucket =
                static_cast<int>(std::clamp<int64_t>(int64_t{cd->mOrder} + layer.mBaseOrder + 128, 0, 255));
            if (pool.tails[bucket])
                pool.tails[bucket]->next = &record;
            else
                pool.heads[bucket] = &record;
            pool.tails[bucket] = &record;
            firstBucket = std::min(firstBucket, bucket);
            lastBucket = std::max(lastBucket, bucket);
            // One rectangle is added per glyph of each layer, so a character can have several or
            // none. The size is the one before the rounding up to even numbers further down.
            if (outRects)
                outRects->push_back(Rect{Whole(gx), Whole(gy), record.source.width, record.source.height});
            // The widest layer decides how far the pen moves, whichever layer comes last.
            advance = std::max(advance, std::trunc(pen + static_cast<double>(width + spacing)));
        }
        pen = advance;
    }
    // Measured from the unrounded start: a pen that went from 10.7 to 18 reports 7.
    if (outWidth) *outWidth = Whole(pen - x);

    const Color saved = g.GetColor();
    g.SetImageFiltering(false);
    GlyphDrawRecord* run = nullptr; // the first record of the run being gathered
    size_t parts = 0;
    auto drawRun = [&]() {
        if (!run) return;
        // The mode is read and put back around each run, so a run with mode -1 draws in the
        // caller's mode and not in that of the run before.
        const int32_t mode = g.GetDrawMode();
        if (run->drawMode != -1) g.SetDrawMode(run->drawMode);
        g.SetColor(run->color);
        if (!gGlyphsHidden) g.DrawImageParts(run->image, pool.parts, parts);
        g.SetDrawMode(mode);
        run = nullptr;
        parts = 0;
    };
    for (int bucket = firstBucket; bucket <= lastBucket; ++bucket) {
        GlyphDrawRecord* head = pool.heads[bucket];
        // Emptying the bucket before its walk leaves the pool ready for the next draw; the local
        // head still reaches the records.
        pool.heads[bucket] = pool.tails[bucket] = nullptr;
        for (GlyphDrawRecord* record = head; record; record = record->next) {
            // A run may go on from one bucket into the next, since only a change of image, mode or
            // colour ends it. The last run is therefore drawn after the loops.
            if (run && (record->image != run->image || record->drawMode != run->drawMode ||
                        record->color != run->color))
                drawRun();
            if (!run) run = record;
            if (!record->image) continue;
            Rect source = record->source;
            // Odd sizes would land half a pixel off their place.
            if (source.width & 1) ++source.width;
            if (source.height & 1) ++source.height;
            // Each record adds at most one part, and the two arrays have the same size, so parts
            // cannot run past its end.
            pool.parts[parts++] = ImagePart{Whole(record->x), Whole(record->y), source};
        }
    }
    drawRun();
    g.SetColor(saved);
    g.SetColorizeImages(colorize);
}

void ImageFont::SetGlyphsHiddenForTesting(bool hidden) {
    gGlyphsHidden = hidden;
}

void ImageFont::DrawStringUsingGraphics(Graphics& g, int x, int y, const std::u16string& text) {
    RenderString(g, x, y, text, g.GetColor(), g.GetClipRect());
}

void ImageFont::DrawStringFloat(Graphics& g, float x, float y, const std::u16string& text, const Color& color,
                                const Rect& clip) {
    RenderStringFloat(g, x, y, text, color, clip);
}

// The stored ascent, height and spacing values also remain those of the old size until
// PrepareLayers next runs.
void ImageFont::SetPointSize(int size) {
    mPointSize = size;
    mLayersReady = false;
}

int ImageFont::GetPointSize() {
    return mPointSize;
}

void ImageFont::SetScale(double scale) {
    mScale = scale;
    mLayersReady = false;
}

int ImageFont::GetDefaultPointSize() {
    return mFontData->GetDefaultPointSize();
}

bool ImageFont::AddTag(std::string_view tag) {
    // Refusing duplicates keeps each tag in the list once, so the single erase in RemoveTag is
    // enough to remove it.
    if (HasTag(tag)) return false;
    mTags.push_back(TagKey(tag));
    mLayersReady = false;
    return true;
}

bool ImageFont::RemoveTag(std::string_view tag) {
    auto it = std::find(mTags.begin(), mTags.end(), TagKey(tag));
    if (it == mTags.end()) return false;
    mTags.erase(it);
    mLayersReady = false;
    return true;
}

bool ImageFont::HasTag(std::string_view tag) {
    return std::find(mTags.begin(), mTags.end(), TagKey(tag)) != mTags.end();
}

std::u16string ImageFont::GetDefine(std::string_view name) {
    // The name is widened but, unlike a tag, not upper-cased here.
    const DataElement* value = mFontData->Dereference(NarrowToWide(name));
    return value ? DescParserW::ValueToText(value) : std::u16string();
}

} // namespace Ember
