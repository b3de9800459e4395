/*
 * Words the span between a date and now, looking back or ahead. The span is measured in seconds, a
 * unit is chosen by its size, and a shared helper picks the singular or plural text and fills in
 * the count. Time left is built from at most two parts, the larger first, each taken off the rest
 * before the next is worded. Days ago by name come from the date helpers instead.
 */
#include "model/format/time_in_words.h"

#include "model/format/date_math.h"
#include "model/settings/units.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::model {
namespace {

using platform::Date;
using platform::localized;
using platform::stringWithFormat;

// Beyond this nobody cares for the number of days.
constexpr double kLongestCountedSec = 30 * kSecondsPerDay;

// Both texts are formatted with the count, so `one` may take it, as in "%d minute ago", or spell
// it out, as in "1 day ".
struct TimeUnit {
  double seconds;
  const char* one;
  const char* several;
};

// The space at the end separates a part from what follows, since the parts are joined with nothing
// between them.
constexpr TimeUnit kDaysLeft{kSecondsPerDay, "1 day ", "%d days "};
constexpr TimeUnit kHoursLeft{kSecondsPerHour, "1 hr ", "%d hrs "};
constexpr TimeUnit kMinutesLeft{kSecondsPerMinute, "1 min ", "%d min "};

QString countText(double count, const TimeUnit& unit) {
  return stringWithFormat(localized(QString::fromUtf8(count < 2 ? unit.one : unit.several)), truncatedToInt(count));
}

QString nearestCountText(double seconds, const TimeUnit& unit) {
  return countText(std::round(seconds / unit.seconds), unit);
}

/// Words the `unit`s in `restSec` and takes them off it. Rounding up leaves a negative rest.
QString takePart(double& restSec, const TimeUnit& unit) {
  // 36 hours count as one day and leave 12 hours for the next part. From above two units on the
  // count is rounded: 2.4 days give 2 and leave about 10 hours, while 2.6 days give 3 and a
  // negative rest, so no smaller part follows.
  const double count = restSec > 2 * unit.seconds ? std::round(restSec / unit.seconds) : 1;
  restSec -= count * unit.seconds;
  return countText(count, unit);
}

bool saysLeftFirst() {
  static const QStringList kLanguages{u"zh-Hans"_s, u"zh-Hant"_s, u"de"_s, u"ja"_s, u"pt"_s, u"es"_s};
  return kLanguages.contains(platform::Localization::shared().preferredLanguage());
}

}  // namespace

QString timeAgoInWords(Date date) {
  const double agoSec = Date::now() - date;
  // Also catches dates in the future, whose age is negative.
  if (agoSec < 1) {
    return localized(u"just now"_s);
  }
  if (agoSec < kSecondsPerMinute) {
    return localized(u"less than a minute ago"_s);
  }
  if (agoSec < kSecondsPerHour) {
    return nearestCountText(agoSec, {kSecondsPerMinute, "%d minute ago", "%d minutes ago"});
  }
  if (agoSec < kSecondsPerDay) {
    return nearestCountText(agoSec, {kSecondsPerHour, "%d hour ago", "%d hours ago"});
  }
  if (agoSec < kLongestCountedSec) {
    return nearestCountText(agoSec, {kSecondsPerDay, "%d day ago", "%d days ago"});
  }
  return localized(u"a while ago"_s);
}

QString daysOrWeeksElapsedString(Date date) {
  constexpr TimeUnit kDays{kSecondsPerDay, "%d day", "%d days"};
  constexpr TimeUnit kWeeks{7 * kSecondsPerDay, "%d week", "%d weeks"};
  // Rounding to whole days first makes the unit agree with the count: 6.6 days become 7 and read
  // "1 week", not "7 days".
  const double wholeDaysSec = std::round((Date::now() - date) / kSecondsPerDay) * kSecondsPerDay;
  return nearestCountText(wholeDaysSec, wholeDaysSec < kWeeks.seconds ? kDays : kWeeks);
}

QString stringDaysAgo(Date date, bool againstMidnight) {
  const int days = againstMidnight ? daysAgoAgainstMidnight(date) : daysAgo(date);
  if (days == 0) {
    return u"Today"_s;
  }
  return days == 1 ? u"Yesterday"_s : stringWithFormat(u"%d days ago"_s, days);
}

QString timeLeftInWords(Date date) {
  return timeLeftInWordsCapAtTimeInterval(date, 0);
}

QString timeLeftInWordsCapAtTimeInterval(Date date, double capSec) {
  double restSec = date - Date::now();
  // Without this test, a cap of 0 would cut all remaining time to nothing.
  if (capSec != 0) {
    restSec = std::min(restSec, capSec);
  }

  QStringList parts;
  if (restSec > kSecondsPerDay) {
    parts += takePart(restSec, kDaysLeft);
  }
  if (restSec > kSecondsPerHour) {
    parts += takePart(restSec, kHoursLeft);
  }
  // Minutes only fill a free second place, and only if rounding up has not used up the rest.
  if (restSec > 0 && parts.size() < 2) {
    parts += takePart(restSec, kMinutesLeft);
  }

  const QString time = parts.join(QString());
  const QString left = localized(u"left"_s);
  return saysLeftFirst() ? left + u' ' + time : time + left;
}

QString timeLeftShortened(Date date) {
  const double leftSec = date - Date::now();
  if (leftSec <= 0) {
    return {};
  }
  const TimeUnit& unit = leftSec > kSecondsPerHour ? kHoursLeft : kMinutesLeft;
  // No smaller part follows here, so a begun unit counts in full: 2.1 hours give "3 hrs ".
  return countText(leftSec > 2 * unit.seconds ? std::ceil(leftSec / unit.seconds) : 1, unit);
}

}  // namespace velora::model
