// Feeds arbitrary bytes to the kit's JPEG 2000 decoder (a JP2 file or a bare codestream, by
// signature); a decoded picture must hold exactly its pixels.
#include "kit/KJpeg2000Decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

uint32_t Big32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Whether the first size marker (SIZ) in the bytes names a small picture (or there is none).
// Large pictures decode legitimately but slowly, and would hold the fuzzer back from the rest.
bool ClaimsSmallPicture(const uint8_t* data, size_t size) {
    for (size_t i = 0; i + 40 <= size; ++i) {
        if (data[i] != 0xFF || data[i + 1] != 0x51) continue;
        const uint8_t* siz = data + i + 6;
        const uint64_t width = Big32(siz) - uint64_t(Big32(siz + 8));
        const uint64_t height = Big32(siz + 4) - uint64_t(Big32(siz + 12));
        const uint64_t components = (uint64_t(data[i + 38]) << 8) | data[i + 39];
        return width <= 2048 && height <= 2048 && width * height * components <= (uint64_t(1) << 20);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!ClaimsSmallPicture(data, size)) return 0;
    KPicture out;
    if (kit::DecodeJpeg2000(data, size, out) &&
        out.pixels.size() != static_cast<size_t>(out.width) * static_cast<size_t>(out.height))
        std::abort();
    return 0;
}
