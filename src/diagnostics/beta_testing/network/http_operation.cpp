#include "diagnostics/beta_testing/network/http_operation.h"

#include <QIODevice>

namespace velora::beta_testing {
namespace {

using Error = BetaOperationError;

constexpr double kPostTimeOutSec = 30;
constexpr int kUnauthorized = 401;

}  // namespace

std::shared_ptr<BetaHTTPOperation> BetaHTTPOperation::forJSONPost(const QString& url, const QByteArray& payload) {
  auto operation = forMsgPackPost(url, payload);
  operation->request_.addRequestHeader("Content-Type", "application/json");
  return operation;
}

std::shared_ptr<BetaHTTPOperation> BetaHTTPOperation::forMsgPackPost(const QString& url, const QByteArray& payload) {
  auto operation = std::make_shared<BetaHTTPOperation>(url);
  operation->request_.setPostBody(payload);
  operation->request_.setTimeOutSeconds(kPostTimeOutSec);
  // Every post holds the team token.
  operation->request_.setCarriesCredentials();
  return operation;
}

void BetaHTTPOperation::setOptions(Options options) {
  if (state() == State::Initialised) {
    options_ = std::move(options);
  }
}

bool BetaHTTPOperation::isStatusCodeAcceptable() const {
  const int status = request_.responseStatusCode();
  return options_.acceptableStatusCodes.empty() ? status / 100 == 2 : options_.acceptableStatusCodes.contains(status);
}

bool BetaHTTPOperation::isContentTypeAcceptable() const {
  const QByteArray type = request_.responseHeader("Content-Type").split(';').first().trimmed().toLower();
  return request_.responseStatusCode() != 0 &&
         (options_.acceptableContentTypes.empty() || options_.acceptableContentTypes.contains(type));
}

void BetaHTTPOperation::operationDidStart() {
  request_.setFollowsRedirects(false);
  request_.onResponseData = [this](net::HTTPRequest&, const QByteArray& piece) { takeData(piece); };
  request_.onFail = [this](const net::HTTPRequest& failed) {
    finishWithError({{Error::kConnectionDomain, static_cast<int>(failed.error()->code)}});
  };
  request_.onFinish = [this](const net::HTTPRequest&) {
    if (!answersChallenge()) {
      const int code = takeReply();
      finishWithError(code == 0 ? std::nullopt : std::optional(Error{Error::kHTTPDomain, code}));
    }
  };
  request_.startAsynchronous();
}

void BetaHTTPOperation::operationWillFinish() {
  request_.clearDelegatesAndCancel();
  if (options_.responseOutputStream) {
    options_.responseOutputStream->close();
  }
}

bool BetaHTTPOperation::answersChallenge() {
  if (request_.responseStatusCode() != kUnauthorized || !options_.authenticationDelegate) {
    return false;
  }
  const QByteArray answer =
      std::exchange(options_.authenticationDelegate, nullptr)(request_.responseHeader("WWW-Authenticate"));
  if (!answer.isEmpty()) {
    request_.addRequestHeader("Authorization", answer);
    // The refusal's own body is not the reply.
    firstData_ = true;
    dataAccumulator_.clear();
    request_.startAsynchronous();
  }
  return !answer.isEmpty();
}

bool BetaHTTPOperation::takeData(const QByteArray& piece) {
  if (std::exchange(firstData_, false) && !startGathering()) {
    return false;
  }
  if (streamsBody_) {
    return writeToStream(piece);
  }
  if (dataAccumulator_.size() + piece.size() > options_.maximumResponseSize) {
    finishWithError({{Error::kHTTPDomain, Error::kResponseTooLarge}});
    return false;
  }
  dataAccumulator_.append(piece);
  return true;
}

bool BetaHTTPOperation::startGathering() {
  if (options_.responseOutputStream && isStatusCodeAcceptable()) {
    // A stream that cannot be opened refuses the first write.
    options_.responseOutputStream->open(QIODevice::WriteOnly);
    streamsBody_ = true;
    return true;
  }
  bool isToldLength = false;
  const qsizetype toldLength = request_.responseHeader("Content-Length").toLongLong(&isToldLength);
  const qsizetype capacity = isToldLength ? toldLength : options_.defaultResponseSize;
  if (capacity > options_.maximumResponseSize) {
    finishWithError({{Error::kHTTPDomain, Error::kResponseTooLarge}});
    return false;
  }
  dataAccumulator_.reserve(capacity);
  return true;
}

bool BetaHTTPOperation::writeToStream(const QByteArray& piece) {
  for (qsizetype offset = 0; offset < piece.size();) {
    const qint64 taken = options_.responseOutputStream->write(piece.constData() + offset, piece.size() - offset);
    if (taken <= 0) {
      finishWithError({{Error::kHTTPDomain, Error::kOutputStreamFailed}});
      return false;
    }
    offset += taken;
  }
  return true;
}

int BetaHTTPOperation::takeReply() {
  responseBody_ = streamsBody_ ? QByteArray() : std::move(dataAccumulator_);
  if (!isStatusCodeAcceptable()) {
    return request_.responseStatusCode();
  }
  return isContentTypeAcceptable() ? 0 : Error::kBadContentType;
}

}  // namespace velora::beta_testing
