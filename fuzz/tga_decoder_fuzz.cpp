// Feeds arbitrary bytes to the kit's TGA reader; a decoded picture must hold exactly its pixels.
#include "kit/KTgaDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KPicture out;
    if (kit::DecodeTga(data, size, out) &&
        out.pixels.size() != static_cast<size_t>(out.width) * static_cast<size_t>(out.height))
        std::abort();
    return 0;
}
