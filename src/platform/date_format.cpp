/*
 * Formats and parses dates by patterns of letters, such as "yyyy-MM-dd". The pattern is split once
 * into fields; formatting appends the text of each field, and parsing lets a reader take the same
 * fields off the front of the text in order, gathering numbers that become a date only at the end.
 * Both directions share the rule for which fields are numbers. The dates in the user's own style
 * go another way, through Qt's pattern language, whose letters differ.
 */
#include "platform/date_format.h"

#include <QRegularExpression>

#include "platform/text.h"

namespace velora::platform {
namespace {

using Field = DateFormat::Field;

std::vector<Field> splitPattern(const QString& pattern) {
  // The alternatives are a run of one letter, a doubled quote, quoted text whose closing quote may
  // be missing, and anything else. "h 'o''clock'" gives the field h, then the literals " " and
  // "o'clock".
  static const QRegularExpression kToken(uR"(([A-Za-z])\1*|''|'((?:[^']|'')*)'?|[^A-Za-z']+)"_s);
  std::vector<Field> fields;
  for (const QRegularExpressionMatch& token : kToken.globalMatch(pattern)) {
    if (token.hasCaptured(1)) {
      fields.push_back({token.capturedView(1).front().unicode(), static_cast<int>(token.capturedLength())});
    } else {
      fields.push_back({.literal = token.captured(token.hasCaptured(2) ? 2 : 0).replace(u"''"_s, u"'"_s)});
    }
  }
  return fields;
}

QLocale::FormatType nameLength(const Field& field) {
  return field.count >= 4 ? QLocale::LongFormat : QLocale::ShortFormat;
}

bool isNumeric(const Field& field) {
  // One or two letters ask for the number, three or more for the name.
  if (field.letter == u'M' || field.letter == u'e') {
    return field.count < 3;
  }
  return QStringView(u"ydDHkhmsS").contains(QChar(field.letter));
}

int numberOf(const Field& field, const QDateTime& moment, const QLocale& locale) {
  const QDate date = moment.date();
  const QTime time = moment.time();
  switch (field.letter) {
    case u'y':
      // 2005 gives 5 here; the caller pads it to "05".
      return field.count == 2 ? date.year() % 100 : date.year();
    case u'M':
      return date.month();
    case u'd':
      return date.day();
    case u'D':
      return date.dayOfYear();
    case u'e':
      // Counts from the locale's first day: Monday is 1 where weeks begin on Monday, and (1 - 7 +
      // 7) % 7 + 1 = 2 where they begin on Sunday.
      return (date.dayOfWeek() - locale.firstDayOfWeek() + 7) % 7 + 1;
    case u'H':
      return time.hour();
    case u'k':
      return time.hour() == 0 ? 24 : time.hour();
    case u'h':
      // Hours 0 and 12 both give 12, and 13 gives 1.
      return (time.hour() + 11) % 12 + 1;
    case u'm':
      return time.minute();
    default:
      return time.second();
  }
}

QString offsetText(const Field& field, int offsetSec) {
  // The sign is written apart from the digits, since -1800 seconds has zero hours and "-0030"
  // would lose its minus.
  const int minutes = std::abs(offsetSec) / 60;
  const QString format = field.count == 4 ? u"GMT%@%02d:%02d"_s : field.count > 4 ? u"%@%02d:%02d"_s : u"%@%02d%02d"_s;
  return stringWithFormat(format, offsetSec < 0 ? "-" : "+", minutes / 60, minutes % 60);
}

QString textOf(const Field& field, const QDateTime& moment, const QLocale& locale) {
  if (field.letter == u'S') {
    // These are digits of a fraction, so they are cut or filled on the right: 7 ms is "007" for
    // SSS, "00" for SS and "007000" for SSSSSS.
    return stringWithFormat(u"%03d"_s, moment.time().msec()).leftJustified(field.count, u'0', true);
  }
  if (isNumeric(field)) {
    // Pads but never cuts: 12 for a single M stays "12".
    return QString::number(numberOf(field, moment, locale)).rightJustified(field.count, u'0');
  }
  switch (field.letter) {
    case u'M':
      return locale.monthName(moment.date().month(), nameLength(field));
    case u'E':
    case u'e':
      return locale.dayName(moment.date().dayOfWeek(), nameLength(field));
    case u'a':
      return moment.time().hour() < 12 ? locale.amText() : locale.pmText();
    case u'Z':
      return offsetText(field, moment.offsetFromUtc());
    case u'z':
      return moment.timeSpec() == Qt::UTC ? u"GMT"_s : moment.timeZoneAbbreviation();
    default:
      return field.literal;
  }
}

/// Takes one field after another off the front of a text.
class DateReader {
public:
  // Holds a view of the text and a reference to the locale, so both must outlive the reader.
  DateReader(QStringView text, const QLocale& locale) : rest_(text), locale_(locale) {}

