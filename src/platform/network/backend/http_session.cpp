/*
 * Carries out HTTP exchanges with Qt's network classes. `QtSession::start` turns a request into a
 * `QNetworkReply` and wraps it in a `QtTransfer`, which passes the reply's signals to the caller's
 * handlers. The body either gathers in the reply until `incoming` takes it, or goes out piece by
 * piece through `received`. Errors that only mirror an HTTP status are not reported as breaks.
 */
#include "platform/network/backend/http_session.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace velora::platform {
namespace {

// `ProtocolFailure` is named apart because its value lies above `ContentAccessDenied`. A 404 gives
// `ContentNotFoundError`, which also lies above it, and so counts as a whole reply.
bool isTransportError(QNetworkReply::NetworkError error) {
  // From there on Qt's errors are only its names for the statuses of whole replies.
  return error == QNetworkReply::ProtocolFailure ||
         (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied);
}

HTTPBreak breakOf(QNetworkReply::NetworkError error) {
  if (!isTransportError(error)) {
    return HTTPBreak::None;
  }
  switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
      return HTTPBreak::NoSecureConnection;
    case QNetworkReply::RemoteHostClosedError:
      return HTTPBreak::ConnectionLost;
    default:
      return HTTPBreak::NoConnection;
  }
}

// What a streamed body may have waiting in memory; Qt stops reading from the socket beyond it.
constexpr qint64 kStreamedBufferBytes = 64 * 1024;

class QtTransfer : public HTTPTransfer {
public:
  QtTransfer(QNetworkReply* reply, HTTPEvents events) : reply_(reply) {
    if (auto received = std::move(events.received)) {
      reply_->setReadBufferSize(kStreamedBufferBytes);
      QObject::connect(reply_.data(), &QNetworkReply::readyRead, &listener_,
                       [this, received = std::move(received)] { received(head(), reply_->readAll()); });
    }
    forward(&QNetworkReply::finished, std::move(events.finished));
    forward(&QNetworkReply::redirected, std::move(events.redirected));
    forward(&QNetworkReply::uploadProgress, std::move(events.uploaded));
    forward(&QNetworkReply::downloadProgress, std::move(events.downloaded));
  }

  ~QtTransfer() override {
    if (!reply_) {
      return;
    }
    // The reply lives on until the event loop deletes it, and its signals must not reach this
    // object's handlers in the meantime.
    reply_->disconnect(&listener_);
    // Not at once: we may be inside one of its signals.
    reply_->deleteLater();
  }

  QtTransfer(const QtTransfer&) = delete;
  QtTransfer& operator=(const QtTransfer&) = delete;

  // Under `UserVerifiedRedirectPolicy` Qt holds a redirect back until this signal is emitted on
  // the reply.
  void allowRedirect() override { Q_EMIT reply_->redirectAllowed(); }

  HTTPIncoming incoming() override {
    HTTPIncoming reply = head();
    reply.breakOff = breakOf(reply_->error());
    // `readAll` empties the reply's buffer, so a second call would get no body.
    reply.body = reply_->readAll();
    return reply;
  }

private:
  HTTPIncoming head() const {
    // Without a status line the attribute is an invalid `QVariant`, which `toInt` turns into 0.
    return {.statusCode = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            .headers = reply_->rawHeaderPairs()};
  }

  /// Whatever handlers are set, for as long as this transfer lasts.
  template <typename Signal, typename Handler>
  void forward(Signal signal, Handler handler) {
    if (handler) {
      QObject::connect(reply_.data(), signal, &listener_, std::move(handler));
    }
  }

  // Becomes null when the reply is deleted elsewhere, as by its manager.
  QPointer<QNetworkReply> reply_;
  // The context of the connections, which end when it is destroyed.
  QObject listener_;
};

class QtSession : public HTTPSession {
public:
  std::unique_ptr<HTTPTransfer> start(const HTTPOutgoing& outgoing, HTTPEvents events) override {
    QNetworkRequest request(outgoing.url);
    for (const auto& [name, value] : outgoing.headers) {
      request.setRawHeader(name, value);
    }
    // Manual leaves cookies to the caller: Qt neither adds stored ones nor keeps those that
    // arrive.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, outgoing.followsRedirects
                                                                       ? QNetworkRequest::UserVerifiedRedirectPolicy
                                                                       : QNetworkRequest::ManualRedirectPolicy);
    const QByteArray& verb = outgoing.verb;
    const QByteArray& body = outgoing.body;
    // A POST goes through `post` even when its body is empty. A body given with HEAD is not sent.
    QNetworkReply* reply = verb == "HEAD"   ? manager_.head(request)
                           : verb == "POST" ? manager_.post(request, body)
                           : body.isEmpty() ? manager_.sendCustomRequest(request, verb)
                                            : manager_.sendCustomRequest(request, verb, body);
    return std::make_unique<QtTransfer>(reply, std::move(events));
  }

private:
  QNetworkAccessManager manager_;
};

}  // namespace

std::unique_ptr<HTTPSession> makeQtHTTPSession() {
  return std::make_unique<QtSession>();
}

}  // namespace velora::platform
