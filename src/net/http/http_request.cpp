/*
 * Runs an HTTP exchange over the shared client's session and reports its end through a handler.
 * `startAsynchronous` clears the last outcome, lets a subclass prepare, vets the address and
 * headers, and starts the transfer, whose events come back to the methods here. Success, failure,
 * time-out and cancelling meet in `end`, which drops the transfer and has the timer call the
 * handler. That one timer thus measures silence during the transfer and delivers the outcome
 * afterwards, and while it is active the request counts as running.
 */
#include "net/http/http_request.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include "net/http/http_client.h"
#include "platform/network/addresses.h"
#include "platform/pending_work.h"
#include "platform/run_loop.h"
#include "platform/service_address.h"
#include "platform/text.h"

namespace velora::net {
namespace {

using Code = HTTPError::Code;

// Null means that there is no such header, which `findHeader` cannot tell from an empty one. The
// pointer holds only until the list changes.
const std::pair<QByteArray, QByteArray>* headerNamed(const HTTPRequest::Headers& headers, const QByteArray& name) {
  const auto found = std::ranges::find_if(
      headers, [&](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
  return found == headers.end() ? nullptr : &*found;
}

QByteArray findHeader(const HTTPRequest::Headers& headers, const QByteArray& name) {
  const auto* header = headerNamed(headers, name);
  return header ? header->second : QByteArray();
}

bool isLoopback(const QUrl& url) {
  return platform::isLoopbackHost(url.host());
}

bool hasLineBreak(const std::pair<QByteArray, QByteArray>& header) {
  const QByteArray line = header.first + header.second;
  return line.contains('\r') || line.contains('\n');
}

/// The path and query as the caller wrote them, with only those bytes escaped that cannot stand in a request line.
QByteArray writtenTarget(const QString& url) {
  static const QRegularExpression kTarget(u"^[^/]*//[^/?#]*([^#]*)"_s);
  QByteArrayList pieces = kTarget.match(url).captured(1).toUtf8().split('%');
  for (QByteArray& piece : pieces) {
    piece = piece.toPercentEncoding("!$&'()*+,/:;=?@[]");
  }
  const QByteArray target = pieces.join('%');
  return target.startsWith('/') ? target : '/' + target;
}

/// Qt writes the request line from a `QUrl`, which has turned "%7E" into "~" and the like, and offers no way around
/// that. It does take any verb, though. So where the two targets differ, the verb holds our whole request line, and
/// what Qt puts after it becomes a header that no server knows.
QByteArray verbKeepingTarget(const QByteArray& method, const QString& written, const QUrl& url) {
  const QByteArray target = writtenTarget(written);
  if (target == writtenTarget(url.toString(QUrl::FullyEncoded | QUrl::NormalizePathSegments))) {
    return method;
  }
  // For a written "/a%7Eb", Qt appends its own "/a~b" and protocol version after the colon, where
  // they serve as the header's value.
  return method + ' ' + target + " HTTP/1.1\r\nX-Normalized-Target:";
}

QString describe(platform::HTTPBreak breakOff) {
  switch (breakOff) {
    case platform::HTTPBreak::NoSecureConnection:
      return u"A secure connection to the server could not be made."_s;
    case platform::HTTPBreak::ConnectionLost:
      return u"The connection was lost."_s;
    // Also reached with `None`, when a transfer ended without a status.
    default:
      return u"Could not connect to the server."_s;
  }
}

}  // namespace

bool isSafeForCredentials(const QUrl& url) {
  return url.scheme() == u"https" || isLoopback(url);
}

// Lives as long as one exchange. `pending` is declared first, so it is also destroyed after
// `http`.
struct HTTPRequest::Transfer {
  // Made before the request goes out, since the virtual clock may first tell a service on loopback its time.
  platform::PendingWork pending{platform::PendingWork::Kind::Outside};
  std::unique_ptr<platform::HTTPTransfer> http;
};

HTTPRequest::HTTPRequest(QString url) : url_(std::move(url)) {}

HTTPRequest::~HTTPRequest() = default;

void HTTPRequest::addRequestHeader(const QByteArray& name, const QByteArray& value) {
  // Names match without case, so "content-type" replaces "Content-Type" instead of going out
  // beside it.
  headers_.removeIf([&](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
  headers_.append({name, value});
  if (name.compare("Authorization", Qt::CaseInsensitive) == 0) {
    // The mark stays when the header is later replaced; nothing in this class takes it back.
    setCarriesCredentials();
  }
}

QByteArray HTTPRequest::requestHeader(const QByteArray& name) const {
  return findHeader(headers_, name);
}

void HTTPRequest::setPostBody(QByteArray body) {
  body_ = std::move(body);
  // Only the default verb is changed, so a PUT stays a PUT.
  if (method_ == "GET") {
    method_ = "POST";
  }
}

void HTTPRequest::startAsynchronous() {
  transfer_.reset();
  statusCode_ = 0;
  responseHeaders_.clear();
  responseData_.clear();
  error_.reset();
  // Runs before the objections are sought, so that the headers it adds are examined too.
  prepare();
  const QUrl url(url_);
  if (const auto objection = objectionTo(url)) {
    fail(*objection);
  } else {
    send(url);
  }
}

void HTTPRequest::cancel() {
  // Still true after the exchange has ended but before its handler has run. Cancelling then turns
  // even a finished reply into a failure, since `end` picks the handler only when the timer fires.
  if (isRunning()) {
    fail({Code::Cancelled, u"The request was cancelled."_s});
  }
}

void HTTPRequest::clearDelegatesAndCancel() {
  transfer_.reset();
  // Needed besides dropping the transfer, because an outcome may already be waiting on the timer.
  timer_.stop();
  onFinish = onFail = nullptr;
  onDownloadProgress = nullptr;
  onBytesReceived = nullptr;
  onResponseData = nullptr;
}

QString HTTPRequest::responseString() const {
  static const QRegularExpression kCharset(uR"(charset="?([\w-]+))"_s, QRegularExpression::CaseInsensitiveOption);
  const QString charset = kCharset.match(QString::fromLatin1(responseHeader("Content-Type"))).captured(1);
  QStringDecoder decoder(charset.toLatin1().constData());
  // A character set that is missing or unknown to Qt leaves the decoder invalid, and the body is
  // read as UTF-8.
  return decoder.isValid() ? decoder(responseData_) : QString::fromUtf8(responseData_);
}

QByteArray HTTPRequest::responseHeader(const QByteArray& name) const {
  return findHeader(responseHeaders_, name);
}

// Answers why the address may not be contacted, or nothing if it may. It is asked again for each
// redirect, so a new address has to meet the same conditions as the first.
std::optional<HTTPError> HTTPRequest::objectionTo(const QUrl& url) const {
  const bool isPlain = url.scheme() == u"http";
  if (!url.isValid() || url.host().isEmpty() || (!isPlain && url.scheme() != u"https")) {
    return HTTPError{Code::Refused, u"The address is not a web address."_s};
  }
  // A line break would end the header early and make the rest a line of its own in the request.
  if (std::ranges::any_of(headers_, hasLineBreak)) {
    return HTTPError{Code::Refused, u"The request has a malformed header."_s};
  }
  if (carriesCredentials_ && !isSafeForCredentials(url)) {
    return HTTPError{Code::Refused, u"Your sign-in is sent over secure connections only."_s};
  }
  if (platform::isUnsetServiceAddress(url.toString())) {
    return HTTPError{Code::ConnectionFailure, u"No server has been set for this service."_s};
  }
  // The virtual clock does not wait for the outside world, so under it only loopback counts as
  // reachable.
  if (!HTTPClient::shared().isOnline() || (platform::RunLoop::main().isVirtual() && !isLoopback(url))) {
    return HTTPError{Code::ConnectionFailure, u"The Internet connection appears to be offline."_s};
  }
  return std::nullopt;
}

void HTTPRequest::send(const QUrl& url) {
  platform::HTTPOutgoing outgoing{.url = url,
                                  .verb = verbKeepingTarget(method_, url_, url),
                                  .headers = headers_,
                                  .body = body_,
                                  .followsRedirects = followsRedirects_};
  // Asks whether the header is there, not what it holds, so one that was set empty is left alone.
  if (method_ == "POST" && !headerNamed(headers_, "Content-Type")) {
    outgoing.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/x-www-form-urlencoded"));
  }
  platform::HTTPEvents events{.finished = [this] { complete(); },
                              .redirected = [this](const QUrl& url) { followRedirect(url); },
                              .uploaded = [this](qint64 /*sent*/, qint64 /*total*/) { noteSignOfLife(); },
                              .downloaded =
                                  [this](qint64 received, qint64 total) {
                                    noteSignOfLife();
                                    // Copies, since either may destroy this request.
                                    const auto bytes = onBytesReceived;
                                    const auto fraction = onDownloadProgress;
                                    if (bytes) {
                                      // An unknown or zero length is told as -1. The fraction
                                      // below is then left out, which also avoids dividing by
                                      // zero; 512 of 2048 bytes give 0.25.
                                      bytes(received, total > 0 ? total : -1);
                                    }
                                    if (fraction && total > 0) {
                                      fraction(static_cast<double>(received) / static_cast<double>(total));
                                    }
                                  }};
  // Decided once, at the start: a handler set while the transfer runs gets no pieces from it.
  if (onResponseData) {
    events.received = [this](const platform::HTTPIncoming& head, const QByteArray& piece) { takePiece(head, piece); };
  }
  transfer_ = std::make_unique<Transfer>();
  transfer_->http = HTTPClient::shared().session().start(outgoing, std::move(events));
  // Starts the time-out, so a server that never answers is noticed as well.
  noteSignOfLife();
}

void HTTPRequest::followRedirect(const QUrl& url) {
  const QUrl first(url_);
  // Compared with the address first asked for, not with the previous hop. The authority includes
  // the port, so another port on the same host counts as another server.
  const bool leavesServer = url.authority() != first.authority();
  const bool losesTls = first.scheme() == u"https" && url.scheme() != u"https";
  if (const auto objection = objectionTo(url)) {
    fail(*objection);
  } else if (losesTls || (carriesCredentials_ && leavesServer)) {
    fail({Code::Refused, u"The server redirected to an address that cannot be trusted."_s});
  } else {
    // The redirect waits for this call; the branches above end the request instead.
    transfer_->http->allowRedirect();
  }
}

void HTTPRequest::noteSignOfLife() {
  transfer_->pending.progressed();
  // Every sign of life starts the count anew. With 10 seconds, a download may last for minutes as
  // long as no gap reaches 10 seconds. `transfer_` must exist here.
  timer_.startOnce(timeOutSec_, [this] { fail({Code::TimedOut, u"The request timed out."_s}); });
}

void HTTPRequest::takePiece(const platform::HTTPIncoming& head, const QByteArray& piece) {
  // Set before the handler is called, so that it can read the status and headers with the first
  // piece.
  statusCode_ = head.statusCode;
  responseHeaders_ = head.headers;
  noteSignOfLife();
  // A copy, because the handler may destroy this request.
  if (const auto handler = onResponseData; handler && !piece.isEmpty()) {
    handler(*this, piece);
  }
}

void HTTPRequest::complete() {
  platform::HTTPIncoming incoming = transfer_->http->incoming();
  statusCode_ = incoming.statusCode;
  // A reply that breaks off midway fails even if its status was 200. That status stays readable,
  // but `succeeded` answers false because of the error.
  if (statusCode_ == 0 || incoming.breakOff != platform::HTTPBreak::None) {
    return fail({Code::ConnectionFailure, describe(incoming.breakOff)});
  }
  responseHeaders_ = std::move(incoming.headers);
  responseData_ = std::move(incoming.body);
  end();
}

void HTTPRequest::fail(HTTPError error) {
  error_ = std::move(error);
  end();
}

void HTTPRequest::end() {
  transfer_.reset();
  // Going through the timer keeps the handler from running inside `startAsynchronous` or `cancel`,
  // and replaces the time-out that was still counting.
  timer_.startOnce(0, [this] {
    // A copy, because the handler may destroy this request.
    if (const Handler handler = error_ ? onFail : onFinish) {
      handler(*this);
    }
  });
}

}  // namespace velora::net
