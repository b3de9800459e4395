#pragma once

#include "net/http/http_request.h"
#include "platform/user_defaults.h"

namespace velora::crash_reporting {

/// What the library identifies itself with to the service.
inline constexpr platform::DefaultsKey kDeveloperToken{"CrashClientDeveloperToken"};

/// One text crash log with its attributes, on its way to the service.
class PendingCrashReport {
public:
  /// Each answers none, and logs why, for what cannot be read or decoded.
  static std::optional<PendingCrashReport> reportWithLiveReportData(const QByteArray& data);
  static std::optional<PendingCrashReport> reportWithLiveReportFilePath(const QString& path);
  static std::optional<PendingCrashReport> reportWithCrashFilePath(const QString& path);

  static QString cacheDirectory(const QString& dataDirectory);
  static std::vector<PendingCrashReport> cachedReports(const QString& dataDirectory);

  /// Empty until the report has a file.
  const QString& path() const { return path_; }
  platform::Date date() const { return date_; }
  const QByteArray& data() const { return data_; }

  /// Merges them into those it has.
  void loadAttributesFromFilePath(const QString& path);
  /// Answers whether the report itself is on disk.
  bool cache(const QString& dataDirectory);
  bool remove() const;

  /// The upload, not yet started; none for an address that is not one.
  std::unique_ptr<net::HTTPRequest> requestForURL(const QString& url) const;

private:
  PendingCrashReport() = default;

  void adoptFile(const QString& path);
  QString attributesFilePath() const;

  QString path_;
  QByteArray data_;
  platform::Date date_ = platform::Date::now();
  platform::Dictionary attributes_;
};

}  // namespace velora::crash_reporting
