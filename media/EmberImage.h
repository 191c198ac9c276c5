#pragma once
// The one image class. An image can hold its picture in up to four forms at once: the bytes of
// its colour file, the bytes of a separate alpha file, a decoded buffer of 32-bit ARGB pixels and
// a kit texture to draw with. It loads by name from the archives or the folders (trying the known
// extensions when the name has none), finds a matching alpha file, makes its texture lazily on
// first use and rebuilds it from the pixels whenever they changed. It also carries the cell grid
// of a sprite sheet and an animation record that maps a time to a cell.
#include "framework/GraphicsImage.h"
#include "framework/Rect.h"
#include "kit/KImageDecoder.h"
#include "media/AnimInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class KGraphic;

namespace Ember {

class EmberImage : public GraphicsImage {
public:
    EmberImage();
    EmberImage(const EmberImage& other);
    EmberImage& operator=(const EmberImage&) = delete;
    virtual ~EmberImage();

    // Frees the pixels, takes the size and marks the pixels changed.
    virtual void SetSize(int32_t width, int32_t height);
    // Zeroes the pixels, making a buffer of the current size when there is none.
    virtual void ClearPixels();
    virtual int32_t GetWidth() const { return mWidth; }
    virtual int32_t GetHeight() const { return mHeight; }
    virtual int32_t GetRows() const { return mRows; }
    virtual int32_t GetCols() const { return mCols; }
    // The texture, brought up to date with the pixels or the file bytes first. Never null for an
    // image; the texture may hold no picture when nothing could be made.
    virtual KGraphic* GetTexture();
    virtual bool LoadImageFileNarrow(std::string_view path, bool loadAlpha);
    virtual bool LoadImageFile(std::u16string_view path, bool loadAlpha);
    virtual int32_t GetCellWidth() const;
    virtual int32_t GetCellHeight() const;
    virtual void GetCellRectByIndex(Rect& out, int32_t index) const;
    virtual void GetCellRect(Rect& out, int32_t column, int32_t row) const;
    virtual int32_t GetAnimFrameAt(int32_t time) const;
    virtual void GetAnimCellRect(Rect& out, int32_t time) const;
    // The ARGB pixels (width × height words), decoded from the file bytes on first use; null
    // when there is nothing to decode. Pixels handed out survive the next texture rebuild.
    virtual uint32_t* GetPixels();
    // Copies the pixels in (unless they are this image's own) and drops the file bytes.
    virtual void SetPixels(const uint32_t* pixels, int32_t width, int32_t height);
    virtual void SetPurgePixels(bool purge) { mPurgePixels = purge; }
    virtual void MarkPixelsChanged() { mPixelsChanged = true; }
    // 0 clamp, 1 repeat, 2 mirror; other values are ignored.
    virtual void SetWrapMode(int32_t mode);
    virtual int32_t GetWrapMode() const { return mWrapMode; }
    virtual bool GetNoFilter() const { return mNoFilter; }
    virtual void SetNoFilter(bool noFilter) { mNoFilter = noFilter; }
    virtual void SetRows(int32_t rows) { mRows = rows; }
    virtual void SetCols(int32_t cols) { mCols = cols; }
    virtual void SetAnimInfo(const AnimInfo& info) { mAnim = info; }
    virtual AnimInfo GetAnimInfo() const { return mAnim; }
    // Makes the texture's picture from the file bytes; mode as the kit's picture loads.
    virtual bool CreateTextureFromFileData(int mode);
    // Makes the texture from the pixels.
    virtual bool UploadPixels();
    virtual void LoadAlphaFileNarrow(std::string_view colorPath);
    virtual void LoadAlphaFile(std::u16string_view colorPath);
    // Frees the pixels and both file-byte blocks.
    virtual void PurgePixels();

    const std::u16string& GetColorFileName() const { return mColorFileName; }
    const std::u16string& GetAlphaFileName() const { return mAlphaFileName; }
    bool HasColorBytes() const { return !mColorBytes.empty(); }
    bool HasAlphaBytes() const { return !mAlphaBytes.empty(); }
    bool IsTextureCurrent() const { return mTextureCurrent; }
    bool IsTextureFromFile() const { return mTextureFromFile; }
    bool ArePixelsChanged() const { return mPixelsChanged; }
    bool GetPurgePixels() const { return mPurgePixels; }
    bool HasPixels() const { return mPixels != nullptr; }

private:
    std::u16string mColorFileName;
    std::u16string mAlphaFileName;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mRows = 1;
    int32_t mCols = 1;
    AnimInfo mAnim;
    bool mTextureFromFile = false;
    bool mTextureCurrent = false;
    std::string mColorBytes;
    std::string mAlphaBytes;
    bool mNoFilter = false;
    // Allocated by the C library, so that a cleared buffer comes zeroed from the system and only
    // the pages written are ever touched (a particle atlas is large and mostly empty).
    struct FreePixels {
        void operator()(uint32_t* pixels) const noexcept;
    };
    std::unique_ptr<uint32_t[], FreePixels> mPixels;
    bool mPixelsChanged = false;
    bool mPurgePixels = true;
    std::unique_ptr<KGraphic> mTexture;
    int32_t mWrapMode = 0;
};

// A new image loaded from the path, or null when no file of that name could be read and decoded.
EmberImage* LoadEmberImage(std::string_view path, bool loadAlpha);
EmberImage* LoadEmberImageWide(std::u16string_view path, bool loadAlpha);
// Whether a file for the picture is there (as named, or with one of the extensions a picture is
// looked for with), whether or not it decodes.
bool ImageFileExists(std::string_view path);
// Reads the file that an image load of the path reads (as named, or the first of the extensions
// a picture is looked for with); false when there is none.
bool ReadImageFile(std::string_view path, kit::EncodedImage& file);
// A copy with its own texture, or null for null.
EmberImage* DuplicateEmberImage(const EmberImage* image);

} // namespace Ember
