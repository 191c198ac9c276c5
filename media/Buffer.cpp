/*
 * Keeps bytes in a growing vector and counts the size and two independent positions in bits.
 * Writers append at the end of the vector and advance the write position; single-byte reads go
 * through PeekByteAt and advance the read position. The larger fixed-size readers are loops over
 * ReadByte, so they treat the end of the data the same way. Strings start on a byte boundary and
 * are decoded straight from the vector by DecodeUnit. The two free functions at the end carry a
 * whole buffer from and to a file.
 */
#include "media/Buffer.h"

#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "kit/KFile.h"
#include "kit/KResource.h"

namespace Ember {

void Buffer::Clear() {
    mData.clear();
    mBitSize = mReadPos = mWritePos = 0;
}

void Buffer::SetData(const uint8_t* bytes, size_t count) {
    mData.assign(bytes, bytes + count);
    mBitSize = static_cast<int64_t>(count) * 8;
}

const uint8_t* Buffer::GetDataPtr() const {
    return mData.empty() ? nullptr : mData.data();
}

// A started byte counts as a whole one: 9 bits give a length of 2.
size_t Buffer::GetDataLen() const {
    return static_cast<size_t>((mBitSize + 7) / 8);
}

bool Buffer::AtEnd() const {
    return mReadPos >= mBitSize;
}

size_t Buffer::GetBytesLeft() const {
    // A partly read byte does not count: with 3 bytes stored and the read position at bit 9, start
    // is 2 and one byte is left.
    int64_t start = RoundUpToByte(mReadPos) / 8;
    int64_t size = static_cast<int64_t>(mData.size());
    return start < size ? static_cast<size_t>(size - start) : 0;
}

int Buffer::PeekByteAt(int64_t bitPos) const {
    size_t index = static_cast<size_t>(bitPos / 8);
    int shift = static_cast<int>(bitPos % 8);
    if (index >= mData.size()) return -1;
    if (shift == 0) return mData[index];
    if (index + 1 >= mData.size()) return -1;
    // Bits are numbered from the low end of each byte. At bit 12 the result takes the upper four
    // bits of byte 1 as its low half and the lower four bits of byte 2 as its high half.
    return ((mData[index] >> shift) | (mData[index + 1] << (8 - shift))) & 0xFF;
}

uint8_t Buffer::ReadByte() {
    int b = PeekByteAt(mReadPos);
    // The caller gets 0 both for a stored zero and for the end of the data, so it has to ask AtEnd
    // or GetBytesLeft first when the difference matters.
    if (b < 0) return 0;
    mReadPos += 8;
    return static_cast<uint8_t>(b);
}

bool Buffer::ReadBoolean() {
    return ReadByte() != 0;
}

int32_t Buffer::ReadInt32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(ReadByte()) << (8 * i);
    return static_cast<int32_t>(v);
}

void Buffer::ReadBytes(uint8_t* dest, size_t count) {
    for (size_t i = 0; i < count; ++i)
        dest[i] = ReadByte();
}

void Buffer::WriteByte(int value) {
    auto byte = static_cast<uint8_t>(value);
    int shift = static_cast<int>(mWritePos % 8);
    if (shift == 0 || mData.empty()) {
        mData.push_back(byte);
    } else {
        mData.back() |= static_cast<uint8_t>(byte << shift);
        mData.push_back(static_cast<uint8_t>(byte >> (8 - shift)));
    }
    mWritePos += 8;
    if (mBitSize < mWritePos) mBitSize = mWritePos;
}

void Buffer::WriteBoolean(bool flag) {
    WriteByte(flag ? 1 : 0);
}

void Buffer::WriteInt32(int32_t value) {
    auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        WriteByte(static_cast<int>((v >> (8 * i)) & 0xFF));
}

void Buffer::WriteBytes(const uint8_t* bytes, size_t count) {
    // On a byte boundary the whole block can be appended at once, with the same result as the loop
    // below.
    if (mWritePos % 8 == 0) {
        mData.insert(mData.end(), bytes, bytes + count);
        mWritePos += static_cast<int64_t>(count) * 8;
        if (mBitSize < mWritePos) mBitSize = mWritePos;
        return;
    }
    for (size_t i = 0; i < count; ++i)
        WriteByte(bytes[i]);
}

