#pragma once

#include "platform/date_format.h"

namespace velora::model {

QString shortDate(platform::Date date);
QString shortTime(platform::Date date);
QString shortDateAndTime(platform::Date date);
QString stringWithDateStyle(platform::Date date, platform::DateStyle dateStyle, platform::DateStyle timeStyle);

/// "Monday".
QString dayOfWeekString(platform::Date date);
/// "Today", "Yesterday", the weekday, or after a week the short date.
QString relativeStringForDate(platform::Date date);
/// "3:04 PM", "Monday", "May 1" or "May 1, 2011", as the date lies further back; `prefixed` by "at" or "on".
QString stringForDisplayFromDate(platform::Date date, bool prefixed = false);

/// "yyyy-MM-dd".
QString dateFormatString();
/// "HH:mm:ss".
QString timeFormatString();
/// Both are the date, a blank and the time.
QString timestampFormatString();
QString dbFormatString();

/// In the user's time zone.
QString stringFromDate(platform::Date date, const QString& format = dbFormatString());
std::optional<platform::Date> dateFromString(const QString& text, const QString& format = dbFormatString());

/// Reads "2012-05-01T14:30:00Z". The day's first hour may be written as 00 or as 24.
std::optional<platform::Date> dateFromServerString(const QString& text);

}  // namespace velora::model
