/*
 * Keeps a picture as encoded file bytes, as decoded 32-bit pixels and as a kit texture, and turns
 * one into another when needed. Loading reads a colour file and, if asked, a matching alpha file,
 * and has the texture made from their bytes. GetPixels decodes the files into an array; GetTexture
 * uploads that array when it has changed, or finishes the texture from the file bytes. After
 * writing through the pointer from GetPixels, the pixels must be marked as changed, as ClearPixels
 * does. The cell functions divide the picture into a grid for animation frames.
 */
#include "media/EmberImage.h"

#include "framework/Log.h"
#include "framework/LogOnce.h"
#include "framework/PathUtil.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "kit/KGraphic.h"
#include "kit/KImageDecoder.h"
#include "kit/KResource.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Ember {

namespace {

// The order in which names without an extension are tried, for colour and alpha files alike.
constexpr std::string_view kExtensions[] = {".jpg", ".png", ".tga", ".bmp", ".jpf", ".jp2", ".j2k"};

// Unless zeroed is set the words are uninitialised and the caller must fill them. Failure throws,
// so the result is never null.
uint32_t* AllocatePixels(size_t count, bool zeroed) {
    // An empty picture still has a buffer, as an array of none had.
    const size_t words = std::max<size_t>(count, 1);
    void* block = zeroed ? std::calloc(words, sizeof(uint32_t)) : std::malloc(words * sizeof(uint32_t));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<uint32_t*>(block);
}

const uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// The names a picture asked for without its extension may have on disk, in the order tried.
std::array<std::string, std::size(kExtensions)> ColorFileNames(const std::string& stem) {
    std::array<std::string, std::size(kExtensions)> names;
    for (size_t i = 0; i < std::size(kExtensions); ++i)
        names[i] = stem + std::string(kExtensions[i]);
    return names;
}

// Reads the first of the given names that exists; its name goes to `found`.
template <class Names> bool ReadFirst(const Names& names, std::string& bytes, std::string& found) {
    for (const std::string& name : names)
        if (KResource::loadFile(name, bytes)) {
            found = name;
            return true;
        }
    return false;
}

// Decodes the bytes of a named file; with no bytes the file is read again.
bool DecodeNamed(const std::u16string& name, std::string& bytes, KPicture& out) {
    // No name means no such file was loaded, so this is a quiet false rather than a logged error.
    if (name.empty()) return false;
    std::string narrow = WideToNarrow(name);
    std::string reread;
    const std::string* source = &bytes;
    // An earlier decode or a purge has dropped the bytes; the name is enough to fetch them again.
    if (bytes.empty()) {
        if (!KResource::loadFile(narrow, reread)) return false;
        source = &reread;
    }
    std::string error;
    if (!kit::DecodeImage(narrow, Bytes(*source), source->size(), out, &error)) {
        LogError(StrFormat("Image decode failed: %s: %s", narrow, error));
        return false;
    }
    // The encoded bytes are given up once decoded, so from here the texture has to come from the
    // pixels.
    bytes.clear();
    bytes.shrink_to_fit();
    return true;
}

} // namespace

// The array comes from malloc or calloc, so it must go back through free, not delete[].
void EmberImage::FreePixels::operator()(uint32_t* pixels) const noexcept {
    std::free(pixels);
}

EmberImage::EmberImage() : mTexture(std::make_unique<KGraphic>()) {}

// The copy owns a texture and pixel array of its own; nothing is shared with the original's
// buffers.
EmberImage::EmberImage(const EmberImage& other)
    : mColorFileName(other.mColorFileName), mAlphaFileName(other.mAlphaFileName), mWidth(other.mWidth),
      mHeight(other.mHeight), mRows(other.mRows), mCols(other.mCols), mColorBytes(other.mColorBytes),
      mAlphaBytes(other.mAlphaBytes), mNoFilter(other.mNoFilter), mPixelsChanged(other.mPixelsChanged),
      mPurgePixels(other.mPurgePixels), mTexture(std::make_unique<KGraphic>()), mWrapMode(other.mWrapMode) {
    if (other.mPixels) {
        size_t count = static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
        mPixels.reset(AllocatePixels(count, false));
        std::memcpy(mPixels.get(), other.mPixels.get(), count * sizeof(uint32_t));
    }
    mTextureFromFile = CreateTextureFromFileData(1);
    // The file bytes are tried first, and the pixels are uploaded only if those gave no texture.
    if (mTextureFromFile || UploadPixels()) {
        mTexture->setTextureQuality(true);
        mWidth = static_cast<int32_t>(mTexture->getWidth());
        mHeight = static_cast<int32_t>(mTexture->getHeight());
    }
    mAnim = other.mAnim;
    mTexture->setAddressMode(mWrapMode);
}

