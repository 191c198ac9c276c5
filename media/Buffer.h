#pragma once
// A growable byte store with separate read and write positions counted in bits. It carries
// whole files in and out of the program, and its typed readers and writers (bytes, booleans,
// little-endian 32-bit integers, length-prefixed UTF-8 strings) define the byte format of the
// binary property files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

class Buffer {
public:
    Buffer() = default;
    virtual ~Buffer() = default;

    void Clear();
    // The data becomes a copy of the bytes; the positions stay where they are.
    void SetData(const uint8_t* bytes, size_t count);
    // Null when the buffer holds no data.
    const uint8_t* GetDataPtr() const;
    size_t GetDataLen() const;
    bool AtEnd() const;
    // Whole bytes between the read position and the end of the data.
    size_t GetBytesLeft() const;

    // Reads past the end give zeros and leave the read position where it is.
    uint8_t ReadByte();
    bool ReadBoolean();
    int32_t ReadInt32();
    void ReadBytes(uint8_t* dest, size_t count);
    std::u16string ReadString();
    // As ReadString; true only when the length and every unit it announces were read.
    bool ReadString(std::u16string& out);

    void WriteByte(int value);
    void WriteBoolean(bool flag);
    void WriteInt32(int32_t value);
    void WriteBytes(const uint8_t* bytes, size_t count);
    // Strings carry a 16-bit length: a string of more than 65,535 units is not written and the
    // answer is false.
    bool WriteString(std::u16string_view text);

private:
    // Moves a position that lies inside a byte to the start of the next one.
    static int64_t RoundUpToByte(int64_t bits) { return (bits + 7) & ~7; }
    // The byte at a bit position, or -1 when it lies beyond the data.
    int PeekByteAt(int64_t bitPos) const;
    // Decodes one unit of a string at the read position; returns the bytes it takes, 0 when
    // the sequence there is invalid or cut off.
    size_t DecodeUnit(size_t bytePos, uint32_t& unit) const;

    std::vector<uint8_t> mData;
    // Positions and size in bits; 64-bit so that no file size can overflow them.
    int64_t mBitSize = 0;
    int64_t mReadPos = 0;
    int64_t mWritePos = 0;
};

// Reads a whole file through the kit's resource loader (archives first, then the folders).
// On failure the buffer is left as it was.
bool ReadBufferFromFile(std::u16string_view path, Buffer& buffer);
// Writes the buffer's data to a file, creating the missing folders. The file is replaced
// atomically, so a failed write leaves any earlier file whole.
bool WriteBufferToFile(std::u16string_view path, const Buffer& buffer);

} // namespace Ember
