/*
 * Turns dates into text for display and storage, and text back into dates. Display functions
 * choose a style or pattern by how far back the date lies, using the tests in date_math. Storage
 * text goes through stringFromDate and dateFromString, which share a default pattern so that one
 * reads what the other writes.
 */
#include "model/format/date_text.h"

#include "model/format/date_math.h"
#include "platform/text.h"

namespace velora::model {
namespace {

using platform::Date;
using platform::DateFormat;
using platform::DateStyle;
using platform::TimeZone;

/// In these languages the weekday follows the language, whatever the region.
QLocale weekdayLocale() {
  const QString& language = platform::Localization::shared().preferredLanguage();
  for (const QString& name : {u"es_ES"_s, u"de_DE"_s, u"ja_JP"_s}) {
    // Compares just the two-letter language, so "de" selects de_DE even when the region is
    // another.
    if (name.left(2) == language) {
      return QLocale(name);
    }
  }
  return platform::currentLocale();
}

QString displayFormatOfEarlierDay(Date date) {
  if (date > dateWithDaysBeforeNow(7)) {
    return u"EEEE"_s;
  }
  // The year is shown only for dates of an earlier year.
  const auto yearOf = [](Date moment) { return platform::dateTimeFromDate(moment).date().year(); };
  return yearOf(date) < yearOf(Date::now()) ? u"MMM d, yyyy"_s : u"MMM d"_s;
}

}  // namespace

QString shortDate(Date date) {
  return platform::formatDate(date, DateStyle::Short, DateStyle::None);
}

QString shortTime(Date date) {
  return platform::formatDate(date, DateStyle::None, DateStyle::Short);
}

QString shortDateAndTime(Date date) {
  return platform::formatDate(date, DateStyle::Short, DateStyle::Short);
}

QString stringWithDateStyle(Date date, DateStyle dateStyle, DateStyle timeStyle) {
  return platform::formatDate(date, dateStyle, timeStyle);
}

QString dayOfWeekString(Date date) {
  const QString name = DateFormat(u"eeee"_s, TimeZone::Local, weekdayLocale()).format(date);
  // Some languages write weekdays in lower case: "lunes" becomes "Lunes".
  return name.left(1).toUpper() + name.mid(1);
}

QString relativeStringForDate(Date date) {
  // Has to precede the test for yesterday, which is true for today's dates as well.
  if (dateOccurredToday(date)) {
    return platform::localized(u"Today"_s);
  }
  if (dateOccurredYesterday(date)) {
    return platform::localized(u"Yesterday"_s);
  }
  return dateOccurredInLastWeek(date) ? dayOfWeekString(date) : shortDate(date);
}

QString stringForDisplayFromDate(Date date, bool prefixed) {
  if (date > beginningOfDay(Date::now())) {
    // The quotes inside the pattern make "at" literal text; unquoted, its letters would be read as
    // date fields.
    return stringFromDate(date, prefixed ? u"'at' h:mm a"_s : u"h:mm a"_s);
  }
  return stringFromDate(date, (prefixed ? u"'on' "_s : QString()) + displayFormatOfEarlierDay(date));
}

QString dateFormatString() {
  return u"yyyy-MM-dd"_s;
}

QString timeFormatString() {
  return u"HH:mm:ss"_s;
}

QString timestampFormatString() {
  return dateFormatString() + u' ' + timeFormatString();
}

QString dbFormatString() {
  return timestampFormatString();
}

QString stringFromDate(Date date, const QString& format) {
  return DateFormat(format).format(date);
}

std::optional<Date> dateFromString(const QString& text, const QString& format) {
  return DateFormat(format).parse(text);
}

std::optional<Date> dateFromServerString(const QString& text) {
  // Built once and kept. The fixed locale and UTC make the result independent of the user's
  // settings; the quoted Z is matched as a plain letter and sets no time zone itself.
  static const DateFormat kFormat(u"yyyy'-'MM'-'dd'T'kk':'mm':'ss'Z'"_s, TimeZone::Utc, QLocale::c());
  return kFormat.parse(text);
}

}  // namespace velora::model