EmberImage::~EmberImage() = default;

// No array is allocated here. In an image without a file, ClearPixels then makes a zeroed one of
// this size; with a file name set, GetPixels decodes the file again and its size replaces this
// one.
void EmberImage::SetSize(int32_t width, int32_t height) {
    mPixels.reset();
    mWidth = width;
    mHeight = height;
    MarkPixelsChanged();
}

void EmberImage::ClearPixels() {
    uint32_t* pixels = GetPixels();
    // The size is read after GetPixels, which may decode a file and change mWidth and mHeight.
    const size_t count = static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
    if (pixels) {
        std::fill_n(pixels, count, 0u);
    } else {
        // Negative or disallowed sizes leave the image as it is. A zero width or height passes and
        // gets a one-word buffer.
        if (mWidth < 0 || mHeight < 0 ||
            (mWidth > 0 && mHeight > 0 && !kit::IsPictureSizeAllowed(mWidth, mHeight)))
            return;
        mPixels.reset(AllocatePixels(count, true));
    }
    MarkPixelsChanged();
}

// Pixels take precedence over the file bytes: a texture is made from the file only if it isn't
// current after the upload step.
KGraphic* EmberImage::GetTexture() {
    if (mPixelsChanged || (!mTextureCurrent && mPixels)) {
        // A failed upload clears mPixelsChanged too, but mTextureCurrent stays false, so the next
        // call tries again while mPixels is held.
        mTextureCurrent = UploadPixels();
        mPixelsChanged = false;
    }
    if (mTextureFromFile && !mTextureCurrent) mTextureCurrent = CreateTextureFromFileData(2);
    return mTexture.get();
}

bool EmberImage::LoadImageFileNarrow(std::string_view path, bool loadAlpha) {
    return LoadImageFile(NarrowToWide(path), loadAlpha);
}

// The exact name is tried first, then the name with each extension appended, so a missing "ball"
// may be found as "ball.png". file.name receives the name that was found.
bool ReadImageFile(std::string_view path, kit::EncodedImage& file) {
    const std::string narrow(path);
    if (KResource::loadFile(narrow, file.bytes)) {
        file.name = narrow;
        return true;
    }
    return ReadFirst(ColorFileNames(narrow), file.bytes, file.name);
}

// When no file is found the current picture stays untouched, because the members change only after
// the read succeeds.
bool EmberImage::LoadImageFile(std::u16string_view path, bool loadAlpha) {
    kit::EncodedImage file;
    if (!ReadImageFile(WideToNarrow(path), file)) return false;
    const std::string& found = file.name;
    mColorBytes = std::move(file.bytes);
    mColorFileName = NarrowToWide(found);
    // Pixels of an earlier picture would otherwise be uploaded over the new one.
    mPixels.reset();
    mPixelsChanged = false;
    mTextureCurrent = false;
    // The alpha bytes must be in place before the texture is made, since both files are combined
    // there.
    if (loadAlpha) LoadAlphaFile(mColorFileName);
    mTextureFromFile = CreateTextureFromFileData(1);
    if (mTextureFromFile) {
        mTexture->setTextureQuality(true);
        mWidth = static_cast<int32_t>(mTexture->getWidth());
        mHeight = static_cast<int32_t>(mTexture->getHeight());
    } else {
        // A damaged picture is asked for again by every object that shows it; one line names it.
        LogLineOnce(StrFormat("Image decode failed: %s: %s", found, mTexture->getLastError()),
                    LogLevel::Error);
    }
    return mTextureFromFile;
}

void EmberImage::LoadAlphaFileNarrow(std::string_view colorPath) {
    LoadAlphaFile(NarrowToWide(colorPath));
}

