/*
 * Pins down the byte layout that Buffer writes, how its reads behave at bad or missing data, and
 * how a buffer is saved to and loaded from a file. A test fills a buffer through the Write calls,
 * or with raw bytes through Holding, compares Bytes with the expected layout and reads the values
 * back. Writes append while reads move a position of their own, so values have to be read in the
 * order they were written. The last two tests use a temporary folder for the file functions.
 */
#include "media/Buffer.h"
#include "framework/StringUtil.h"
#include "kit/KFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Ember;

namespace buffer_test {

// A buffer that holds nothing gives a null data pointer, so that case returns an empty vector
// instead of building a range from null.
std::vector<uint8_t> Bytes(const Buffer& b) {
    const uint8_t* p = b.GetDataPtr();
    return p ? std::vector<uint8_t>(p, p + b.GetDataLen()) : std::vector<uint8_t>();
}

// Reading starts at the first of the given bytes, which lets a test present input that the Write
// calls would not produce.
Buffer Holding(const std::vector<uint8_t>& bytes) {
    Buffer b;
    b.SetData(bytes.data(), bytes.size());
    return b;
}

TEST(Buffer, Int32IsLittleEndianAndRoundTrips) {
    // 258 is 0x0102, so its low byte 0x02 comes first. The negative values go out as their two's
    // complement pattern, which puts the sign bit of INT32_MIN in the last byte.
    struct Case {
        int32_t value;
        std::vector<uint8_t> bytes;
    } cases[] = {{258, {0x02, 0x01, 0x00, 0x00}},
                 {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
                 {INT32_MIN, {0x00, 0x00, 0x00, 0x80}},
                 {0x12345678, {0x78, 0x56, 0x34, 0x12}}};
    for (const auto& c : cases) {
        Buffer b;
        b.WriteInt32(c.value);
        EXPECT_EQ(Bytes(b), c.bytes) << c.value;
        EXPECT_EQ(b.ReadInt32(), c.value);
        // Being at the end shows that the read took exactly the four bytes written.
        EXPECT_TRUE(b.AtEnd());
    }
}

TEST(Buffer, ReadsPastTheEndGiveZerosWithoutMoving) {
    Buffer b = Holding({0x01, 0x02});
    // Four bytes are wanted and two exist; the missing ones count as zero, giving 1 + 2 * 256 =
    // 513, and the two present are used up.
    EXPECT_EQ(b.ReadInt32(), 513);
    EXPECT_TRUE(b.AtEnd());
    EXPECT_EQ(b.ReadByte(), 0);
    EXPECT_FALSE(b.ReadBoolean());

    Buffer empty;
    EXPECT_EQ(empty.GetDataPtr(), nullptr);
    EXPECT_EQ(empty.GetDataLen(), 0u);
    EXPECT_TRUE(empty.AtEnd());
    // This form has no success flag, so a failed read and a stored empty string look alike; the
    // form with an output argument tells them apart.
    EXPECT_EQ(empty.ReadString(), u"");
}

TEST(Buffer, BooleansAndBytes) {
    Buffer b;
    b.WriteBoolean(true);
    b.WriteBoolean(false);
    b.WriteByte(0x1FF); // only the low 8 bits count
    const uint8_t raw[] = {7, 8};
    b.WriteBytes(raw, 2);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{1, 0, 0xFF, 7, 8}));
    EXPECT_TRUE(b.ReadBoolean());
    EXPECT_FALSE(b.ReadBoolean());
    EXPECT_TRUE(b.ReadBoolean()); // any byte other than 0
    uint8_t out[2];
    // Raw bytes carry no length in the buffer, so the reader must already know how many to ask
    // for.
    b.ReadBytes(out, 2);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 8);
    EXPECT_TRUE(b.AtEnd());
    b.Clear();
    EXPECT_EQ(b.GetDataLen(), 0u);
}

TEST(Buffer, StringByteLayout) {
    struct Case {
        std::u16string text;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {u"a\u00e9", {0x02, 0x00, 0x61, 0xC3, 0xA9}},
        {u"", {0x00, 0x00}},
        {u"\u20AC", {0x01, 0x00, 0xE2, 0x82, 0xAC}},
        {std::u16string(1, u'\0'), {0x01, 0x00, 0x00}},
        // A character beyond 16 bits goes out as its two surrogates, three bytes each.
        {u"\U0001F600", {0x02, 0x00, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}},
    };
    for (const auto& c : cases) {
        Buffer b;
        EXPECT_TRUE(b.WriteString(c.text));
        EXPECT_EQ(Bytes(b), c.bytes);
        std::u16string back;
        EXPECT_TRUE(b.ReadString(back));
        EXPECT_EQ(back, c.text);
        EXPECT_TRUE(b.AtEnd());
    }
}

