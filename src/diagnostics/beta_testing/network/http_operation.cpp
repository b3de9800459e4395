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
    request_.startAsynchronous();
  }
  return !answer.isEmpty();
}

int BetaHTTPOperation::takeReply() {
  const QByteArray& body = request_.responseData();
  QIODevice* stream = isStatusCodeAcceptable() ? options_.responseOutputStream.get() : nullptr;
  if (stream && !(stream->open(QIODevice::WriteOnly) && stream->write(body) == body.size())) {
    return Error::kOutputStreamFailed;
  }
  if (!stream && body.size() > options_.maximumResponseSize) {
    return Error::kResponseTooLarge;
  }
  responseBody_ = stream ? QByteArray() : body;
  if (!isStatusCodeAcceptable()) {
    return request_.responseStatusCode();
  }
  return isContentTypeAcceptable() ? 0 : Error::kBadContentType;
}

}  // namespace velora::beta_testing
