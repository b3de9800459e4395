
/*
 * Checks the wording of dates and time spans on a test platform whose clock starts at a fixed
 * local time. The relative cases go through in(), which offsets Date::now(), so the expected words
 * do not depend on the day of the test run. The start is one minute past midnight, which puts a
 * moment two minutes earlier on the previous day.
 */
#include "model/format/date_text.h"

#include "model/format/date_math.h"
#include "model/format/time_in_words.h"
#include "model/settings/units.h"
#include "tests/model/format/expect_texts.h"

namespace velora::model {
namespace {

using platform::Date;

Date local(const char* text) {
  return dateFromString(QString::fromUtf8(text)).value();
}

class DateText : public testing::Test {
protected:
  static Date in(double days, double hours = 0, double minutes = 0) {
    return Date::now() + days * kSecondsPerDay + hours * kSecondsPerHour + minutes * kSecondsPerMinute;
  }

  // A Tuesday, just after midnight.
  test::TestPlatform platform{{}, local("2012-05-01 00:01:00")};
};

// Spans round to the nearest unit, not down: 90 seconds are 1.5 minutes and read as 2, 10 days are
// 1.43 weeks and read as 1, 11 days are 1.57 and read as 2. A future date reads as "just now".
TEST_F(DateText, SaysHowLongAgo) {
  expectTexts({
      {timeAgoInWords(in(1)), "just now"},
      {timeAgoInWords(Date::now() - 89), "1 minute ago"},
      {timeAgoInWords(Date::now() - 90), "2 minutes ago"},
      {timeAgoInWords(in(-3)), "3 days ago"},
      {timeAgoInWords(in(-45)), "a while ago"},
      {daysOrWeeksElapsedString(in(-6)), "6 days"},
      {daysOrWeeksElapsedString(in(-10)), "1 week"},
      {daysOrWeeksElapsedString(in(-11)), "2 weeks"},
      {stringDaysAgo(in(0, 0, -2)), "Yesterday"},
      {stringDaysAgo(in(0, 0, -2), false), "Today"},
      {relativeStringForDate(in(0, 0, -2)), "Yesterday"},
      {relativeStringForDate(in(-3)), "Saturday"},
      {stringForDisplayFromDate(Date::now(), true), "at 12:01 AM"},
      {stringForDisplayFromDate(in(-10), true), "on Apr 21"},
      {stringForDisplayFromDate(local("2011-12-31 12:00:00")), "Dec 31, 2011"},
  });
}

TEST_F(DateText, SaysHowLongIsLeft) {
  expectTexts({
      {timeLeftInWords(in(2, 5, 10)), "2 days 5 hrs left"},
      {timeLeftInWords(in(2, 13)), "3 days left"},
      {timeLeftInWords(in(0, 1, 30)), "1 hr 30 min left"},
      {timeLeftInWords(in(-1)), "left"},
      {timeLeftInWordsCapAtTimeInterval(in(9), 259200), "3 days left"},
      {timeLeftShortened(in(0, 2, 1)), "3 hrs "},
      {timeLeftShortened(in(0, 1, 1)), "1 hr "},
      {timeLeftShortened(in(0, 0, 1.5)), "1 min "},
      {timeLeftShortened(in(-1)), ""},
  });
  // The language stays changed for the rest of the test, so the English table has to come first.
  // In Spanish the word for "left" precedes the number.
  platform::Localization::shared().setPreferredLanguage(u"es"_s);
  EXPECT_TRUE(timeLeftInWords(in(0, 1, 30)).startsWith(platform::localized(u"left"_s) + u" 1 "_s));
  EXPECT_EQ(dayOfWeekString(Date::now()), u"Martes"_s);
}

// A range whose first {month, day} is later than its last wraps around December. The last day
// belongs to it, still at noon.
TEST_F(DateText, AYearlessRangeMayCrossTheNewYear) {
  const auto inWinter = [](const char* text) { return isBetweenYearlessDates(local(text), {12, 20}, {1, 5}); };
  EXPECT_TRUE(inWinter("2011-12-25 12:00:00"));
  EXPECT_TRUE(inWinter("2012-01-05 12:00:00"));
  EXPECT_FALSE(inWinter("2012-01-06 12:00:00"));
  EXPECT_TRUE(isBetweenYearlessDates(Date::now(), {4, 30}, {5, 1}));
  EXPECT_FALSE(isBetweenYearlessDates(Date::now(), {5, 1}, {5, 9}));
}

// Hour 24 counts as hour 0 of the date written, not of the day after, so both texts give the same
// moment. A date with no time gives no value.
TEST_F(DateText, ReadsTheServersMidnightEitherWay) {
  const Date halfPastMidnight = Date::since1970(1335832200);
  EXPECT_EQ(dateFromServerString(u"2012-05-01T00:30:00Z"_s), halfPastMidnight);
  EXPECT_EQ(dateFromServerString(u"2012-05-01T24:30:00Z"_s), halfPastMidnight);
  EXPECT_FALSE(dateFromServerString(u"2012-05-01"_s));
}

}  // namespace

}  // namespace velora::model
