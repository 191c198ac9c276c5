#pragma once
// The kit's own Truevision TGA reader: true-colour (15, 16, 24 and 32 bits), grey (8 bits, or
// 16 with alpha) and colour-mapped (8-bit indices into a 15-, 16-, 24- or 32-bit map) pictures,
// plain or run-length encoded, stored from the bottom or the top and from either side. Anything
// else, and any file that ends early, is refused with the reason.
#include "kit/KPicture.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kit {

bool DecodeTga(const uint8_t* data, size_t size, KPicture& out, std::string* error = nullptr);

} // namespace kit
