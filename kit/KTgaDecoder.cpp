/*
 * Turns a TGA file held in memory into a KPicture of ARGB pixels. DecodeTga reads the fixed
 * header, refuses unsupported kinds and sizes and files too short for their pixels, and only then
 * allocates the picture. A TgaReader next walks the data with one moving offset, so the colour map
 * has to be read before the pixels. Each stored pixel becomes an ARGB word and is placed by the
 * header's direction bits. A failure at any step leaves the picture empty.
 */
#include "kit/KTgaDecoder.h"

#include <algorithm>
#include <vector>

namespace kit {

namespace {

constexpr size_t kHeaderSize = 18;

enum TgaKind : uint8_t { ColourMapped = 1, TrueColour = 2, Grey = 3 };

struct TgaHeader {
    uint8_t idLength = 0;
    uint8_t mapType = 0;
    uint8_t imageType = 0;
    uint16_t mapFirst = 0;
    uint16_t mapLength = 0;
    uint8_t mapEntryBits = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pixelBits = 0;
    uint8_t descriptor = 0;

    // Bits 0 to 2 give the kind and bit 3 marks run-length packets, so imageType 10 (8 + 2) is
    // TrueColour with rle() true.
    TgaKind kind() const { return static_cast<TgaKind>(imageType & 7); }
    bool rle() const { return (imageType & 8) != 0; }
    int alphaBits() const { return descriptor & 0x0F; }
    bool rightToLeft() const { return (descriptor & 0x10) != 0; }
    bool topDown() const { return (descriptor & 0x20) != 0; }
};

uint16_t Little16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The caller must supply at least kHeaderSize bytes. Bytes 8 to 11, the picture's origin, are
// skipped because placement doesn't use them.
TgaHeader ReadHeader(const uint8_t* p) {
    TgaHeader h;
    h.idLength = p[0];
    h.mapType = p[1];
    h.imageType = p[2];
    h.mapFirst = Little16(p + 3);
    h.mapLength = Little16(p + 5);
    h.mapEntryBits = p[7];
    h.width = Little16(p + 12);
    h.height = Little16(p + 14);
    h.pixelBits = p[16];
    h.descriptor = p[17];
    return h;
}

// Copies the top bits into the low ones to reach the full range: 31 gives 248 | 7 = 255, 16 gives
// 128 | 4 = 132, and 0 stays 0.
uint32_t Expand5(uint32_t c) {
    return (c << 3) | (c >> 2);
}

// One stored colour of `bits` bits (15, 16, 24 or 32; blue first) as an ARGB word.
uint32_t ColourToArgb(const uint8_t* p, int bits, bool alpha) {
    if (bits <= 16) {
        const uint32_t v = Little16(p);
        // Only a 16-bit colour with alpha enabled uses its top bit, as opaque or clear; a 15-bit
        // one is opaque whatever that bit holds.
        const uint32_t a = alpha && bits == 16 ? ((v & 0x8000u) ? 0xFFu : 0u) : 0xFFu;
        return (a << 24) | (Expand5((v >> 10) & 31) << 16) | (Expand5((v >> 5) & 31) << 8) | Expand5(v & 31);
    }
    const uint32_t a = alpha && bits == 32 ? p[3] : 0xFFu;
    return (a << 24) | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
}

// Reads the stored pixels in file order and hands each one, as ARGB, to the picture.
class TgaReader {
public:
    // The header is kept by reference and must outlive the reader. The offset must not exceed
    // size, since later checks subtract it from mSize. Rounding up gives 15-bit pixels two bytes:
    // (15 + 7) / 8 = 2.
    TgaReader(const TgaHeader& header, const uint8_t* data, size_t size, size_t offset)
        : mHeader(header), mData(data), mSize(size), mOffset(offset),
          mPixelBytes(static_cast<size_t>((header.pixelBits + 7) / 8)) {}

    // A map is read even when the picture isn't colour-mapped, since mOffset has to move past it
    // to the first pixel.
    bool readColourMap(std::string& error) {
        if (mHeader.mapType == 0) return true;
        const int bits = mHeader.mapEntryBits;
        if (bits != 15 && bits != 16 && bits != 24 && bits != 32) {
            error = "TGA: unsupported colour map entry size " + std::to_string(bits);
            return false;
        }
        const size_t entryBytes = static_cast<size_t>((bits + 7) / 8);
        const size_t bytes = entryBytes * mHeader.mapLength;
        if (bytes > mSize - mOffset) {
            error = "TGA: file ends inside the colour map";
            return false;
        }
        // The entries of a 32-bit map carry their own alpha.
        const bool alpha = bits == 32 || mHeader.alphaBits() > 0;
        mMap.resize(mHeader.mapLength);
        for (size_t i = 0; i < mMap.size(); ++i)
            mMap[i] = ColourToArgb(mData + mOffset + i * entryBytes, bits, alpha);
        mOffset += bytes;
        return true;
    }

