#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "platform/network/network_backend.h"
#include "platform/timer.h"

namespace velora::net {

struct HTTPError {
  enum class Code { ConnectionFailure = 1, TimedOut = 2, Cancelled = 4, Refused = 5 };

  Code code;
  /// Fit to show to the user, and free of the address, which may hold a secret.
  QString description;
};

/// Whether a password or a token may be sent there: over TLS, or to loopback.
bool isSafeForCredentials(const QUrl& url);

/// One exchange with a server, on the main thread. Exactly one of `onFinish` and `onFail` is called, never from inside
/// `startAsynchronous` or `cancel`, and it may destroy the request. Destroying it earlier ends it silently.
///
/// Only http and https are spoken, TLS peers are verified, and there are neither cookies nor a cache. Under the virtual
/// clock nothing but loopback is reached.
class HTTPRequest {
public:
  using Handler = std::function<void(HTTPRequest&)>;
  using Headers = platform::HTTPHeaders;

  /// A GET. The path and query go out byte for byte, so a signature over them holds.
  explicit HTTPRequest(QString url);
  virtual ~HTTPRequest();

  /// A whole reply has come, with whatever status.
  Handler onFinish;
  Handler onFail;
  /// The fraction of the body received, when the server has told its length.
  std::function<void(double)> onDownloadProgress;
  /// The bytes of the body received so far, and its length, or -1 while the server has not told it.
  std::function<void(qint64 received, qint64 total)> onBytesReceived;
  /// When set, the body is handed here piece by piece as it comes, with the status and headers already readable, and
  /// `responseData` stays empty: the request then holds no more of a body of any size than a small buffer. It may
  /// end or destroy the request.
  std::function<void(HTTPRequest&, const QByteArray& piece)> onResponseData;

  const QString& url() const { return url_; }
  void setUrl(QString url) { url_ = std::move(url); }
  const QByteArray& requestMethod() const { return method_; }
  void setRequestMethod(QByteArray method) { method_ = std::move(method); }

  /// Replaces a header of the same name.
  void addRequestHeader(const QByteArray& name, const QByteArray& value);
  QByteArray requestHeader(const QByteArray& name) const;

  /// Turns a GET into a POST.
  void setPostBody(QByteArray body);
  const QByteArray& postBody() const { return body_; }

  /// How long the server may stay silent.
  void setTimeOutSeconds(double seconds) { timeOutSec_ = seconds; }
  void setFollowsRedirects(bool follows) { followsRedirects_ = follows; }

  /// Says that the address or body holds a password, pin or token; an Authorization header says so by itself. Such a
  /// request goes over plain HTTP to loopback only, and follows no redirect to another server.
  void setCarriesCredentials() { carriesCredentials_ = true; }

  /// May be called again once the request has ended.
  void startAsynchronous();
  bool isRunning() const { return timer_.isActive(); }

  /// Stops a running request, which then fails as cancelled.
  void cancel();
  /// Stops it without a word to anyone.
  void clearDelegatesAndCancel();

  /// Whether a whole reply has come with a status of 2xx.
  bool succeeded() const { return !error_ && statusCode_ / 100 == 2; }
  int responseStatusCode() const { return statusCode_; }
  const QByteArray& responseData() const { return responseData_; }
  /// The body in the character set that the server names, or else UTF-8.
  QString responseString() const;
  const Headers& responseHeaders() const { return responseHeaders_; }
  /// Names are compared without case; empty when there is none.
  QByteArray responseHeader(const QByteArray& name) const;
  const std::optional<HTTPError>& error() const { return error_; }

protected:
  /// The last chance to set the body and headers.
  virtual void prepare() {}

private:
  struct Transfer;

  std::optional<HTTPError> objectionTo(const QUrl& url) const;
  void send(const QUrl& url);
  void followRedirect(const QUrl& url);
  void noteSignOfLife();
  void takePiece(const platform::HTTPIncoming& head, const QByteArray& piece);
  void complete();
  void fail(HTTPError error);
  void end();

  QString url_;
  QByteArray method_ = "GET";
  Headers headers_;
  QByteArray body_;
  double timeOutSec_ = 10;
  bool followsRedirects_ = true;
  bool carriesCredentials_ = false;

  std::unique_ptr<Transfer> transfer_;
  // The time-out while the transfer lasts, and afterwards the call of the handler.
  platform::Timer timer_;

  int statusCode_ = 0;
  Headers responseHeaders_;
  QByteArray responseData_;
  std::optional<HTTPError> error_;
};

}  // namespace velora::net
