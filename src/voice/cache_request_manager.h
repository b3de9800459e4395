#pragma once

#include <QByteArray>
#include <QString>

namespace velora::voice {

/// The locale of the pack that comes with the application.
inline constexpr QLatin1StringView kDefaultLocale{"en"};

/// Keeps the installed language packs, a folder for each locale.
class CacheRequestManager {
public:
  static QString assetsFolder();
  static bool languagePackageExists(const QString& locale);

  /// Installs the pack of `locale` from a zip archive. Unless that answers true, every installed pack is as it was.
  static bool unzipData(const QByteArray& data, const QString& locale);

  /// A store of posts that wait to be sent. Both answer whether it was saved. Removing one empties the whole store.
  static bool setTransaction(const QString& key, const QString& url, const QByteArray& cachedData);
  static bool removeTransaction(const QString& key);
};

}  // namespace velora::voice
