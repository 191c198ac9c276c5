// Feeds arbitrary bytes to the image decoders; the first byte picks the format.
#include "kit/KImageDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const kNames[] = {"f.png", "f.jpg", "f.bmp"};
    KPicture out;
    kit::DecodeImage(kNames[data[0] % 3], data + 1, size - 1, out);
    return 0;
}
