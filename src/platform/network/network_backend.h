#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QUrl>

#include "platform/network/network_link.h"

namespace velora::platform {

using HTTPHeaders = QList<std::pair<QByteArray, QByteArray>>;

/// What goes out. It is sent as it stands: the rules about what may be sent where are the caller's.
struct HTTPOutgoing {
  QUrl url;
  /// Any verb. Whatever follows a space in it goes out too, so the caller may write its own request line.
  QByteArray verb;
  HTTPHeaders headers;
  QByteArray body;
  /// When false a redirect is the reply; when true each one is put to `HTTPEvents::redirected`.
  bool followsRedirects = true;
};

/// Why a transfer got no whole reply.
enum class HTTPBreak { None, NoConnection, NoSecureConnection, ConnectionLost };

struct HTTPIncoming {
  /// 0 when no status line came.
  int statusCode = 0;
  HTTPBreak breakOff = HTTPBreak::None;
  HTTPHeaders headers;
  QByteArray body;
};

/// Called on the main thread, never from inside `HTTPSession::start`; each may destroy the transfer.
struct HTTPEvents {
  /// The transfer has ended, whether or not a reply came; `HTTPTransfer::incoming` tells which.
  std::function<void()> finished;
  /// The server sends us to `url`: `HTTPTransfer::allowRedirect` goes there, and doing nothing waits.
  std::function<void(const QUrl& url)> redirected;
  /// Bytes of the body have gone out, or of the reply have come. `total` is -1 or 0 while it is not known.
  std::function<void(qint64 sent, qint64 total)> uploaded;
  std::function<void(qint64 received, qint64 total)> downloaded;
  /// When set, the body is handed over here as it comes, after the status and headers in `head` (whose body is
  /// empty), and `HTTPTransfer::incoming` has none of it. The transfer then reads no further ahead of the handler than
  /// a small buffer, so a body of any size costs no more than that.
  std::function<void(const HTTPIncoming& head, const QByteArray& piece)> received;
};

/// One exchange under way. Destroying it ends it silently.
class HTTPTransfer {
public:
  virtual ~HTTPTransfer() = default;

  virtual void allowRedirect() = 0;
  /// Once finished, the reply; it may be read once.
  virtual HTTPIncoming incoming() = 0;
};

/// The connections that transfers share, with TLS peers verified and neither cookies nor a cache. Outlives its
/// transfers.
class HTTPSession {
public:
  virtual ~HTTPSession() = default;

  virtual std::unique_ptr<HTTPTransfer> start(const HTTPOutgoing& outgoing, HTTPEvents events) = 0;
};

/// Keeps reporting the system's network link until it is destroyed.
class NetworkWatch {
public:
  virtual ~NetworkWatch() = default;
};

/// What needs the network library: HTTP and the system's view of the network. The library brings a start some ten
/// libraries of its own, and nothing before the first frame networks, so it lives in a module that is loaded the
/// first time either is asked for.
class NetworkBackend {
public:
  virtual std::unique_ptr<HTTPSession> makeHTTPSession() = 0;
  /// Calls `changed` at once and whenever the link changes; null, and no call, when the system has no network manager
  /// to follow.
  virtual std::unique_ptr<NetworkWatch> watchNetwork(std::function<void(NetworkLink)> changed) = 0;

protected:
  ~NetworkBackend() = default;
};

/// Loads the module the first time and keeps it loaded. Main thread only.
NetworkBackend& networkBackend();

}  // namespace velora::platform
