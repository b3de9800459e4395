#pragma once

#include "platform/tracked.h"
#include "services/facebook/client/addresses.h"
#include "services/facebook/client/facebook_error.h"

namespace velora::net {
class HTTPRequest;
}

namespace velora::facebook {

class FacebookRequest;

/// In the order in which a call produces them. A call ends in exactly one of the last two.
class FacebookRequestDelegate : public virtual platform::Tracked {
public:
  virtual void requestLoading(FacebookRequest& /*request*/) {}
  virtual void requestDidReceiveResponse(FacebookRequest& /*request*/, const net::HTTPRequest& /*response*/) {}
  virtual void requestDidLoadRawResponse(FacebookRequest& /*request*/, const QByteArray& /*body*/) {}
  /// The result is the body's bytes when they are not JSON.
  virtual void requestDidLoad(FacebookRequest& /*request*/, const platform::Value& /*result*/) {}
  virtual void requestDidFailWithError(FacebookRequest& /*request*/, const FacebookError& /*error*/) {}
};

/// One call of the Graph or REST API. Make it with `std::make_shared`: while it runs, it keeps itself alive.
class FacebookRequest : public std::enable_shared_from_this<FacebookRequest> {
public:
  FacebookRequest(QString url, Parameters params, QByteArray httpMethod, FacebookRequestDelegate* delegate);

  /// Without the parameters, and so without the token.
  const QString& url() const { return url_; }
  const Parameters& params() const { return params_; }
  const QByteArray& httpMethod() const { return httpMethod_; }

  void connect();
  bool loading() const { return loading_; }

  QByteArray generatePostBody() const;
  /// The result is null when the body is not JSON.
  static std::variant<platform::Value, FacebookError> parseJsonResponse(const QByteArray& body);

private:
  void handleResponse(const net::HTTPRequest& response);
  void failWithError(const FacebookError& error);

  QString url_;
  Parameters params_;
  QByteArray httpMethod_;
  platform::WeakRef<FacebookRequestDelegate> delegate_;
  bool loading_ = false;
};

}  // namespace velora::facebook