// With the folder "img/" and the name "ball", "img/_ball.jpg" is tried first, then the other
// extensions, and only then "img/ball_.jpg" and the rest. The extension may differ from the colour
// file's, and finding none is not reported.
void EmberImage::LoadAlphaFile(std::u16string_view colorPath) {
    mAlphaBytes.clear();
    mAlphaBytes.shrink_to_fit();
    std::string folder = WideToNarrow(GetFileDirW(colorPath, true));
    std::string name = WideToNarrow(GetFileNameW(colorPath, true));
    std::string names[2 * std::size(kExtensions)];
    for (size_t i = 0; i < std::size(kExtensions); ++i) {
        names[i] = folder + "_" + name + std::string(kExtensions[i]);
        names[std::size(kExtensions) + i] = folder + name + "_" + std::string(kExtensions[i]);
    }
    std::string found;
    if (ReadFirst(names, mAlphaBytes, found)) mAlphaFileName = NarrowToWide(found);
}

// Leftover pixels are dropped: a width of 100 in 3 columns gives cells of 33.
int32_t EmberImage::GetCellWidth() const {
    return mCols == 0 ? 0 : mWidth / mCols;
}

int32_t EmberImage::GetCellHeight() const {
    return mRows == 0 ? 0 : mHeight / mRows;
}

// Cells are counted row by row and the index wraps past the last one: with 4 columns and 2 rows,
// index 9 becomes 1, which is column 1 of row 0.
void EmberImage::GetCellRectByIndex(Rect& out, int32_t index) const {
    if (mCols <= 0) {
        out = Rect{};
        return;
    }
    int64_t cells = static_cast<int64_t>(mRows) * mCols;
    // With no rows the grid counts as one cell, which avoids a division by zero.
    if (cells <= 0) cells = 1;
    int32_t i = static_cast<int32_t>(index % cells);
    GetCellRect(out, i % mCols, i / mCols);
}

void EmberImage::GetCellRect(Rect& out, int32_t column, int32_t row) const {
    int32_t w = GetCellWidth(), h = GetCellHeight();
    out = Rect{column * w, row * h, w, h};
}

int32_t EmberImage::GetAnimFrameAt(int32_t time) const {
    return mAnim.GetFrameAt(time);
}

// With fewer than two columns the frames are stacked downwards at full width; otherwise they lie
// side by side at full height. In a picture 128 wide with 4 columns, frame 2 starts at x 64.
void EmberImage::GetAnimCellRect(Rect& out, int32_t time) const {
    int32_t frame = GetAnimFrameAt(time);
    if (mCols < 2)
        out = Rect{0, frame * GetCellHeight(), mWidth, GetCellHeight()};
    else
        out = Rect{frame * GetCellWidth(), 0, GetCellWidth(), mHeight};
}

uint32_t* EmberImage::GetPixels() {
    if (!mPixels) {
        KPicture color, alpha;
        bool haveColor = DecodeNamed(mColorFileName, mColorBytes, color);
        bool haveAlpha = DecodeNamed(mAlphaFileName, mAlphaBytes, alpha);
        const KPicture* made = nullptr;
        if (haveColor && haveAlpha) {
            if (color.width == alpha.width && color.height == alpha.height) {
                // The mask's lowest byte becomes the alpha: colour 0xFF102030 with mask 0xFF808080
                // gives 0x80102030.
                for (size_t i = 0; i < color.pixels.size(); ++i)
                    color.pixels[i] = (alpha.pixels[i] << 24) | (color.pixels[i] & 0x00FFFFFFu);
                made = &color;
            }
        } else if (haveColor) {
            made = &color;
        } else if (haveAlpha) {
            // A mask alone becomes white with varying alpha, so 0xFF404040 turns into 0x40FFFFFF.
            for (uint32_t& p : alpha.pixels)
                p = (p << 24) | 0x00FFFFFFu;
            made = &alpha;
        }
        if (made) {
            mWidth = made->width;
            mHeight = made->height;
            mPixels.reset(AllocatePixels(made->pixels.size(), false));
            std::copy(made->pixels.begin(), made->pixels.end(), mPixels.get());
        }
        // Decoding used up the file bytes, so the next GetTexture has to upload these pixels.
        mPixelsChanged = true;
    }
    // The caller now holds a pointer into the array; a pending purge would free it at the next
    // upload, so it is cancelled.
    if (mPixels) mPurgePixels = false;
    return mPixels.get();
}

