#include "services/remote/facebook_avatar.h"

#include "model/settings/settings.h"
#include "net/http/http_client.h"
#include "net/http/http_request.h"

namespace velora::remote {

void setFacebookProfileAvatarWithURL(const QString& url) {
  auto request = std::make_unique<net::HTTPRequest>(url);
  request->onFinish = request->onFail = [askedFor = model::facebookId()](net::HTTPRequest& ended) {
    // Someone who has signed out in the meantime must leave no picture behind.
    if (!askedFor.isEmpty() && askedFor != model::facebookId()) {
      return;
    }
    platform::UserDefaults::standard().set(model::kFBProfileAvatar,
                                           ended.succeeded() ? ended.responseData() : platform::Value());
  };
  net::HTTPClient::shared().send(std::move(request));
}

}  // namespace velora::remote
