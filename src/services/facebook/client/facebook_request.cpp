#include "services/facebook/client/facebook_request.h"

#include <QBuffer>

#include "net/http/http_client.h"
#include "net/http/http_request.h"
#include "net/json/json.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::facebook {
namespace {

using platform::Dictionary;
using platform::Value;

const QByteArray kBoundary = "7kQ2mVx9RbT4wLc8ZpN5hYd3GsJ6uAe1FoK0iXq7";
constexpr double kTimeOutSec = 180;

QByteArray pngOf(const QImage& image) {
  QBuffer buffer;
  image.save(&buffer, "PNG");
  return buffer.data();
}

QByteArray filePart(const QString& key, const QByteArray& contentType, const QByteArray& bytes) {
  return "Content-Disposition: form-data; filename=\"" + key.toUtf8() + "\"\r\nContent-Type: " + contentType +
         "\r\n\r\n" + bytes;
}

}  // namespace

FacebookRequest::FacebookRequest(QString url, Parameters params, QByteArray httpMethod,
                                 FacebookRequestDelegate* delegate)
    : url_(std::move(url)), params_(std::move(params)), httpMethod_(std::move(httpMethod)), delegate_(delegate) {}

void FacebookRequest::connect() {
  if (delegate_) {
    delegate_->requestLoading(*this);
  }
  auto call = std::make_unique<net::HTTPRequest>(serializeURL(url_, params_, httpMethod_));
  call->setRequestMethod(httpMethod_);
  call->setTimeOutSeconds(kTimeOutSec);
  call->addRequestHeader("User-Agent", "VeloraFacebookClient");
  if (params_.contains(u"access_token"_s)) {
    call->setCarriesCredentials();
  }
  if (httpMethod_ == "POST") {
    call->addRequestHeader("Content-Type", "multipart/form-data; boundary=" + kBoundary);
    call->setPostBody(generatePostBody());
  }
  call->onFinish = call->onFail = [self = shared_from_this()](net::HTTPRequest& ended) {
    if (const auto& error = ended.error()) {
      self->failWithError(FacebookError::transport(static_cast<int>(error->code), error->description));
    } else {
      self->handleResponse(ended);
    }
    self->loading_ = false;
  };
  loading_ = true;
  net::HTTPClient::shared().send(std::move(call));
}

QByteArray FacebookRequest::generatePostBody() const {
  // The service expects no closing line, and files without a field name.
  const QByteArray endLine = "\r\n--" + kBoundary + "\r\n";
  QByteArray texts;
  QByteArray files;
  for (const auto& [key, value] : params_) {
    if (const auto* text = std::get_if<QString>(&value)) {
      texts += "Content-Disposition: form-data; name=\"" + key.toUtf8() + "\"\r\n\r\n" + text->toUtf8() + endLine;
    } else if (const auto* image = std::get_if<QImage>(&value)) {
      files += filePart(key, "image/png", pngOf(*image)) + endLine;
    } else {
      files += filePart(key, "content/unknown", std::get<QByteArray>(value)) + endLine;
    }
  }
  return "--" + kBoundary + "\r\n" + texts + files;
}

std::variant<Value, FacebookError> FacebookRequest::parseJsonResponse(const QByteArray& body) {
  if (body == "true") {
    return Value(Dictionary{{u"result"_s, "true"}});
  }
  if (body == "false") {
    return FacebookError{.userInfo = Dictionary{{u"error_msg"_s, "This operation can not be completed"}}};
  }
  const Value result = net::jsonValue(body);
  if (!result.contains(u"error"_s) && result.contains(u"error_code"_s)) {
    return FacebookError{.code = result[u"error_code"_s].toInt(), .userInfo = result};
  }
  if (result.contains(u"error"_s) || result.contains(u"error_msg"_s) || result.contains(u"error_reason"_s)) {
    return FacebookError{.userInfo = result};
  }
  return result;
}

void FacebookRequest::handleResponse(const net::HTTPRequest& response) {
  const QByteArray& body = response.responseData();
  if (delegate_) {
    delegate_->requestDidReceiveResponse(*this, response);
  }
  if (delegate_) {
    delegate_->requestDidLoadRawResponse(*this, body);
  }
  const auto parsed = parseJsonResponse(body);
  if (const auto* error = std::get_if<FacebookError>(&parsed)) {
    failWithError(*error);
  } else if (!response.succeeded()) {
    failWithError(FacebookError::transport(response.responseStatusCode(),
                                           platform::localized(u"Facebook is not available right now."_s)));
  } else if (delegate_) {
    const Value& result = std::get<Value>(parsed);
    delegate_->requestDidLoad(*this, result.isNull() ? Value(body) : result);
  }
}

void FacebookRequest::failWithError(const FacebookError& error) {
  if (delegate_) {
    delegate_->requestDidFailWithError(*this, error);
  }
}

}  // namespace velora::facebook
