/*
 * Fixes the results of the number, time and Base64 conversions at their limits. Bad input gives a
 * defined value, not an error.
 */
#include "engine/base/text_conversion.h"

#include <cmath>

#include <gtest/gtest.h>

namespace velora::engine {
namespace {

TEST(TextConversion, FormatsNumbers) {
  EXPECT_EQ(formatFixed(1.5), "1.500000");
  EXPECT_EQ(formatFixed(-3.25, 10), "-3.2500000000");
  EXPECT_EQ(parseDouble(formatFixed(-1.7e308)), -1.7e308);
  EXPECT_EQ(formatScientific(1234.5), "1.234500e+03");
}

TEST(TextConversion, ParsesTheLeadingNumber) {
  EXPECT_EQ(parseInt("-2147483648"), -2147483648);
  EXPECT_EQ(parseInt(" +12 km"), 12);
  // Out of range, the signed parser gives 0, but the unsigned one below wraps: 4294967297 - 2^32 =
  // 1.
  EXPECT_EQ(parseInt("99999999999"), 0);
  EXPECT_EQ(parseDouble(""), 0);
  EXPECT_EQ(parseUInt("42abc"), 42U);
  EXPECT_EQ(parseUInt("x42"), 0U);
  EXPECT_EQ(parseUInt("4294967297"), 1U);
}

TEST(TextConversion, FormatsTimes) {
  // The fraction is cut, not rounded. NaN becomes the epoch, and a huge time stops at the end of
  // year 9999.
  EXPECT_EQ(formatIsoTime(1309615389.9), "2011-07-02T14:03:09Z");
  EXPECT_EQ(formatCalendarTime(1309615389), "Sat Jul  2 14:03:09 2011");
  EXPECT_EQ(formatIsoTime(std::nan("")), "1970-01-01T00:00:00Z");
  EXPECT_EQ(formatIsoTime(1e300), "9999-12-31T23:59:59Z");
}

TEST(TextConversion, EncodesBase64) {
  EXPECT_EQ(encodeToBase64({}), "");
  EXPECT_EQ(encodeToBase64(bytesOf("abc")), "YWJj");
  EXPECT_EQ(encodeToBase64(ByteBuffer{0xFB, 0xFF}), "+/8=");
  // 52 bytes are 17 groups of three, giving 68 characters, and one byte over, giving "AA==" on its
  // own line.
  EXPECT_EQ(encodeToBase64(ByteBuffer(52), LineBreaks::Every68Characters), std::string(68, 'A') + "\nAA==");
  EXPECT_EQ(encodeToBase64(ByteBuffer(52)), std::string(70, 'A') + "==");
}

}  // namespace
}  // namespace velora::engine
