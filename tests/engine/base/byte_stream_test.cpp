/*
 * Pins down the byte layout of ByteStream and how it treats short or damaged input. Plain reads
 * past the end give zeros, while length-prefixed reads and checksums report failure.
 */
#include "engine/base/byte_stream.h"

#include <gtest/gtest.h>

namespace velora::engine {
namespace {

TEST(ByteStream, StoresValuesLittleEndianWithoutGaps) {
  ByteStream out;
  out.writeUInt8(7);
  out.writeInt16(-2);
  out.writeBool(true);
  out.writeFloat(1.5);
  out.writeString("abc");
  out.writeString("");
  // The bool takes four bytes and the float is stored as an eight-byte double. "abc" has length 4,
  // counting its terminator; the empty string is just a zero length. That makes 1 + 2 + 4 + 8 + 8
  // + 4 = 27.
  EXPECT_EQ(textOf(out.bytes()), std::string_view("\x07\xFE\xFF\1\0\0\0\0\0\0\0\0\0\xF8\x3F\4\0\0\0abc\0\0\0\0\0", 27));
  out.recordChecksum();

  ByteStream in(out.bytes());
  EXPECT_EQ(in.readUInt8(), 7);
  EXPECT_EQ(in.readInt16(), -2);
  EXPECT_TRUE(in.readBool());
  EXPECT_EQ(in.readFloat(), 1.5);
  EXPECT_EQ(in.readString(), "abc");
  EXPECT_EQ(in.readString(), "");
  EXPECT_TRUE(in.validateChecksum());
}

TEST(ByteStream, ReadsZerosPastTheEnd) {
  ByteStream in({1, 2, 3});
  EXPECT_EQ(in.readUInt32(), 0x030201U);
  EXPECT_EQ(in.position(), 3U);
  ByteBuffer rest{9, 9};
  in.streamRead(rest);
  EXPECT_EQ(rest, ByteBuffer({0, 0}));
}

TEST(ByteStream, RefusesLengthsThatItCannotHold) {
  EXPECT_FALSE(ByteStream({0xFF, 0xFF, 0xFF, 0xFF}).readBuffer());
  EXPECT_FALSE(ByteStream({0xFF, 0xFF, 0xFF, 0x7F, 1}).readBuffer());
  EXPECT_FALSE(ByteStream({2, 0, 0, 0, 'a'}).readString());
  EXPECT_EQ(ByteStream({1, 0, 0, 0, 'a'}).readString(), "a");
}

TEST(ByteStream, ChecksumCatchesChangedAndMissingBytes) {
  const auto isValid = [](ByteBuffer bytes) {
    ByteStream in(std::move(bytes));
    in.readUInt16();
    return in.validateChecksum();
  };
  // The checksum is the sum of the bytes before it: 1 + 2 = 3. A checksum cut to three bytes
  // fails, although zero padding would give the right number.
  EXPECT_TRUE(isValid({1, 2, 3, 0, 0, 0}));
  EXPECT_FALSE(isValid({1, 3, 3, 0, 0, 0}));
  EXPECT_FALSE(isValid({1, 2, 3, 0, 0}));
  EXPECT_FALSE(isValid({}));
}

}  // namespace
}  // namespace velora::engine
