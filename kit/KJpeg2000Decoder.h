#pragma once
// The kit's JPEG 2000 reader through libopenjp2, from memory: a JP2 file or a bare codestream,
// told apart by their signatures. Grey, grey with alpha, RGB and RGBA pictures of 1 to 16 bits
// per sample become ARGB words (subsampled components are widened to the picture's size); other
// colour spaces, and pictures that would need too much memory to decode, are refused.
#include "kit/KPicture.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kit {

// The most samples (all components together) a JPEG 2000 picture may hold: the library keeps
// every component as 32-bit words while it decodes, on top of the picture itself.
constexpr int64_t kMaxJpeg2000Samples = int64_t(64) << 20;

bool DecodeJpeg2000(const uint8_t* data, size_t size, KPicture& out, std::string* error = nullptr);

} // namespace kit
