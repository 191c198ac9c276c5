#pragma once
// The kit's image decoders, all from memory: PNG (libpng), JPEG (libjpeg-turbo), BMP (SDL), TGA
// (our own reader) and JPEG 2000 (libopenjp2). The decoder is chosen by the file name's extension. Bad bytes
// fail the decode with the reason in `error` (when given); no decoder ever ends the process or reads past its
// input.
#include "kit/KJpeg2000Decoder.h"
#include "kit/KPicture.h"
#include "kit/KTgaDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

enum class ImageFormat { Unknown, Png, Jpeg, Bmp, Tga, Jpeg2000 };

// The format named by the extension of fileName (letter case ignored).
ImageFormat ImageFormatFromName(std::string_view fileName);

// Decodes by the extension of fileName.
bool DecodeImage(std::string_view fileName, const uint8_t* data, size_t size, KPicture& out,
                 std::string* error = nullptr);

bool DecodePng(const uint8_t* data, size_t size, KPicture& out, std::string* error = nullptr);
bool DecodeJpeg(const uint8_t* data, size_t size, KPicture& out, std::string* error = nullptr);
bool DecodeBmp(const uint8_t* data, size_t size, KPicture& out, std::string* error = nullptr);

} // namespace kit
