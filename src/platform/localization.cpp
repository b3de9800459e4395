/*
 * Settles which languages and which locale the program uses, and looks up its texts. The
 * constructor fills an empty argument from the system, then runs both setters. Setting the
 * languages also rebuilds the string table, so lookups read a single merged table. The free
 * functions at the end also work while no shared instance exists.
 */
#include "platform/localization.h"

#include <QDir>

#include "platform/property_list.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

QLocale fallbackLocale() {
  return {QLocale::English, QLocale::UnitedStates};
}

// Drops the territory, so "de_AT" gives "de". Chinese keeps its script, as the two are written
// differently: "zh_TW" gives "zh-Hant".
QString bareLanguageCode(const QString& name) {
  const QLocale locale(name);
  if (locale.language() == QLocale::C) {
    return u"en"_s;
  }
  if (locale.language() == QLocale::Chinese) {
    return locale.script() == QLocale::TraditionalChineseScript ? u"zh-Hant"_s : u"zh-Hans"_s;
  }
  return QLocale::languageToCode(locale.language());
}

void addMissingTexts(Dictionary& table, const QString& language) {
  const QDir folder(resourcePath(u"strings/"_s + language));
  for (const QFileInfo& file : folder.entryInfoList({u"*.plist"_s}, QDir::Files)) {
    const Value texts = readPropertyList(file.filePath());
    table.insert(texts.toDictionary().begin(), texts.toDictionary().end());
  }
}

}  // namespace

Localization::Localization(const QString& language, const QString& localeName) {
  setPreferredLanguages(language.isEmpty() ? QLocale::system().uiLanguages() : QStringList{language});
  setLocale(localeName.isEmpty() ? QLocale::system().name() : localeName);
}

void Localization::setPreferredLanguages(const QStringList& languages) {
  // Never left empty, since `preferredLanguage` takes the first element.
  languages_ = languages.isEmpty() ? QStringList{u"en"_s} : languages;
  for (QString& language : languages_) {
    language = bareLanguageCode(language);
  }
  table_.clear();
  // The preferred language goes first: inserting a range leaves keys that are already there alone,
  // so English only fills the gaps.
  addMissingTexts(table_, preferredLanguage());
  addMissingTexts(table_, u"en"_s);
}

void Localization::setLocale(const QString& name) {
  locale_ = QLocale(name);
  // QLocale turns a name it cannot read into the C locale.
  if (locale_.language() == QLocale::C) {
    locale_ = fallbackLocale();
  }
  localeIdentifier_ = locale_.name();
}

QString Localization::text(const QString& key) const {
  const Value& found = valueForKey(table_, key);
  return found.isText() ? found.toText() : key;
}

QString localized(const QString& key) {
  const Localization* localization = Localization::sharedOrNull();
  return localization ? localization->text(key) : key;
}

QLocale currentLocale() {
  const Localization* localization = Localization::sharedOrNull();
  return localization ? localization->locale() : fallbackLocale();
}

}  // namespace velora::platform
