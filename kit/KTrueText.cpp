#include "kit/KTrueText.h"

#include "kit/KFile.h"
#include "kit/KGraphic.h"
#include "kit/KMiscTools.h"
#include "kit/KPicture.h"
#include "kit/KResource.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// One FreeType library for all faces, made with the first face and freed with the last.
std::mutex gLibraryMutex;
FT_Library gLibrary = nullptr;
int gLibraryUsers = 0;

FT_Library AcquireLibrary() {
    std::lock_guard<std::mutex> lock(gLibraryMutex);
    if (!gLibrary && FT_Init_FreeType(&gLibrary) != 0) gLibrary = nullptr;
    if (gLibrary) ++gLibraryUsers;
    return gLibrary;
}

void ReleaseLibrary() {
    std::lock_guard<std::mutex> lock(gLibraryMutex);
    if (gLibraryUsers > 0 && --gLibraryUsers == 0) {
        FT_Done_FreeType(gLibrary);
        gLibrary = nullptr;
    }
}

std::mutex gGlyphSetMutex;
std::u16string gGlyphSet;

constexpr int kAtlasWidth = 512;
constexpr int kAtlasMaxHeight = 4096;
// Room left around each glyph, so that smooth scaling never samples a neighbour.
constexpr int kPadding = 1;

bool ReadFontFile(const std::string& path, std::string& out) {
    return !path.empty() && KResource::loadFile(path, out) && !out.empty();
}

std::string LowerFileName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

} // namespace

// One texture of an atlas with the glyph pictures placed in it row by row. Its pixels are kept,
// so that the texture can be made again on another window; what changed since the last upload is
// one rectangle.
struct KTrueText::Page {
    Page(int width, int maxHeight) : maxHeight(maxHeight) {
        pixels.width = width;
        pixels.height = std::min(kPageStartHeight, maxHeight);
        pixels.pixels.assign(static_cast<size_t>(pixels.width) * pixels.height, kClear);
    }
    // Finds room for a w × h picture; false when the page is full for it.
    bool place(int w, int h, int& x, int& y) {
        if (penX + w + kPadding > pixels.width) {
            penX = kPadding;
            penY += rowHeight + kPadding;
            rowHeight = 0;
        }
        const int needed = penY + h + kPadding;
        if (needed > maxHeight) return false;
        if (needed > pixels.height) {
            int newHeight = pixels.height;
            while (newHeight < needed)
                newHeight *= 2;
            pixels.height = std::min(newHeight, maxHeight);
            pixels.pixels.resize(static_cast<size_t>(pixels.width) * pixels.height, kClear);
        }
        x = penX;
        y = penY;
        penX += w + kPadding;
        rowHeight = std::max(rowHeight, h);
        dirtyX1 = std::min(dirtyX1, x);
        dirtyY1 = std::min(dirtyY1, y);
        dirtyX2 = std::max(dirtyX2, x + w);
        dirtyY2 = std::max(dirtyY2, y + h);
        return true;
    }
    // Puts the picture on the device: whole when the texture is missing or of another size, else
    // only the changed rectangle.
    void upload() {
        if (!texture.isOnDevice() || static_cast<int>(texture.getHeight()) != pixels.height) {
            if (!texture.makePictureFromArray(pixels.pixels.data(), pixels.width, pixels.height, true))
                return;
        } else if (dirtyX2 > dirtyX1 && dirtyY2 > dirtyY1) {
            const uint32_t* first = &pixels.pixels[static_cast<size_t>(dirtyY1) * pixels.width + dirtyX1];
            if (!texture.updatePictureRect(dirtyX1, dirtyY1, dirtyX2 - dirtyX1, dirtyY2 - dirtyY1, first,
                                           pixels.width))
                return;
        }
        dirtyX1 = dirtyY1 = INT_MAX;
        dirtyX2 = dirtyY2 = 0;
    }

    static constexpr uint32_t kClear = 0x00FFFFFFu;
    static constexpr int kPageStartHeight = 64;
    int maxHeight;
    KPicture pixels;
    int penX = kPadding, penY = kPadding, rowHeight = 0;
    int dirtyX1 = INT_MAX, dirtyY1 = INT_MAX, dirtyX2 = 0, dirtyY2 = 0;
    KGraphic texture;
};

