#pragma once
// The kit's image decoders, all from memory: PNG (libpng), JPEG (libjpeg-turbo), BMP (SDL), TGA
// (our own reader) and JPEG 2000 (libopenjp2). The decoder is chosen by the file name's extension. Bad bytes
// fail the decode with the reason in `error` (when given); no decoder ever ends the process or reads past its
// input.
#include "kit/KFile.h"
#include "kit/KJpeg2000Decoder.h"
#include "kit/KPicture.h"
#include "kit/KTgaDecoder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

enum class ImageFormat { Unknown, Png, Jpeg, Bmp, Tga, Jpeg2000 };

// The format named by the extension of fileName (letter case ignored).
ImageFormat ImageFormatFromName(std::string_view fileName);

// Decodes by the extension of fileName.
bool DecodeImage(std::string_view fileName, const uint8_t* data, size_t size, KPicture& out,
                 std::string* error = nullptr);

// An image file as read: the name it was found under (its extension picks the decoder) and its
// bytes.
struct EncodedImage {
    std::string name;
    std::string bytes;
};

// Pictures decoded ahead of their loading, on the machine's other cores: while the hold lives,
// DecodeImage hands over the picture decoded ahead for the same name and the same bytes instead of
// decoding again. The game starts by loading a hundred small pictures one after the other; side
// by side they take a fraction of the time. A file that does not decode ahead is decoded again
// when it is asked for, so its error is told where it always was. Ending the hold drops what was
// never asked for. The loads that follow look for the same pictures' other files under many
// names: a hold made by DecodeAhead is also a LookupHold.
class DecodeAheadHold {
public:
    DecodeAheadHold() = default;
    DecodeAheadHold(uint64_t id, LookupHold lookups) : mId(id), mLookups(std::move(lookups)) {}
    DecodeAheadHold(DecodeAheadHold&& other) noexcept : mId(other.mId), mLookups(std::move(other.mLookups)) {
        other.mId = 0;
        other.mLookups.reset();
    }
    DecodeAheadHold& operator=(DecodeAheadHold&& other) noexcept;
    DecodeAheadHold(const DecodeAheadHold&) = delete;
    DecodeAheadHold& operator=(const DecodeAheadHold&) = delete;
    ~DecodeAheadHold();

private:
    uint64_t mId = 0;
    std::optional<LookupHold> mLookups;
};

// Decodes the images side by side and keeps them for DecodeImage. With one core nothing is decoded
// ahead: that would only move the work.
[[nodiscard]] DecodeAheadHold DecodeAhead(std::vector<EncodedImage> images);
// How many pictures decoded ahead wait to be asked for.
size_t DecodedAheadWaiting();

bool DecodePng(const uint8_t* data, size_t size, KPicture& out, std::string* error = nullptr);
bool DecodeJpeg(const uint8_t* data, size_t size, KPicture& out, std::string* error = nullptr);
bool DecodeBmp(const uint8_t* data, size_t size, KPicture& out, std::string* error = nullptr);

} // namespace kit
