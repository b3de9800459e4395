/*
 * Turns the language code into the name of a pack folder and builds the paths of the clips and
 * lists inside it. `setLangCode` chooses the language, `locale` derives the folder, falling back
 * to English, and the methods for single assets all end in `pathForAsset`, which checks and joins
 * the names. A path says where a file belongs, not that it exists. The list of further voices is
 * read when first needed and dropped when the language or the installed packs change.
 */
#include "voice/localized_asset_manager.h"

#include <algorithm>
#include <array>

#include <QDir>

#include "platform/backup.h"
#include "platform/files.h"
#include "platform/folder_copy.h"
#include "platform/localization.h"
#include "platform/property_list.h"
#include "platform/random_source.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "voice/cache_request_manager.h"
#include "voice/pack_bucket.h"

namespace velora::voice {

LocalizedAssetManager::LocalizedAssetManager()
    : localeLookup_(platform::readPropertyList(platform::resourcePath(u"LocaleLookup.plist"_s))),
      languagePacks_(platform::readPropertyList(platform::resourcePath(u"LanguagePacks.plist"_s))) {}

LocalizedAssetManager::~LocalizedAssetManager() = default;

void LocalizedAssetManager::setLangCode(const QString& code) {
  // Every phrase sets the language again; the lists of another pack are read only when it really changes.
  if (code != langCode_) {
    inRunPraisesDict_.reset();
  }
  langCode_ = code;
}

std::optional<QString> LocalizedAssetManager::localeForLangCode(const QString& code) const {
  if (!localeLookup_.contains(code)) {
    return std::nullopt;
  }
  // The table leads from the language code through the current locale identifier to a folder. If
  // "en" lists a folder for "en_GB", that one is used under this identifier; with no such entry
  // the folder is "en" itself.
  const QString regional = localeLookup_[code][platform::Localization::shared().localeIdentifier()].toText();
  return regional.isEmpty() ? code : regional;
}

QString LocalizedAssetManager::locale() const {
  if (const auto own = localeForLangCode(langCode_)) {
    return *own;
  }
  // English goes through the same table, so it too may get a regional folder. The bare code serves
  // if the table lacks it.
  return localeForLangCode(kDefaultLocale).value_or(kDefaultLocale);
}

bool LocalizedAssetManager::localizedVoiceOverAssetsSupportedForCode(const QString& code) const {
  return localeForLangCode(code).has_value();
}

bool LocalizedAssetManager::localizedVoiceOverAssetsAvailableForCode(const QString& code) const {
  const std::optional<QString> folder = localeForLangCode(code);
  return folder && CacheRequestManager::languagePackageExists(*folder);
}

QString LocalizedAssetManager::filenameForLanguagePack() const {
  // The table runs from locale to file name; `installLanguagePack` searches it the other way
  // round.
  return languagePacks_[locale()].toText();
}

QString LocalizedAssetManager::remoteLocalizedAssetURLString() const {
  return packAddress(filenameForLanguagePack());
}

QString LocalizedAssetManager::pathForAsset(AssetCategory category, const QString& subfolder,
                                            const QString& filename) const {
  // The subfolder is split so that each part is checked by itself. The locale "en", the audio
  // category, "voiceover/female" and "go.m4a" give "en/audio/voiceover/female/go.m4a" below the
  // assets folder. A single bad name empties the whole path.
  const QStringList names = QStringList{locale(), directoryForAssetCategory(category)} +
                            subfolder.split(u'/', Qt::SkipEmptyParts) + QStringList{filename};
  if (!std::ranges::all_of(names, platform::isPlainFileName)) {
    return {};
  }
  return CacheRequestManager::assetsFolder() + u'/' + names.join(u'/');
}

QString LocalizedAssetManager::voiceoverAsset(model::VLGender gender, const QString& token) {
  // Whatever was read is kept, even if it lacks the token, so later phrases do not go to the disk
  // again.
  if (!inRunPraisesDict_) {
    inRunPraisesDict_ = platform::readPropertyList(pathForAsset(AssetCategory::Plists, {}, u"InRunPraises.plist"_s));
  }
  QString voice = directoryForGender(gender);
  // The gender's folder is the fallback for a token without further voices. The test for an empty
  // list also protects the remainder below from a division by zero.
  if (const platform::Array& others = (*inRunPraisesDict_)[token].toArray(); !others.empty()) {
    // With three voices a drawn 7 leaves 1, the second voice. A name that is not plain is passed
    // over and the gender's folder stays, so the phrase still gets a path.
    const QString other = others[platform::RandomSource::shared().next() % others.size()].toText();
    if (platform::isPlainFileName(other)) {
      voice = other;
    }
  }
  return pathForAsset(AssetCategory::Audio, directoryForAssetType(AudioType::Voiceover) + u'/' + voice,
                      filenameForAssetName(token));
}

QString LocalizedAssetManager::praiseAsset(const QString& talent, const QString& name) const {
  return pathForAsset(AssetCategory::Audio, directoryForAssetType(AudioType::Praises) + u'/' + talent,
                      filenameForAssetName(name));
}

QString LocalizedAssetManager::audioAsset(AudioType type, const QString& name) const {
  QString subfolder = directoryForAssetType(type);
  // Voiceover clips lie in a folder for each gender, and this method, which is given none, takes
  // the female one.
  if (type == AudioType::Voiceover) {
    subfolder += u'/' + directoryForGender(model::VLGender::Female);
  }
  return pathForAsset(AssetCategory::Audio, subfolder, filenameForAssetName(name));
}

QString LocalizedAssetManager::directoryForAssetCategory(AssetCategory category) {
  // The order must be that of the enum, whose number is the index; a value beyond the list throws.
  return std::array{u"audio"_s, u"plists"_s, u"image"_s}.at(static_cast<size_t>(category));
}

QString LocalizedAssetManager::directoryForAssetType(AudioType type) {
  return std::array{u"voiceover"_s, u"praises"_s, u"encouragements"_s}.at(static_cast<size_t>(type));
}

QString LocalizedAssetManager::directoryForGender(model::VLGender gender) {
  return gender == model::VLGender::Male ? u"male"_s : u"female"_s;
}

QString LocalizedAssetManager::filenameForAssetName(const QString& name) {
  return name + u".m4a"_s;
}

void LocalizedAssetManager::archiveDefaultLanguageAssets() {
  const QString assets = CacheRequestManager::assetsFolder();
  // A failed copy is logged and not reported to the caller. The backup attribute is set either
  // way, as part of the files may be in place.
  if (!platform::recursivelyCopyContents(platform::resourcePath(kDefaultLocale), assets + u'/' + kDefaultLocale,
                                         platform::CopyMode::ReplaceExisting)) {
    platform::logWarning(u"The English voice could not be installed in full."_s);
  }
  platform::addSkipBackupAttribute(assets);
}

void LocalizedAssetManager::removeAllLocalizedAssets() {
  const QDir assets(CacheRequestManager::assetsFolder());
  for (const QFileInfo& entry : assets.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
    // Removing as a file comes first and fails on a folder, which is then deleted with its
    // contents. A link is thus removed itself, without its target being emptied.
    if (entry.fileName() != kDefaultLocale && !QFile::remove(entry.filePath())) {
      QDir(entry.filePath()).removeRecursively();
    }
  }
  // The cached list may come from a pack that has just been deleted.
  inRunPraisesDict_.reset();
}

}  // namespace velora::voice
