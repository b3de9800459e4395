/*
 * Does calendar arithmetic by turning a date into a local `QDateTime`, letting Qt move it by
 * calendar days, and turning it back. Days are therefore never taken as 86400 seconds.
 */
#include "platform/calendar.h"

#include "platform/localization.h"

namespace velora::platform {
namespace {

// The years 1 to 9999; a date from outside may be anything.
constexpr double kEarliestSec = -62135596800;
constexpr double kLatestSec = 253402300799;

}  // namespace

QDateTime dateTimeFromDate(Date date, TimeZone zone) {
  // `fmax` prefers a number to NaN, so NaN becomes the earliest date and `llround` gets a value in
  // range.
  const double seconds = std::fmin(std::fmax(date.secondsSince1970(), kEarliestSec), kLatestSec);
  return QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000), zone == TimeZone::Utc ? Qt::UTC : Qt::LocalTime);
}

Date dateFromDateTime(const QDateTime& dateTime) {
  return Date::since1970(static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000);
}

Date startOfDay(Date date) {
  return dateFromDateTime(dateTimeFromDate(date).date().startOfDay());
}

Date startOfWeek(Date date) {
  const QDate day = dateTimeFromDate(date).date();
  // Qt counts Monday as 1 and Sunday as 7. A Sunday in a week that begins on Monday is (7 - 1 + 7)
  // % 7 = 6 days in.
  const int daysIntoWeek = (day.dayOfWeek() - currentLocale().firstDayOfWeek() + 7) % 7;
  return dateFromDateTime(day.addDays(-daysIntoWeek).startOfDay());
}

Date addDays(Date date, int days) {
  return dateFromDateTime(dateTimeFromDate(date).addDays(days));
}

int daysBetween(Date from, Date to) {
  if (to < from) {
    // Swapping the dates makes negative results truncate towards zero too.
    return -daysBetween(to, from);
  }
  const QDateTime start = dateTimeFromDate(from);
  const QDateTime end = dateTimeFromDate(to);
  // `daysTo` ignores the time of day: Monday 22:00 to Tuesday 08:00 counts 1, less 1 for the
  // earlier time, so 0.
  return static_cast<int>(start.daysTo(end)) - (end.time() < start.time() ? 1 : 0);
}

int weekday(Date date) {
  return dateTimeFromDate(date).date().dayOfWeek() % 7 + 1;
}

}  // namespace velora::platform
