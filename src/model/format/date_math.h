#pragma once

#include "platform/calendar.h"

namespace velora::model {

// Calendar arithmetic in the user's time zone.

using platform::weekday;

/// A day that comes back every year.
struct YearlessDate {
  int month = 1;
  int day = 1;
};

/// From 1 to 366.
int dayOfYear(platform::Date date);
/// 29 February of a common year is 1 March.
platform::Date dateFromYearlessDate(YearlessDate day, int year);
/// The range may cross the new year. It holds its last day, but not its first.
bool isBetweenYearlessDates(platform::Date date, YearlessDate start, YearlessDate end);

bool dateOccurredToday(platform::Date date);
/// Less than 24 hours ago.
bool dateOccurredYesterday(platform::Date date);
/// Less than seven times 24 hours ago.
bool dateOccurredInLastWeek(platform::Date date);

/// Equal dates count as later.
bool isLaterThanDate(platform::Date date, platform::Date other);
/// Both ends are included.
bool isBetweenDates(platform::Date date, platform::Date start, platform::Date end);

platform::Date dateWithDaysBeforeNow(int days);
platform::Date dateByAddingDays(platform::Date date, int days, int hours = 0, int minutes = 0);
platform::Date dateBySubtractingDays(platform::Date date, int days);
platform::Date dateAtStartOfDay(platform::Date date);
platform::Date beginningOfDay(platform::Date date);
platform::Date beginningOfWeek(platform::Date date);
/// The same time of day on Saturday.
platform::Date endOfWeek(platform::Date date);

/// The whole days since then.
int daysAgo(platform::Date date);
/// The midnights since then.
int daysAgoAgainstMidnight(platform::Date date);

}  // namespace velora::model