struct KTrueText::Atlas {
    struct Entry {
        bool present = false; // the font has the character
        FT_UInt index = 0;
        Glyph glyph;
    };
    int pixelHeight = 0;
    float ascender = 0;
    float height = 0;
    // Pages in the order they were opened; glyphs go into the last one, and a full page opens a
    // further one.
    std::vector<std::unique_ptr<Page>> pages;
    std::unordered_map<char32_t, Entry> entries;
    // Kerning of character pairs at this size, keyed by the two characters.
    std::unordered_map<uint64_t, float> kerning;
    // Direct slots for the ASCII characters, which nearly every text is made of; a kerning slot
    // holds NaN until worked out.
    Entry* ascii[128] = {};
    std::vector<float> asciiKerning = std::vector<float>(128 * 128, std::nanf(""));

    // Room for a w × h picture: in the last page, else in a new one (as large as the picture
    // needs, when that is more than a page); null when no picture can be that large.
    Page* place(int w, int h, int& x, int& y) {
        if (!pages.empty() && pages.back()->place(w, h, x, y)) return pages.back().get();
        const int width = std::max(kAtlasWidth, w + 2 * kPadding);
        const int maxHeight = std::max(kAtlasMaxHeight, h + 2 * kPadding);
        if (!kit::IsPictureSizeAllowed(width, maxHeight)) return nullptr;
        pages.push_back(std::make_unique<Page>(width, maxHeight));
        return pages.back()->place(w, h, x, y) ? pages.back().get() : nullptr;
    }
};

struct KTrueText::Impl {
    std::string bytes; // FreeType reads the face from here for as long as it lives
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int appliedHeight = 0;
    std::map<int, std::unique_ptr<Atlas>> atlases;
    Atlas* current = nullptr; // the atlas of the current pixel height

    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) ReleaseLibrary();
    }
};

std::string KTrueText::resolveFontPath(const std::string& path) {
    if (kit::FileExists(path) || KResource::exists(path)) return path;
    if (LowerFileName(path) != "arial.ttf") return path;
    const std::string folder = kit::SystemFontsFolder();
    for (const char* candidate : {"liberation2/LiberationSans-Regular.ttf",
                                  "liberation/LiberationSans-Regular.ttf", "dejavu/DejaVuSans.ttf"}) {
        std::string p = folder + candidate;
        if (kit::FileExists(p)) return p;
    }
    return path;
}

KTrueText::KTrueText(const std::string& path) : mImpl(std::make_unique<Impl>()) {
    if (!ReadFontFile(resolveFontPath(path), mImpl->bytes)) return;
    mImpl->library = AcquireLibrary();
    if (!mImpl->library) return;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(mImpl->library, reinterpret_cast<const FT_Byte*>(mImpl->bytes.data()),
                           static_cast<FT_Long>(mImpl->bytes.size()), 0, &face) != 0)
        return;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    mImpl->face = face;
}

KTrueText::~KTrueText() = default;

bool KTrueText::isLoaded() const {
    return mImpl->face != nullptr;
}

bool KTrueText::hasKerning() const {
    return mImpl->face && FT_HAS_KERNING(mImpl->face);
}

void KTrueText::setHeightPix(int pixels) {
    pixels = std::max(pixels, 1);
    if (pixels != mPixelHeight) {
        mImpl->current = nullptr;
        glyphsChanged();
    }
    mPixelHeight = pixels;
}

bool KTrueText::applyHeight() {
    if (mImpl->appliedHeight == mPixelHeight) return true;
    if (FT_Set_Pixel_Sizes(mImpl->face, 0, static_cast<FT_UInt>(mPixelHeight)) != 0) return false;
    mImpl->appliedHeight = mPixelHeight;
    return true;
}

void KTrueText::setGlyphSet(std::u16string_view characters) {
    std::lock_guard<std::mutex> lock(gGlyphSetMutex);
    gGlyphSet.assign(characters);
}

std::u16string KTrueText::getGlyphSet() {
    std::lock_guard<std::mutex> lock(gGlyphSetMutex);
    return gGlyphSet;
}

KTrueText::Atlas* KTrueText::currentAtlas() {
    if (mImpl->current) return mImpl->current;
    if (!mImpl->face || !applyHeight()) return nullptr;
    auto& slot = mImpl->atlases[mPixelHeight];
    mImpl->current = slot.get();
    if (!slot) {
        slot = std::make_unique<Atlas>();
        Atlas& a = *slot;
        a.pixelHeight = mPixelHeight;
        const FT_Size_Metrics& m = mImpl->face->size->metrics;
        a.ascender = std::ceil(static_cast<float>(m.ascender) / 64.0f);
        a.height = std::ceil(static_cast<float>(m.height) / 64.0f);
        mImpl->current = &a;
        const std::u16string set = getGlyphSet();
        Glyph unused;
        for (size_t i = 0; i < set.size();)
            getGlyph(kit::NextCodePoint(set, i), unused);
    }
    return slot.get();
}

