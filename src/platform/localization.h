#pragma once

#include <QLocale>
#include <QStringList>

#include "platform/shared.h"
#include "platform/value.h"

namespace velora::platform {

/// The user's language and locale, and the string table of that language.
class Localization : public Shared<Localization> {
public:
  /// Either may be empty, and is then the system's.
  Localization(const QString& language, const QString& localeName);

  /// A bare code: "en", "de", "zh-Hans".
  const QString& preferredLanguage() const { return languages_.first(); }
  void setPreferredLanguage(const QString& language) { setPreferredLanguages({language}); }
  /// The preferred language, and then the user's further choices.
  const QStringList& preferredLanguages() const { return languages_; }
  void setPreferredLanguages(const QStringList& languages);

  /// Such as "en_US".
  const QString& localeIdentifier() const { return localeIdentifier_; }
  const QLocale& locale() const { return locale_; }
  void setLocale(const QString& name);

  QString text(const QString& key) const;

private:
  QStringList languages_;
  QString localeIdentifier_;
  QLocale locale_;
  Dictionary table_;
};

/// The text for `key` from the property lists in resources/strings/<language>/, then from the English ones. Keys are
/// the English texts, so a key that is in neither stands for itself.
QString localized(const QString& key);

/// The user's locale; American English while there is no `Localization`.
QLocale currentLocale();

}  // namespace velora::platform