// Passing the image's own array skips the copy, since replacing the buffer would free the source.
void EmberImage::SetPixels(const uint32_t* pixels, int32_t width, int32_t height) {
    if (pixels != mPixels.get() && pixels && width >= 0 && height >= 0 &&
        (width == 0 || height == 0 || kit::IsPictureSizeAllowed(width, height))) {
        size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        // With unchanged dimensions the buffer is overwritten in place and earlier pointers to it
        // stay valid; otherwise the old one is freed.
        if (!mPixels || width != mWidth || height != mHeight) mPixels.reset(AllocatePixels(count, false));
        mWidth = width;
        mHeight = height;
        std::copy(pixels, pixels + count, mPixels.get());
        MarkPixelsChanged();
    }
    mColorBytes.clear();
    mColorBytes.shrink_to_fit();
    mAlphaBytes.clear();
    mAlphaBytes.shrink_to_fit();
}

// Modes outside 0 to 2 are ignored. The value is stored as well, so that a copy can apply it to
// its own texture.
void EmberImage::SetWrapMode(int32_t mode) {
    if (mode < 0 || mode > 2) return;
    mWrapMode = mode;
    mTexture->setAddressMode(mode);
}

// Each file counts only when both its bytes and its name are present. With neither, the result is
// false and the texture is left alone.
bool EmberImage::CreateTextureFromFileData(int mode) {
    bool color = !mColorBytes.empty() && !mColorFileName.empty();
    bool alpha = !mAlphaBytes.empty() && !mAlphaFileName.empty();
    bool ok = false;
    if (color && alpha) {
        ok = mTexture->loadPictureWithMaskFromPtr(WideToNarrow(mColorFileName), Bytes(mColorBytes),
                                                  mColorBytes.size(), WideToNarrow(mAlphaFileName),
                                                  Bytes(mAlphaBytes), mAlphaBytes.size(), mode);
    } else if (color) {
        ok = mTexture->loadPictureFromPtr(WideToNarrow(mColorFileName), Bytes(mColorBytes),
                                          mColorBytes.size(), true, mode);
    } else if (alpha) {
        ok = mTexture->loadPictureFromPtr(WideToNarrow(mAlphaFileName), Bytes(mAlphaBytes),
                                          mAlphaBytes.size(), false, mode);
    }
    // Loading uses mode 1, and GetTexture needs the same bytes again for its call with mode 2, so
    // mode 1 never purges them.
    if (ok && mode != 1 && mPurgePixels) PurgePixels();
    return ok;
}

// mTextureCurrent is set before the purge: with the pixels gone, it keeps GetTexture from trying
// to rebuild the texture.
bool EmberImage::UploadPixels() {
    if (!mPixels) return false;
    bool ok = mTexture->makePictureFromArray(mPixels.get(), mWidth, mHeight, true);
    if (ok) {
        mTextureCurrent = true;
        if (mPurgePixels) PurgePixels();
    }
    return ok;
}

// The request is spent after one purge. File names are kept, so GetPixels can still read the files
// again.
void EmberImage::PurgePixels() {
    mPixels.reset();
    mColorBytes.clear();
    mColorBytes.shrink_to_fit();
    mAlphaBytes.clear();
    mAlphaBytes.shrink_to_fit();
    mPurgePixels = false;
}

EmberImage* LoadEmberImage(std::string_view path, bool loadAlpha) {
    return LoadEmberImageWide(NarrowToWide(path), loadAlpha);
}

// The caller owns the result. It is null both when no file is found and when the texture can't be
// made from it.
EmberImage* LoadEmberImageWide(std::u16string_view path, bool loadAlpha) {
    auto image = std::make_unique<EmberImage>();
    if (!image->LoadImageFile(path, loadAlpha)) return nullptr;
    return image.release();
}

// This tries the same names in the same order as ReadImageFile; keep the two in step. An existing
// file may still fail to decode.
bool ImageFileExists(std::string_view path) {
    const std::string narrow(path);
    if (KResource::exists(narrow)) return true;
    for (const std::string& name : ColorFileNames(narrow))
        if (KResource::exists(name)) return true;
    return false;
}

EmberImage* DuplicateEmberImage(const EmberImage* image) {
    return image ? new EmberImage(*image) : nullptr;
}

} // namespace Ember
