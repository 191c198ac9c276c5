#pragma once
// The kit's image encoders, into memory: PNG (libpng) for screenshots and saved pictures, JPEG
// (libjpeg-turbo) for generated content. Both take ARGB pixels as KPicture holds them.
#include "kit/KPicture.h"

#include <string>

namespace kit {

// kFast is for pictures written often and looked at seldom (a test run's screenshots): the quickest
// compression with one cheap row filter, several times faster than kSmall for a file about half
// again as large.
enum class PngEncoding { kSmall, kFast };

// With alpha the PNG keeps the alpha channel, otherwise it is an RGB file.
bool EncodePng(const KPicture& picture, bool alpha, std::string& out,
               PngEncoding encoding = PngEncoding::kSmall);
// quality 1..100; alpha is dropped.
bool EncodeJpeg(const KPicture& picture, int quality, std::string& out);

} // namespace kit