float KTrueText::getHeight() const {
    auto* self = const_cast<KTrueText*>(this);
    Atlas* a = self->currentAtlas();
    return a ? a->height : 0;
}

float KTrueText::getAscender() const {
    auto* self = const_cast<KTrueText*>(this);
    Atlas* a = self->currentAtlas();
    return a ? a->ascender : 0;
}

bool KTrueText::getGlyph(char32_t c, Glyph& out) {
    Atlas* a = currentAtlas();
    if (!a) return false;
    if (c < 128 && a->ascii[c]) {
        out = a->ascii[c]->glyph;
        return a->ascii[c]->present;
    }
    auto found = a->entries.find(c);
    if (found != a->entries.end()) {
        out = found->second.glyph;
        return found->second.present;
    }
    Atlas::Entry& entry = a->entries[c];
    // Map nodes stay where they are, so the slot may point into the map.
    if (c < 128) a->ascii[c] = &entry;
    FT_Face face = mImpl->face;
    FT_UInt index = FT_Get_Char_Index(face, c);
    if (index == 0 || !applyHeight() || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
        out = entry.glyph;
        return false;
    }
    entry.present = true;
    entry.index = index;
    FT_GlyphSlot slot = face->glyph;
    entry.glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const FT_Bitmap& bmp = slot->bitmap;
    const int w = static_cast<int>(bmp.width), h = static_cast<int>(bmp.rows);
    int x = 0, y = 0;
    Page* page = nullptr;
    if (w > 0 && h > 0 && bmp.pixel_mode == FT_PIXEL_MODE_GRAY) page = a->place(w, h, x, y);
    if (page) {
        KPicture& p = page->pixels;
        for (int row = 0; row < h; ++row) {
            const unsigned char* src = bmp.buffer + static_cast<ptrdiff_t>(row) * bmp.pitch;
            uint32_t* dst = &p.pixels[static_cast<size_t>(y + row) * p.width + x];
            for (int col = 0; col < w; ++col)
                dst[col] = (static_cast<uint32_t>(src[col]) << 24) | 0x00FFFFFFu;
        }
        entry.glyph.texture = &page->texture;
        entry.glyph.sx1 = static_cast<float>(x);
        entry.glyph.sy1 = static_cast<float>(y);
        entry.glyph.sx2 = static_cast<float>(x + w);
        entry.glyph.sy2 = static_cast<float>(y + h);
        entry.glyph.xOffset = static_cast<float>(slot->bitmap_left);
        entry.glyph.yOffset = a->ascender - static_cast<float>(slot->bitmap_top);
    }
    out = entry.glyph;
    return true;
}

float KTrueText::getKerning(char32_t previous, char32_t c) {
    FT_Face face = mImpl->face;
    if (!face || !FT_HAS_KERNING(face)) return 0;
    Atlas* a = currentAtlas();
    if (!a) return 0;
    if (previous < 128 && c < 128) {
        float& slot = a->asciiKerning[previous * 128 + c];
        if (std::isnan(slot)) slot = pairKerning(a, previous, c);
        return slot;
    }
    const uint64_t key = (static_cast<uint64_t>(previous) << 32) | c;
    auto found = a->kerning.find(key);
    if (found != a->kerning.end()) return found->second;
    float value = pairKerning(a, previous, c);
    a->kerning.emplace(key, value);
    return value;
}

float KTrueText::pairKerning(Atlas* a, char32_t previous, char32_t c) {
    FT_Face face = mImpl->face;
    float value = 0;
    Glyph unused;
    getGlyph(previous, unused);
    getGlyph(c, unused);
    auto left = a->entries.find(previous), right = a->entries.find(c);
    FT_Vector delta{0, 0};
    if (left != a->entries.end() && right != a->entries.end() && left->second.present &&
        right->second.present && applyHeight() &&
        FT_Get_Kerning(face, left->second.index, right->second.index, FT_KERNING_DEFAULT, &delta) == 0)
        value = static_cast<float>(delta.x) / 64.0f;
    return value;
}

void KTrueText::updateTextures() {
    Atlas* a = currentAtlas();
    if (!a) return;
    // A texture lost with its window is made again on the current one.
    for (auto& page : a->pages)
        page->upload();
}
