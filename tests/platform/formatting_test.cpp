/*
 * Checks the number, text and date formatting against fixed expected strings. The tables give a
 * format with its input and result, and the date table is also read backwards, so writing and
 * parsing have to agree. Tests that depend on a locale or a time zone set it up themselves first.
 */
#include "platform/date_format.h"
#include "platform/decimal_format.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

Date iso(const char* text) {
  return dateFromDateTime(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs));
}

// 1.15 is stored as slightly less than 1.15, so flooring the binary value would give 1.14, and
// 1.005 would likewise round to 1.00. Floor goes towards minus infinity (-1.151 gives -1.16), a
// negative number that rounds to zero loses its sign, and NaN is written as zero.
TEST(DecimalFormat, RoundsTheDecimalNotTheBinaryFraction) {
  const std::tuple<double, DecimalFormat, const char*> cases[] = {
      {1.15, {Rounding::Floor, 1, 2, 2}, "1.15"},    {1.005, {Rounding::HalfUp, 1, 2, 2}, "1.01"},
      {9.996, {Rounding::HalfUp, 1, 1, 2}, "10.0"},  {100.5, {Rounding::Floor, 1, 2, 2}, "100.50"},
      {-1.151, {Rounding::Floor, 1, 0, 2}, "-1.16"}, {-0.001, {Rounding::Down, 1, 0, 2}, "0"},
      {2.5, {Rounding::HalfEven, 2, 0, 0}, "02"},    {3.5, {Rounding::HalfEven, 1, 0, 0}, "4"},
      {NAN, {Rounding::Floor, 1, 1, 1}, "0.0"},
  };
  for (const auto& [number, format, expected] : cases) {
    EXPECT_EQ(format.format(number).toStdString(), expected);
  }
  // Widened to double, 1.15F is about 1.14999998, so a float has to be formatted from its own
  // shortest decimal.
  EXPECT_EQ((DecimalFormat{Rounding::Floor, 1, 2, 2}.format(1.15F)), u"1.15"_s);
  EXPECT_EQ(roundDecimal(9.996, 2, Rounding::HalfUp), 10);
}

TEST(Text, FillsFormatsAndFollowsTheLocaleOnlyWhenAsked) {
  // Not passed to the calls below, yet it governs the localized ones, so it has to be created
  // before them.
  const Localization german(u"de_AT"_s, u"de_DE.UTF-8"_s);
  EXPECT_EQ(german.preferredLanguage(), u"de"_s);
  EXPECT_EQ(german.localeIdentifier(), u"de_DE"_s);
  // Without localization the decimal point stays a point. The "%d" that is filled in is text and
  // must not be taken for a placeholder.
  EXPECT_EQ(stringWithFormat(u"%d'%02d\" %@ %.1f%% %lld"_s, 5, 3, u"%d"_s, 2.26, 1LL << 40),
            u"5'03\" %d 2.3% 1099511627776"_s);
  EXPECT_EQ(localizedStringWithFormat(u"%2$@ %1$.2f"_s, 3.1, "a.b"), u"a.b 3,10"_s);
  EXPECT_EQ((DecimalFormat{.maxFractionDigits = 1}.format(1234.5)), u"1234,5"_s);
  // The runner takes two UTF-16 units, so a cut after two units would split it; the whole
  // character is left out instead.
  EXPECT_EQ(leftWholeCharacters(u"a🏃b"_s, 2), u"a"_s);
}

// `kk` counts hours from 1 to 24, so half past midnight is 24:30 of the same day. `hh` without a
// day half reads 12 as midnight. In "3212" nothing separates day 32 of the year from year 12, so
// the parser must stop by the width of the field.
TEST(DateFormat, WritesAndReadsBack) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"yyyy'-'MM'-'dd'T'kk':'mm':'ss'Z'", "2012-05-01T00:30:05Z", "2012-05-01T24:30:05Z"},
      {"yyyy-MM-dd'T'kk:mm:ss ZZZZ", "2012-05-01T14:30:00Z", "2012-05-01T14:30:00 GMT+00:00"},
      {"yyyy-MM-ddhh:mm:ss", "2012-05-01T00:10:00Z", "2012-05-0112:10:00"},
      {"EEE, dd MMM yyyy HH:mm:ss zzz", "2012-05-01T09:00:00Z", "Tue, 01 May 2012 09:00:00 GMT"},
      {"eeee e M/d/yy 'at' h 'o''clock' a", "2012-12-02T15:00:00Z", "Sunday 1 12/2/12 at 3 o'clock PM"},
      {"DDyy ss.SS", "2012-02-01T00:00:01.250Z", "3212 01.25"},
  };
  for (const auto& [pattern, moment, text] : cases) {
    const DateFormat format(QString::fromLatin1(pattern), TimeZone::Utc);
    EXPECT_EQ(format.format(iso(moment)).toStdString(), text);
    EXPECT_EQ(format.parse(QString::fromLatin1(text)), iso(moment)) << text;
  }
}

TEST(DateFormat, ReadsOffsetsAndRefusesWhatDoesNotFit) {
  const DateFormat format(u"yyyy-MM-dd'T'kk:mm:ss ZZZZ"_s);
  EXPECT_EQ(format.parse(u"2012-05-01T00:30:00 GMT-07:00"_s), iso("2012-05-01T07:30:00Z"));
  for (const char* text : {"", "2012-02-30T10:00:00 GMT", "2012-05-01T25:00:00 GMT", "2012-05-01T10:00:00 GMTx"}) {
    EXPECT_EQ(format.parse(QString::fromLatin1(text)), std::nullopt) << text;
  }
}

// The clock goes forward on 25 March 2012, so noon to noon is only 23 hours and still one day.
// Dividing seconds by 86400 would give 0.
TEST(Calendar, CountsCalendarDaysAcrossAClockChange) {
  const Localization german(u"de"_s, u"de_DE"_s);
  qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  const Date saturday = iso("2012-03-24T12:00:00+01:00");
  const Date sunday = addDays(saturday, 1);
  EXPECT_EQ(sunday - saturday, 23 * 3600);
  EXPECT_EQ(daysBetween(saturday, sunday), 1);
  EXPECT_EQ(daysBetween(saturday, sunday - 1), 0);
  // Sunday is weekday 1, yet the German week starts on Monday, so this Sunday belongs to the week
  // of the 19th.
  EXPECT_EQ(weekday(sunday), 1);
  EXPECT_EQ(startOfWeek(sunday), iso("2012-03-19T00:00:00+01:00"));
  EXPECT_EQ(formatDate(sunday, DateStyle::Long, DateStyle::Short), u"25. März 2012 12:00"_s);
  // TZ holds for the whole process, so it is put back for the tests that follow.
  qputenv("TZ", "UTC");
}

}  // namespace
}  // namespace velora::platform
