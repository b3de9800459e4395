#pragma once

#include <deque>

#include "platform/notification_center.h"

class QImage;

namespace velora::net {
class HTTPRequest;
}

namespace velora::remote {

/// The object is the one given with the request. The user info holds "url", "urlString" and "localPath".
inline constexpr platform::NotificationName kDidDownloadFile{"RemoteDataDownloaderNotificationDidDownloadFile"};
/// The object is the one given with the request.
inline constexpr platform::NotificationName kDidNotDownloadFile{"RemoteDataDownloaderNotificationDidNotDownloadFile"};

/// Fetches files one at a time and keeps them in the caches folder, where anyone can find them by their address.
/// A download that fails leaves the older copy as it is.
class RemoteDataDownloader : public platform::Shared<RemoteDataDownloader> {
public:
  RemoteDataDownloader();
  ~RemoteDataDownloader();

  static RemoteDataDownloader& sharedDownloader() { return shared(); }

  /// Does nothing for an address that is queued already, or is not http or https.
  void downloadFile(const QString& url);
  /// The same, with an object for the notification. An address that cannot be used fails at once.
  void downloadFile(const QString& url, std::any object);

  /// Counts a piece of network work in or out.
  void setActive(bool active);
  /// Tells whether the network activity indicator should show.
  std::function<void(bool active)> onNetworkActivity;

  /// The name of the address's file: its digest, a point and its extension if that is a short one.
  static QString md5(const QString& url);
  static QString pathForURLString(const QString& url);
  static bool fileExistsForURLString(const QString& url);
  static bool fileDownloadingForURLString(const QString& url);
  static std::optional<QByteArray> fileForURLString(const QString& url);
  /// Null when there is no file, or it is no image.
  static QImage imageForURLString(const QString& url);
  /// Replaces the file whole, so that a reader never finds half of it.
  static bool saveImageData(const QByteArray& data, const QString& path);

private:
  struct Item {
    QString url;
    std::any object;
  };

  void startNext();
  void finish();

  // The first is the one being downloaded.
  std::deque<Item> itemQueue_;
  std::unique_ptr<net::HTTPRequest> request_;
  int networkObjectsActive_ = 0;
};

}  // namespace velora::remote
