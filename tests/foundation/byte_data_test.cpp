/*
 * Checks the byte layout that ByteData writes, that its readers return the same values in the same
 * order, and that a failed read or write leaves the buffer as it was.
 */
#include "foundation/byte_data.h"

#include <gtest/gtest.h>

namespace {

using Bytes = ByteData::Bytes;

TEST(ByteData, WritesLittleEndianAfterTheHeader) {
    ByteData buffer(32, 2);
    buffer.InPutByte(0x0102);
    buffer.InPutByte("abc");
    buffer.InPutByte(Bytes{7, 8});
    buffer.InPutByte(true);
    // After two header bytes comes the int, low byte first. A string has a four-byte length before
    // it, a byte array only a two-byte one.
    EXPECT_EQ(buffer.GetTrimByteData(), (Bytes{0, 0, 2, 1, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', 2, 0, 7, 8, 1}));
    EXPECT_EQ(ByteData::ArrayCopyLenthAdd(Bytes{0xAA, 0xBB, 0xCC}, 2), (Bytes{2, 0, 0, 0, 0xAA, 0xBB}));
}

TEST(ByteData, ReadsBackWhatItWrote) {
    ByteData written(64, 0);
    written.InPutByte(std::uint8_t{2});
    written.InPutByte(std::int64_t{-5});
    written.InPutByte(glm::vec3(1, 2.5f, -3));
    written.InPutByte(std::string("좀비"));
    written.InPutByte(Bytes{9});

    ByteData read(written.GetTrimByteData());
    // The byte written was 2, so a value other than 1 also reads as true.
    EXPECT_TRUE(read.Getbool());
    EXPECT_EQ(read.Getlong(), -5);
    EXPECT_EQ(read.GetVector3(), glm::vec3(1, 2.5f, -3));
    EXPECT_EQ(read.Getstring(), "좀비");
    EXPECT_EQ(read.GetByteArray().Getbyte(), 9);
}

TEST(ByteData, RefusesWhatDoesNotFitAndKeepsItsPlace) {
    ByteData small(6, 0);
    // The length and text need 4 + 3 = 7 bytes, and not even the length may be left behind.
    EXPECT_THROW(small.InPutByte("abc"), std::out_of_range);
    EXPECT_EQ(small.data, Bytes(6));
    // There is room, but 32768 is one more than a signed 16-bit length can hold.
    EXPECT_THROW(ByteData(40000, 0).InPutByte(Bytes(32768)), std::out_of_range);

    for (const Bytes& falseLength : {Bytes{9, 0, 0, 0, 'a'}, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 'a'}}) {
        ByteData read(falseLength);
        EXPECT_THROW(read.Getstring(), std::out_of_range);
        EXPECT_EQ(read.DataIndex, 0);
    }
}

}  // namespace
