/*
 * Keeps the address of the social site. It starts from the stored address or the global settings,
 * and a successful reply from the service replaces and stores it.
 */
#include "services/tag/social_service_endpoint.h"

#include "model/settings/settings_keys.h"
#include "net/xml/xml_element.h"
#include "platform/text.h"
#include "services/remote/remote_settings.h"

namespace velora::tag {

using platform::UserDefaults;

VLSocialServiceEndpoint::VLSocialServiceEndpoint()
    : urlEndpoint_(UserDefaults::standard().text(model::kSocialServiceEndpoint)) {
  // `hasEndpoint_` stays false with either of these, since neither is an answer from the service.
  if (urlEndpoint_.isEmpty()) {
    urlEndpoint_ = remote::VLSettings::globalSettings().socialSiteURL();
  }
}

void VLSocialServiceEndpoint::getEndpoint(VLSocialServiceEndpointDelegate& delegate) {
  delegate_ = &delegate;
  request_ = makeRequest(u"/services/yellowPageService.xml"_s, {{u"service"_s, u"socialSiteURL"_s}}, Access::Open);
  request_->onFinish = request_->onFail = [this](net::HTTPRequest&) { didEnd(); };
  request_->startAsynchronous();
}

void VLSocialServiceEndpoint::didEnd() {
  // Moved out first, so that the delegate may ask again from its callback.
  const RequestPtr request = std::move(request_);
  const auto reply = request->succeeded() ? net::parseXml(request->responseData()) : std::nullopt;
  const QString address = reply ? reply->textOf(u"serviceURL"_s).trimmed() : QString();
  // A failed exchange, unreadable XML and a blank address all count as errors, and the address
  // known so far stays in use.
  if (address.isEmpty()) {
    if (delegate_) {
      delegate_->socialServiceCallDidError();
    }
    return;
  }
  urlEndpoint_ = address;
  hasEndpoint_ = true;
  UserDefaults::standard().set(model::kSocialServiceEndpoint, address);
  UserDefaults::standard().synchronize();
  if (delegate_) {
    delegate_->socialServiceCallDidFinish();
  }
}

}  // namespace velora::tag
