#pragma once

#include <QDateTime>

#include "platform/date.h"

namespace velora::platform {

enum class TimeZone { Local, Utc };

/// The date's Gregorian fields, for everything that the functions below do not cover.
QDateTime dateTimeFromDate(Date date, TimeZone zone = TimeZone::Local);
Date dateFromDateTime(const QDateTime& dateTime);

// These work in the user's time zone, where a day can have 23 or 25 hours.

Date startOfDay(Date date);
/// The week begins on the day that the user's locale says.
Date startOfWeek(Date date);
/// The same time of day, `days` later.
Date addDays(Date date, int days);
/// Whole days, truncated towards zero.
int daysBetween(Date from, Date to);
/// 1 is Sunday, 7 Saturday.
int weekday(Date date);

}  // namespace velora::platform