    bool readPixels(KPicture& out, std::string& error) {
        const size_t width = static_cast<size_t>(out.width), height = static_cast<size_t>(out.height);
        const size_t count = width * height;
        size_t i = 0;
        // i counts pixels in file order. In a 4 x 3 picture stored from the bottom left, i = 1 is
        // row 0, column 1, which lands at y = 2, x = 1, index 9.
        auto place = [&](uint32_t argb) {
            const size_t row = i / width, column = i % width;
            const size_t y = mHeader.topDown() ? row : height - 1 - row;
            const size_t x = mHeader.rightToLeft() ? width - 1 - column : column;
            out.pixels[y * width + x] = argb;
            ++i;
        };
        while (i < count) {
            // Plain data is one literal run of everything left. With packets, 0x83 means one
            // stored colour repeated 4 times and 0x03 means 4 stored colours in a row.
            size_t repeat = 1, literal = count - i;
            if (mHeader.rle()) {
                if (mOffset >= mSize) break;
                const uint8_t packet = mData[mOffset++];
                const size_t n = static_cast<size_t>(packet & 0x7F) + 1;
                // A packet that runs past the last pixel is cut there.
                if (packet & 0x80) {
                    repeat = std::min(n, count - i);
                    literal = 1;
                } else {
                    literal = std::min(n, count - i);
                }
            }
            // Checking the whole run here lets pixelAt read without bounds checks of its own.
            if (literal * mPixelBytes > mSize - mOffset) break;
            for (size_t k = 0; k < literal; ++k) {
                uint32_t argb = 0;
                if (!pixelAt(mData + mOffset, argb, error)) return false;
                mOffset += mPixelBytes;
                for (size_t r = 0; r < repeat; ++r)
                    place(argb);
            }
        }
        if (i < count) {
            error = "TGA: file ends inside the pixels";
            return false;
        }
        return true;
    }

private:
    bool pixelAt(const uint8_t* p, uint32_t& argb, std::string& error) const {
        switch (mHeader.kind()) {
        case ColourMapped: {
            const uint32_t index = mPixelBytes == 2 ? Little16(p) : p[0];
            // The first test keeps the subtraction from wrapping. With mapFirst 16 and 4 entries,
            // indices 16 to 19 are accepted.
            if (index < mHeader.mapFirst || index - mHeader.mapFirst >= mMap.size()) {
                error = "TGA: colour index " + std::to_string(index) + " outside the map";
                return false;
            }
            argb = mMap[index - mHeader.mapFirst];
            return true;
        }
        case Grey: {
            const uint32_t a = mPixelBytes == 2 && mHeader.alphaBits() > 0 ? p[1] : 0xFFu;
            argb = (a << 24) | (static_cast<uint32_t>(p[0]) * 0x010101u);
            return true;
        }
        case TrueColour:
            argb = ColourToArgb(p, mHeader.pixelBits, mHeader.alphaBits() > 0);
            return true;
        }
        return false;
    }

    const TgaHeader& mHeader;
    const uint8_t* mData;
    size_t mSize;
    size_t mOffset;
    size_t mPixelBytes;
    std::vector<uint32_t> mMap;
};

// The reason a header is refused, or empty when the reader handles it.
std::string CheckHeader(const TgaHeader& h) {
    const int bits = h.pixelBits;
    // The whole byte is compared, not kind(), which would take 33 for ColourMapped because it
    // masks the high bits. pixelAt relies on this to meet only the three known kinds.
    switch (h.imageType) {
    case 1:
    case 9:
        if (h.mapType != 1) return "colour-mapped picture without a colour map";
        if (bits != 8 && bits != 16) return "unsupported index size " + std::to_string(bits);
        return {};
    case 2:
    case 10:
        if (bits != 15 && bits != 16 && bits != 24 && bits != 32)
            return "unsupported pixel size " + std::to_string(bits);
        return {};
    case 3:
    case 11:
        if (bits != 8 && bits != 16) return "unsupported grey pixel size " + std::to_string(bits);
        return {};
    default:
        return "unsupported picture type " + std::to_string(h.imageType);
    }
}

} // namespace

bool DecodeTga(const uint8_t* data, size_t size, KPicture& out, std::string* error) {
    out.clear();
    std::string reason;
    auto fail = [&](std::string text) {
        if (error) *error = text.rfind("TGA: ", 0) == 0 ? text : "TGA: " + text;
        out.clear();
        return false;
    };
    if (!data || size < kHeaderSize) return fail("not a TGA file");
    const TgaHeader header = ReadHeader(data);
    if (header.mapType > 1) return fail("not a TGA file");
    reason = CheckHeader(header);
    if (!reason.empty()) return fail(reason);
    if (!IsPictureSizeAllowed(header.width, header.height))
        return fail("image size " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                    " refused");
    // This also keeps the reader's starting offset within the file, as its subtractions require.
    if (header.idLength > size - kHeaderSize) return fail("file ends inside the image id");
    // A file too short to hold its pixels is refused before they are allocated: each stored
    // pixel, or each packet of up to 128, takes at least one pixel's bytes.
    const size_t pixels = size_t(header.width) * header.height;
    const size_t pixelBytes = size_t((header.pixelBits + 7) / 8);
    // For 300 run-length pixels of 24 bits, (300 + 127) / 128 = 3 packets of 4 bytes, so at least
    // 12 bytes; stored plain they need 900.
    const size_t least = header.rle() ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
    if (least > size - kHeaderSize - header.idLength) return fail("file ends inside the pixels");
    if (!AllocatePicture(out, header.width, header.height, &reason)) return fail(reason);
    TgaReader reader(header, data, size, kHeaderSize + header.idLength);
    if (!reader.readColourMap(reason) || !reader.readPixels(out, reason)) return fail(reason);
    return true;
}

} // namespace kit
