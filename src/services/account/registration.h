#pragma once

#include <vector>

#include <QString>

#include "platform/date.h"

namespace velora::account {

/// What a new member fills in.
struct Registration {
  enum class Field { ScreenName, Email, Password, Gender, Birthday, PostalCode };

  static constexpr int kMinPasswordLength = 8;

  /// The fields that the service would not take, in the order above.
  std::vector<Field> fieldsInError(platform::Date today) const;

  QString screenName;
  QString email;
  QString password;
  /// "male" or "female". This and the next two may be left empty.
  QString gender = {};
  /// As in "1990-04-23".
  QString birthday = {};
  QString postalCode = {};
  bool wantsNewsletter = false;
};

bool isValidEmail(const QString& text);

}  // namespace velora::account
