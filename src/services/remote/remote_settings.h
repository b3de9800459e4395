#pragma once

#include "platform/notification_center.h"

namespace velora::remote {

/// Values that can change without a new release: the copy last downloaded or, for want of one, the bundled
/// DefaultSettings.plist. Needs a `RemoteDataDownloader`.
class VLSettings : public platform::Shared<VLSettings> {
public:
  VLSettings();

  /// Also starts a download when one is due.
  static VLSettings& globalSettings();

  /// Where the list is downloaded from.
  static QString remoteURL();

  /// Null when there is no such setting.
  platform::Value objectForKey(const QString& key) const { return settings_[key]; }

  /// "shareLinkEndpoint", "cheerMeOnIconEndpoint", "tagIconEndpoint" and "actionLinks".
  platform::Value facebook() const;
  /// As JSON.
  QString facebookActionLinks() const;

  platform::Value velora() const;
  /// Both are dictionaries of paths on the product's web site, by language.
  platform::Value localizedVeloraLoginPaths() const;
  platform::Value localizedVeloraWebRoots() const;

  /// The social site to use while the user's settings name none.
  QString socialSiteURL() const;

  /// The key's value as an address on the development server.
  QString urlForKey(const QString& key, const QString& extension = {}) const;

  /// Downloads the list, unless that was last tried less than an hour ago.
  void update();

private:
  void loadSettings();

  platform::Value settings_;
  std::optional<platform::Date> lastUpdated_;
  platform::Observations observations_;
};

}  // namespace velora::remote