bool Buffer::WriteString(std::u16string_view text) {
    // Checked before anything is written, so a refused string leaves the buffer unchanged. The
    // length counts UTF-16 units, not encoded bytes.
    if (text.size() > 0xFFFF) return false;
    mWritePos = RoundUpToByte(mWritePos);
    WriteByte(static_cast<int>(text.size() & 0xFF));
    WriteByte(static_cast<int>(text.size() >> 8));
    for (char16_t u : text) {
        if (u < 0x80) {
            WriteByte(u);
        } else if (u < 0x800) {
            WriteByte(0xC0 | (u >> 6));
            WriteByte(0x80 | (u & 0x3F));
        } else {
            // 0x20AC becomes E2 82 AC. Surrogates also take this branch one by one, which is the
            // form ReadString expects for a pair.
            WriteByte(0xE0 | (u >> 12));
            WriteByte(0x80 | ((u >> 6) & 0x3F));
            WriteByte(0x80 | (u & 0x3F));
        }
    }
    return true;
}

size_t Buffer::DecodeUnit(size_t pos, uint32_t& unit) const {
    const size_t size = mData.size();
    const uint8_t lead = mData[pos];
    if (lead < 0x80) {
        unit = lead;
        return 1;
    }
    // Continuation bytes cannot lead a sequence, and C0 and C1 could only begin an overlong form
    // of a value below 0x80.
    if (lead < 0xC0 || lead >= 0xFC || lead == 0xC0 || lead == 0xC1) return 0;
    size_t extra = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : 4;
    if (pos + extra >= size) return 0;
    // The mask keeps the payload bits of the lead byte: for E2 82 AC extra is 2, the mask is 0x0F,
    // and the value grows from 2 to 0x82 to 0x20AC.
    uint32_t value = lead & (0x3Fu >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        uint8_t b = mData[pos + k];
        if ((b & 0xC0) != 0x80) return 0;
        value = (value << 6) | (b & 0x3Fu);
    }
    const uint8_t second = mData[pos + 1];
    // Rejects longer sequences whose value would fit a shorter one.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90) || (lead == 0xF8 && second < 0x88))
        return 0;
    unit = value;
    return extra + 1;
}

bool Buffer::ReadString(std::u16string& out) {
    out.clear();
    mReadPos = RoundUpToByte(mReadPos);
    if (GetBytesLeft() < 2) {
        // A single stray byte is taken as the low length byte, like any read past the end.
        ReadByte();
        return false;
    }
    size_t length = ReadByte();
    length |= static_cast<size_t>(ReadByte()) << 8;
    size_t pos = static_cast<size_t>(mReadPos / 8);
    while (out.size() < length && pos < mData.size()) {
        uint32_t unit = 0;
        size_t n = DecodeUnit(pos, unit);
        if (n == 0) break;
        // Results beyond 16 bits keep their low 16 bits, which must still be a character.
        if (unit > 0xFFFF && (unit & 0xFFFF) >= 0xD800 && (unit & 0xFFFF) <= 0xDFFF) break;
        unit &= 0xFFFF;
        if (unit == 0xFFFE || unit == 0xFFFF || (unit >= 0xDC00 && unit <= 0xDFFF)) break;
        if (unit >= 0xD800 && unit <= 0xDBFF && n == 3) {
            // A character beyond the 16-bit range arrives as its two surrogates, each in its
            // own three-byte form; only the complete pair is a character.
            uint32_t low = 0;
            size_t m = out.size() + 1 < length && pos + n < mData.size() ? DecodeUnit(pos + n, low) : 0;
            // Neither half is stored unless both are valid, so the output never ends in half a
            // pair.
            if (m != 3 || low < 0xDC00 || low > 0xDFFF) break;
            out.push_back(static_cast<char16_t>(unit));
            out.push_back(static_cast<char16_t>(low));
            pos += n + m;
            continue;
        }
        out.push_back(static_cast<char16_t>(unit));
        pos += n;
    }
    // After a failure the position rests on the first byte that was not decoded, and the units
    // before it stay in the output.
    mReadPos = static_cast<int64_t>(pos) * 8;
    return out.size() == length;
}

std::u16string Buffer::ReadString() {
    std::u16string out;
    ReadString(out);
    return out;
}

bool ReadBufferFromFile(std::u16string_view path, Buffer& buffer) {
    std::string bytes;
    if (!KResource::loadFile(WideToNarrow(path), bytes)) return false;
    // SetData leaves the positions alone, so they are reset here for reading to start at the first
    // byte.
    buffer.Clear();
    buffer.SetData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}

bool WriteBufferToFile(std::u16string_view path, const Buffer& buffer) {
    std::string narrow = WideToNarrow(path);
    if (narrow.empty()) return false;
    std::string folder = GetFileDir(narrow);
    if (!folder.empty()) MakeDirectories(folder);
    const uint8_t* data = buffer.GetDataPtr();
    std::string_view bytes(reinterpret_cast<const char*>(data), data ? buffer.GetDataLen() : 0);
    return kit::WriteFileAtomic(narrow, bytes);
}

} // namespace Ember
