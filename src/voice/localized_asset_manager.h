#pragma once

#include <memory>
#include <optional>

#include "model/settings/setting_types.h"
#include "platform/shared.h"
#include "platform/tracked.h"
#include "platform/value.h"

namespace velora::net {
class HTTPRequest;
}

namespace velora::voice {

enum class AssetCategory { Audio = 0, Plists = 1, Image = 2 };
enum class AudioType { Voiceover = 0, Praises = 1, Encouragements = 2 };

/// Knows where the clips and property lists of the runner's language lie, and keeps that language's pack installed and
/// up to date. Main thread only.
class LocalizedAssetManager : public platform::Shared<LocalizedAssetManager> {
public:
  LocalizedAssetManager();
  ~LocalizedAssetManager();

  static LocalizedAssetManager& sharedLocalizedAssetManager() { return shared(); }

  const QString& langCode() const { return langCode_; }
  void setLangCode(const QString& code);
  /// The name of a language's pack folder; none for a language without a pack.
  std::optional<QString> localeForLangCode(const QString& code) const;
  /// That of `langCode`, or else of English.
  QString locale() const;
  bool localizedVoiceOverAssetsSupportedForCode(const QString& code) const;
  /// Whether the language's pack is installed.
  bool localizedVoiceOverAssetsAvailableForCode(const QString& code) const;
  /// Empty for a locale without one.
  QString filenameForLanguagePack() const;
  QString remoteLocalizedAssetURLString() const;

  // Paths in the pack of `locale()`. Names come from downloaded lists: one that would lead out of its folder gives the
  // empty path, which no player loads.

  QString pathForAsset(AssetCategory category, const QString& subfolder, const QString& filename) const;
  /// A token that the pack has in further voices gets one of those, drawn afresh each time.
  QString voiceoverAsset(model::VLGender gender, const QString& token);
  QString praiseAsset(const QString& talent, const QString& name) const;
  QString audioAsset(AudioType type, const QString& name) const;

  static QString directoryForAssetCategory(AssetCategory category);
  static QString directoryForAssetType(AudioType type);
  static QString directoryForGender(model::VLGender gender);
  static QString filenameForAssetName(const QString& name);

  /// Installs the English pack from the application's resources. Safe on any thread.
  static void archiveDefaultLanguageAssets();
  /// All but English.
  void removeAllLocalizedAssets();
  /// Replaces the pack with this file name by the archive. On failure nothing has changed.
  bool installLanguagePack(const QString& fileName, const QByteArray& archive, const QString& entityTag);

  /// The check at start-up: offers the language's pack if it is missing, and now and then looks for a newer one.
  void requiresLanguageForCode(const QString& code);
  void displayLocalizationDownloadDialog();
  /// Holds the offer back for a while, and turns to English until the next run sets the language.
  void postponeOffer();
  /// A newer pack that one check finds is announced by the next.
  void checkUpdate();
  void askToUpdateAlert();
  bool updateAvailable() const { return updateAvailable_; }

private:
  void finishedDownloadingVOHeader(const net::HTTPRequest& request, const QString& fileName);

  platform::Value localeLookup_;
  platform::Value languagePacks_;
  QString langCode_;
  bool updateAvailable_ = false;
  std::optional<platform::Value> inRunPraisesDict_;
  std::unique_ptr<net::HTTPRequest> updateRequest_;
  platform::Lifetime lifetime_;
};

}  // namespace velora::voice
