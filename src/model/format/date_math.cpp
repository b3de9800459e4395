/*
 * Answers questions about dates by way of the platform's calendar functions. Some functions
 * compare calendar days and others elapsed seconds, so those with similar names can disagree about
 * the same date.
 */
#include "model/format/date_math.h"

#include "model/settings/units.h"

namespace velora::model {
namespace {

using platform::Date;

constexpr int kDaysPerWeek = 7;

QDate dayOf(Date date) {
  return platform::dateTimeFromDate(date).date();
}

}  // namespace

int dayOfYear(Date date) {
  return dayOf(date).dayOfYear();
}

Date dateFromYearlessDate(YearlessDate day, int year) {
  // Counts on from the first of the month, because QDate(2011, 2, 29) would be invalid; 1 February
  // plus 28 days is 1 March.
  return platform::dateFromDateTime(QDate(year, day.month, 1).addDays(day.day - 1).startOfDay());
}

bool isBetweenYearlessDates(Date date, YearlessDate start, YearlessDate end) {
  const int year = dayOf(date).year();
  const int day = dayOfYear(date);
  const int startDay = dayOfYear(dateFromYearlessDate(start, year));
  const int endDay = dayOfYear(dateFromYearlessDate(end, year));
  // From 21 December (day 355) to 20 March (day 79) the end is the smaller number, so day 10
  // matches through day <= endDay. Equal ends also count as crossing and match the whole year.
  const bool crossesNewYear = endDay <= startDay;
  return crossesNewYear ? day > startDay || day <= endDay : day > startDay && day <= endDay;
}

bool dateOccurredToday(Date date) {
  return dayOf(date) == dayOf(Date::now());
}

bool dateOccurredYesterday(Date date) {
  // Also true for today and for later dates, so test dateOccurredToday first.
  return date > Date::now() - kSecondsPerDay;
}

bool dateOccurredInLastWeek(Date date) {
  return date > Date::now() - kDaysPerWeek * kSecondsPerDay;
}

bool isLaterThanDate(Date date, Date other) {
  return date >= other;
}

bool isBetweenDates(Date date, Date start, Date end) {
  return start <= date && date <= end;
}

Date dateWithDaysBeforeNow(int days) {
  return dateBySubtractingDays(Date::now(), days);
}

Date dateByAddingDays(Date date, int days, int hours, int minutes) {
  return platform::addDays(date, days) + hours * kSecondsPerHour + minutes * kSecondsPerMinute;
}

Date dateBySubtractingDays(Date date, int days) {
  return platform::addDays(date, -days);
}

Date dateAtStartOfDay(Date date) {
  return platform::startOfDay(date);
}

Date beginningOfDay(Date date) {
  return platform::startOfDay(date);
}

Date beginningOfWeek(Date date) {
  return platform::startOfWeek(date);
}

Date endOfWeek(Date date) {
  // Saturday is weekday 7 and adds nothing; Sunday, weekday 1, adds 6 days.
  return platform::addDays(date, kDaysPerWeek - weekday(date));
}

int daysAgo(Date date) {
  return platform::daysBetween(date, Date::now());
}

int daysAgoAgainstMidnight(Date date) {
  // At 01:00, 23:00 of the evening before is 0 whole days ago, but that day's midnight is 25 hours
  // back and gives 1.
  return daysAgo(beginningOfDay(date));
}

}  // namespace velora::model
