/*
 * Looks up a member by screen name and tells the delegate one of three things: an id, that there
 * is none, or an error. A reply without a status is an error, while a status other than "success"
 * means that nobody was found.
 */
#include "services/tag/find_by_username_request.h"

#include "net/xml/xml_element.h"
#include "platform/text.h"

namespace velora::tag {

void FindByUsernameRequest::sendRequest(const QString& screenName) {
  screenName_ = screenName;
  request_.reset();
  // Otherwise a refusal still waiting from an earlier call would be reported against the new name.
  refusal_.stop();
  if (!model::Person::currentUser()) {
    // The timer lets `sendRequest` return before the delegate hears of the error.
    refusal_.startOnce(0, [this] { requestError(); });
    return;
  }
  request_ = makeRequest(u"/velora/v2/services/app/get_public_user_data_by_screenname.jsp"_s,
                         {{u"screenName"_s, screenName}}, Access::Open);
  request_->setTimeOutSeconds(kLongTimeOutSec);
  request_->onFinish = [this](net::HTTPRequest&) { parseXMLIntoId(); };
  request_->onFail = [this](net::HTTPRequest&) { requestError(); };
  request_->startAsynchronous();
}

void FindByUsernameRequest::parseXMLIntoId() {
  const auto reply = request_->succeeded() ? net::parseXml(request_->responseData()) : std::nullopt;
  if (!reply || !reply->find(u"status"_s)) {
    requestError();
    return;
  }
  const net::XmlElement* user = reply->find(u"user"_s);
  const bool isFound = user && reply->textOf(u"status"_s).trimmed() == u"success";
  if (delegate_) {
    delegate_->retrievedUserID(isFound ? user->attribute(u"externalProfileID"_s) : std::nullopt);
  }
}

void FindByUsernameRequest::requestError() {
  if (delegate_) {
    delegate_->findByUsernameRequestError();
  }
}

}  // namespace velora::tag
