/*
 * Downloads files through a queue and stores each under a name derived from its address.
 * downloadFile() checks and queues an address, startNext() sends the request for the front item,
 * and finish() stores the result, starts the next one and posts the outcome. The front item stays
 * in the queue until its request has ended, so the queue also answers whether an address is in
 * progress. The static lookups compute the same path again from the address, so no index of stored
 * files is needed.
 */
#include "services/remote/remote_data_downloader.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

#include "net/http/http_request.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/text.h"

namespace velora::remote {
namespace {

constexpr double kTimeOutSec = 10;
// What is longer than "jpeg" is taken for a part of the name.
constexpr qsizetype kLongestExtension = 4;

/// Addresses come from servers, which must not be able to name a local file.
bool isWebAddress(const QString& text) {
  const QUrl url(text);
  return url.isValid() && !url.host().isEmpty() && (url.scheme() == u"http" || url.scheme() == u"https");
}

QString extensionOf(const QString& url) {
  const qsizetype point = url.lastIndexOf(u'.');
  const QString extension = point < 0 ? QString() : url.sliced(point + 1);
  const bool fitsFileName = !extension.contains(u'/') && !extension.contains(QChar::Null);
  return fitsFileName && extension.size() <= kLongestExtension ? extension : QString();
}

}  // namespace

RemoteDataDownloader::RemoteDataDownloader() = default;
RemoteDataDownloader::~RemoteDataDownloader() = default;

void RemoteDataDownloader::downloadFile(const QString& url) {
  // Checked here as well, because the other overload would post a failure for a bad address, and
  // this one has to stay silent.
  if (isWebAddress(url)) {
    downloadFile(url, {});
  }
}

void RemoteDataDownloader::downloadFile(const QString& url, std::any object) {
  if (!isWebAddress(url)) {
    platform::NotificationCenter::defaultCenter().post(kDidNotDownloadFile, std::move(object));
    return;
  }
  // The object given with a repeated address is dropped, and the notification will carry the first
  // one's.
  if (fileDownloadingForURLString(url)) {
    return;
  }
  itemQueue_.push_back({url, std::move(object)});
  // Counted per queued item, not per running request, so the indicator stays on until the queue
  // has drained. finish() counts it out again.
  setActive(true);
  startNext();
}

void RemoteDataDownloader::setActive(bool active) {
  // Held at zero, so that one call too many with false does not swallow the next true.
  networkObjectsActive_ = std::max(0, networkObjectsActive_ + (active ? 1 : -1));
  if (onNetworkActivity) {
    onNetworkActivity(networkObjectsActive_ > 0);
  }
}

void RemoteDataDownloader::startNext() {
  // A request in request_ means that one is running. finish() calls again when it has ended.
  if (request_ || itemQueue_.empty()) {
    return;
  }
  request_ = std::make_unique<net::HTTPRequest>(itemQueue_.front().url);
  request_->setTimeOutSeconds(kTimeOutSec);
  request_->onFinish = request_->onFail = [this](net::HTTPRequest&) { finish(); };
  request_->startAsynchronous();
}

void RemoteDataDownloader::finish() {
  // Taken out of the member so that startNext() finds the place free, while the response can still
  // be read here.
  const std::unique_ptr<net::HTTPRequest> request = std::move(request_);
  const Item item = std::move(itemQueue_.front());
  itemQueue_.pop_front();
  const QString path = pathForURLString(item.url);
  // Data that cannot be written counts as a failed download. After a failed request nothing is
  // written, which keeps the older copy.
  const bool stored = request->succeeded() && saveImageData(request->responseData(), path);
  setActive(false);
  startNext();

  // By now the item has left the queue and the file is in place, so an observer can read it or ask
  // for the same address again.
  auto& center = platform::NotificationCenter::defaultCenter();
  if (stored) {
    center.post(kDidDownloadFile, item.object,
                platform::Dictionary{{u"url"_s, item.url}, {u"urlString"_s, item.url}, {u"localPath"_s, path}});
  } else {
    center.post(kDidNotDownloadFile, item.object);
  }
}

QString RemoteDataDownloader::md5(const QString& url) {
  const QByteArray digest = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5);
  // The point is there even without an extension. Changing this name in any way would orphan the
  // files already stored.
  return QString::fromLatin1(digest.toHex().toUpper()) + u'.' + extensionOf(url);
}

QString RemoteDataDownloader::pathForURLString(const QString& url) {
  return platform::Folders::shared().caches(md5(url));
}

bool RemoteDataDownloader::fileExistsForURLString(const QString& url) {
  return QFileInfo(pathForURLString(url)).isFile();
}

bool RemoteDataDownloader::fileDownloadingForURLString(const QString& url) {
  return std::ranges::any_of(shared().itemQueue_, [&](const Item& item) { return item.url == url; });
}

std::optional<QByteArray> RemoteDataDownloader::fileForURLString(const QString& url) {
  return platform::readFile(pathForURLString(url));
}

QImage RemoteDataDownloader::imageForURLString(const QString& url) {
  return QImage::fromData(fileForURLString(url).value_or(QByteArray()));
}

bool RemoteDataDownloader::saveImageData(const QByteArray& data, const QString& path) {
  return platform::writeFileAtomically(path, data);
}

}  // namespace velora::remote