  /// A number that abuts the next one takes no more digits than its letters.
  bool read(const Field& field, bool abutsNumber) {
    if (isNumeric(field)) {
      return readNumber(field, abutsNumber ? field.count : kMaxDigits);
    }
    switch (field.letter) {
      case u'M':
        month_ = readName(12, [&](int month) { return locale_.monthName(month, nameLength(field)); });
        return month_ != 0;
      case u'E':
      case u'e':
        // The name must be a real one, but it is not checked against the date.
        return readName(7, [&](int day) { return locale_.dayName(day, nameLength(field)); }) != 0;
      case u'a':
        afternoon_ = skip(locale_.pmText());
        return afternoon_ || skip(locale_.amText());
      case u'Z':
      case u'z':
        return readOffset();
      default:
        return skip(field.literal);
    }
  }

  std::optional<Date> result(TimeZone zone) const {
    // A day of the year takes precedence over month and day: day 60 of 2023 is 1 January plus 59
    // days, 1 March.
    const QDate date = dayOfYear_ ? QDate(year_, 1, 1).addDays(*dayOfYear_ - 1) : QDate(year_, month_, day_);
    // 12 PM was stored as hour 0 and becomes 12 here; 3 PM becomes 15, and an hour already past 12
    // is left alone.
    const QTime time(hour_ + (afternoon_ && hour_ < 12 ? 12 : 0), minute_, second_, millisecond_);
    // Text left over after the last field makes the whole parse fail.
    if (!rest_.isEmpty() || !date.isValid() || !time.isValid()) {
      return std::nullopt;
    }
    if (offsetSec_ || zone == TimeZone::Utc) {
      // The fields are read as if they were UTC, then the offset is taken away: 14:00 at +02:00 is
      // 12:00 UTC. An offset in the text overrides the format's zone.
      return dateFromDateTime(QDateTime(date, time, Qt::UTC)) - offsetSec_.value_or(0);
    }
    return dateFromDateTime(QDateTime(date, time));
  }

private:
  // Nine digits always fit an int, so `toInt` cannot overflow.
  static constexpr int kMaxDigits = 9;

  bool skip(const QString& text) {
    if (!rest_.startsWith(text, Qt::CaseInsensitive)) {
      return false;
    }
    rest_ = rest_.sliced(text.size());
    return true;
  }

  int readName(int count, const std::function<QString(int)>& nameOf) {
    // Counts down because one name can begin another: where months are numbered, "month 1" would
    // match the start of "month 12".
    for (int number = count; number > 0; --number) {
      if (skip(nameOf(number))) {
        return number;
      }
    }
    return 0;
  }

  bool readNumber(const Field& field, int maxDigits) {
    qsizetype length = 0;
    while (length < maxDigits && length < rest_.size() && rest_[length] >= u'0' && rest_[length] <= u'9') {
      ++length;
    }
    const QString digits = rest_.first(length).toString();
    rest_ = rest_.sliced(length);
    return length > 0 && store(field, digits);
  }

  bool store(const Field& field, const QString& digits) {
    // Month 13 or minute 75 is stored unchecked and fails in `result`, where the date and time are
    // validated.
    const int number = digits.toInt();
    switch (field.letter) {
      case u'y':
        // Two digits under "yy" fall between 1969 and 2068: 68 is 2068, 69 is 1969.
        year_ = field.count == 2 && digits.size() == 2 ? number + (number < 69 ? 2000 : 1900) : number;
        return year_ <= 9999;
      case u'M':
        month_ = number;
        return true;
      case u'd':
        day_ = number;
        return true;
      case u'D':
        dayOfYear_ = number;
        // Checked here because `addDays` would carry day 400 into the next year without failing.
        return number >= 1 && number <= 366;
      case u'H':
      case u'k':
      case u'h':
        // Midnight is 24 on the k clock and 12 on the h clock; both are stored as 0.
        hour_ = (field.letter == u'k' && number == 24) || (field.letter == u'h' && number == 12) ? 0 : number;
        return true;
      case u'm':
        minute_ = number;
        return true;
      case u's':
        second_ = number;
        return true;
      case u'S':
        // A fraction fills up on the right: "5" is 500 ms, and "123456" is cut to 123.
        millisecond_ = digits.leftJustified(3, u'0', true).toInt();
        return true;
      default:
        // A weekday number is read past and not used.
        return true;
    }
  }