TEST(Buffer, LongStringsUseAllSixteenLengthBitsAndLongerOnesAreRefused) {
    // 40000 would turn negative in a signed 16-bit count, and 65535 is the largest count that two
    // bytes can hold.
    for (size_t length : {size_t{40000}, size_t{65535}}) {
        Buffer b;
        std::u16string text(length, u'x');
        // The last character takes two bytes, so 65535 units become 65536 bytes of text; a count
        // kept in bytes would overflow here.
        text[length - 1] = u'\u00e9';
        ASSERT_TRUE(b.WriteString(text));
        EXPECT_EQ(b.ReadString(), text);
    }
    Buffer b;
    // The refusal comes before anything is written: not even a count is left in the buffer.
    EXPECT_FALSE(b.WriteString(std::u16string(65536, u'x')));
    EXPECT_EQ(b.GetDataLen(), 0u);
}

TEST(Buffer, ReadStringStopsAtBadOrCutSequences) {
    // Reading keeps the characters decoded before the trouble and leaves the bad sequence unread.
    // In "overlong C0" the count is 2, 'a' is taken, and C0 80 stays as the 2 bytes left. A
    // surrogate pair needs two units of the count, so with a count of 1 all 6 of its bytes stay.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::u16string text;
        size_t bytesLeftAfter; // what the next read sees
        bool complete = false;
    } cases[] = {
        {"cut short", {0x03, 0x00, 'a', 'b'}, u"ab", 0},
        {"overlong C0", {0x02, 0x00, 'a', 0xC0, 0x80}, u"a", 2},
        {"overlong E0", {0x01, 0x00, 0xE0, 0x80, 0x80}, u"", 3},
        {"overlong F0", {0x01, 0x00, 0xF0, 0x80, 0x80, 0x80}, u"", 4},
        {"continuation as lead", {0x01, 0x00, 0x80}, u"", 1},
        {"lead FC", {0x01, 0x00, 0xFC, 0x80, 0x80, 0x80, 0x80, 0x80}, u"", 6},
        {"missing continuation", {0x01, 0x00, 0xC3, 'a'}, u"", 2},
        {"sequence cut off", {0x01, 0x00, 0xE2, 0x82}, u"", 2},
        {"FFFE", {0x01, 0x00, 0xEF, 0xBF, 0xBE}, u"", 3},
        {"lone high surrogate", {0x02, 0x00, 0xED, 0xA0, 0x80, 'a'}, u"", 4},
        {"lone low surrogate", {0x01, 0x00, 0xED, 0xB0, 0x80}, u"", 3},
        {"pair beyond the count", {0x01, 0x00, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}, u"", 6},
        // Four-byte forms keep the low 16 bits of their result.
        {"four-byte form", {0x01, 0x00, 0xF0, 0x9F, 0x98, 0x80}, u"\uF600", 0, true},
        {"length byte alone", {0x05}, u"", 0},
    };
    for (const auto& c : cases) {
        Buffer b = Holding(c.bytes);
        // The old text shows that a failed read still replaces the output, with whatever was
        // decoded, instead of leaving it or appending to it.
        std::u16string text = u"old";
        EXPECT_EQ(b.ReadString(text), c.complete) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_EQ(b.GetBytesLeft(), c.bytesLeftAfter) << c.what;
    }
}

TEST(Buffer, FilesRoundTripAndMissingFoldersAreMade) {
    testsupport::TempDir dir;
    Buffer out;
    out.WriteInt32(77);
    ASSERT_TRUE(out.WriteString(u"h\u00e9"));
    std::u16string path = NarrowToWide(dir.file("a/b/c.bin"));
    ASSERT_TRUE(WriteBufferToFile(path, out));

    Buffer in;
    in.WriteInt32(1); // replaced by the file, positions included
    ASSERT_TRUE(ReadBufferFromFile(path, in));
    EXPECT_EQ(in.ReadInt32(), 77);
    EXPECT_EQ(in.ReadString(), u"h\u00e9");
    // Nothing is left beside the file.
    EXPECT_EQ(kit::ListDirectory(dir.file("a/b")), std::vector<std::string>{"c.bin"});

    // A load that fails must leave the buffer's earlier content as it was.
    Buffer kept = Holding({9});
    EXPECT_FALSE(ReadBufferFromFile(NarrowToWide(dir.file("missing.bin")), kept));
    EXPECT_EQ(Bytes(kept), std::vector<uint8_t>{9});
}

TEST(Buffer, FailedWriteLeavesTheOldFile) {
    testsupport::TempDir dir;
    std::string target = dir.write("old.bin", "old");
    Buffer b = Holding({1, 2, 3});
    // A folder in the way of the file's own folder: nothing can be written.
    dir.write("file", "x");
    EXPECT_FALSE(WriteBufferToFile(NarrowToWide(dir.file("file/inner.bin")), b));
    // A target that is a folder is never replaced.
    ASSERT_TRUE(kit::MakeDirectory(dir.file("folder")));
    EXPECT_FALSE(WriteBufferToFile(NarrowToWide(dir.file("folder")), b));
    EXPECT_TRUE(kit::IsDirectory(dir.file("folder")));
    std::string data;
    ASSERT_TRUE(kit::ReadWholeFile(target, data));
    EXPECT_EQ(data, "old");
}

} // namespace buffer_test
