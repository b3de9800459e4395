/*
 * Checks a sign-up form field by field and lists the fields that fail. Text rules are patterns
 * that must match the whole input, and the birthday is also compared with the current date.
 */
#include "services/account/registration.h"

#include <QDateTime>
#include <QRegularExpression>

#include "platform/text.h"

namespace velora::account {

namespace {

// Anything earlier is a slip of the finger.
constexpr int kFirstBirthYear = 1900;

// Anchoring also groups the pattern, so in "|male|female" the empty first choice means an empty
// text and not a match somewhere inside a longer one.
bool matches(const QString& text, const QString& pattern) {
  return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

bool isBirthday(const QString& text, platform::Date today) {
  const QDate date = QDate::fromString(text, u"yyyy-MM-dd"_s);
  // The day's start in UTC must lie before `today`, so a date still to come fails.
  return date.isValid() && date.year() >= kFirstBirthYear &&
         static_cast<double>(date.startOfDay(Qt::UTC).toSecsSinceEpoch()) < today.secondsSince1970();
}

}  // namespace

std::vector<Registration::Field> Registration::fieldsInError(platform::Date today) const {
  const std::pair<Field, bool> checks[] = {
      // Without an "@", by which the Tag game tells addresses from names.
      {Field::ScreenName, matches(screenName, uR"([\p{L}\p{N}._-]{2,30})"_s)},
      {Field::Email, isValidEmail(email)},
      {Field::Password, password.size() >= kMinPasswordLength},
      {Field::Gender, matches(gender, u"|male|female"_s)},
      {Field::Birthday, birthday.isEmpty() || isBirthday(birthday, today)},
      {Field::PostalCode, matches(postalCode, u"|[A-Za-z0-9 -]{3,10}"_s)},
  };
  std::vector<Field> fields;
  for (const auto& [field, isValid] : checks) {
    if (!isValid) {
      fields.push_back(field);
    }
  }
  return fields;
}

bool isValidEmail(const QString& text) {
  return matches(text, uR"([^@\s]+@[^@\s.]+(\.[^@\s.]+)+)"_s);
}

}  // namespace velora::account