  bool readOffset() {
    // Every part is optional, so the pattern can match nothing, which the length test below turns
    // into a failure. "Z" alone gives offset 0, "+5:30" gives 19800, and an abbreviation such as
    // "CET" fails.
    static const QRegularExpression kOffset(uR"(^(?:GMT|UTC|Z)?(?:([+-])(\d\d?)(?::?(\d\d))?)?)"_s);
    const QRegularExpressionMatch match = kOffset.match(rest_.toString());
    const int seconds = match.captured(2).toInt() * 3600 + match.captured(3).toInt() * 60;
    offsetSec_ = match.captured(1) == u"-" ? -seconds : seconds;
    rest_ = rest_.sliced(match.capturedLength());
    return match.capturedLength() > 0;
  }

  QStringView rest_;
  const QLocale& locale_;
  int year_ = 1970;
  int month_ = 1;
  int day_ = 1;
  int hour_ = 0;
  int minute_ = 0;
  int second_ = 0;
  int millisecond_ = 0;
  bool afternoon_ = false;
  std::optional<int> dayOfYear_;
  std::optional<int> offsetSec_;
};

// Qt knows a short and a full form of each locale; the two between are the full one with less in it.
QString qtDatePattern(const QLocale& locale, DateStyle style) {
  // Takes the weekday's separator along, so that "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy"
  // without a stray comma.
  static const QRegularExpression kWeekday(uR"(dddd[,\s]*|[,\s]*dddd$)"_s);
  QString pattern = locale.dateFormat(style == DateStyle::Short ? QLocale::ShortFormat : QLocale::LongFormat);
  if (style != DateStyle::Full) {
    pattern.remove(kWeekday);
  }
  return style == DateStyle::Medium ? pattern.replace(u"MMMM"_s, u"MMM"_s) : pattern;
}

QString qtTimePattern(const QLocale& locale, DateStyle style) {
  QString pattern = locale.timeFormat(style == DateStyle::Short ? QLocale::ShortFormat : QLocale::LongFormat);
  // In Qt's patterns "t" is the time zone; trimming removes the blank it leaves at the end.
  return style == DateStyle::Medium ? pattern.remove(u't').trimmed() : pattern;
}

}  // namespace

DateFormat::DateFormat(const QString& pattern, TimeZone zone, const QLocale& locale)
    : fields_(splitPattern(pattern)), zone_(zone), locale_(locale) {}

QString DateFormat::format(Date date) const {
  const QDateTime moment = dateTimeFromDate(date, zone_);
  QString text;
  for (const Field& field : fields_) {
    text += textOf(field, moment, locale_);
  }
  return text;
}

std::optional<Date> DateFormat::parse(const QString& text) const {
  DateReader reader(QStringView(text).trimmed(), locale_);
  for (size_t index = 0; index < fields_.size(); ++index) {
    // In "yyyyMMdd" the year must stop after four digits, or it would take all of "20240315". A
    // number before a literal or at the end may be longer than its letters.
    if (!reader.read(fields_[index], index + 1 < fields_.size() && isNumeric(fields_[index + 1]))) {
      return std::nullopt;
    }
  }
  return reader.result(zone_);
}

QString formatDate(Date date, DateStyle dateStyle, DateStyle timeStyle) {
  const QLocale locale = currentLocale();
  QStringList patterns;
  if (dateStyle != DateStyle::None) {
    patterns << qtDatePattern(locale, dateStyle);
  }
  if (timeStyle != DateStyle::None) {
    patterns << qtTimePattern(locale, timeStyle);
  }
  return locale.toString(dateTimeFromDate(date), patterns.join(u' '));
}

}  // namespace velora::platform
