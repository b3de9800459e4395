/*
 * Looks up an e-mail address, changes the signed-in user and fetches the friends list. Each
 * request checks the part of the reply it depends on before passing it to its callback, and
 * otherwise fails as unreadable.
 */
#include "services/account/user_requests.h"

#include <QUrl>

#include "platform/text.h"
#include "services/account/profile.h"

namespace velora::account {

using platform::Value;

APICheckMailRequest::APICheckMailRequest(const QString& mail)
    : APIRequest(Access::Open, u"/v1.0/mail/check"_s, platform::Dictionary{{u"email"_s, mail}}) {}

void APICheckMailRequest::didReceive(const Value& reply) {
  // Without this test a reply that lacks "exists" could pass for an address with no account.
  if (!reply[u"exists"_s].isNumber()) {
    didFail(ServiceError::unreadable());
    return;
  }
  tell(accountWithMailExists, reply[u"exists"_s].toBool(), reply[u"screenName"_s].toText(),
       reply[u"imageUrl"_s].toText());
}

APIUpdateUserRequest::APIUpdateUserRequest(platform::Dictionary changes)
    : APIRequest(Access::Session, u"/v1.0/me"_s, std::move(changes)) {}

void APIUpdateUserRequest::didReceive(const Value& reply) {
  if (reply[u"user"_s].isDictionary()) {
    tell(didCompleteWithUser, reply[u"user"_s]);
  } else {
    didFail(ServiceError::unreadable());
  }
}

// Needs a profile to be set already. The id is percent-encoded so that an "&" in it, sent as
// "%26", cannot end the parameter.
APIGetFriendsRequest::APIGetFriendsRequest()
    : APIRequest(Access::Session, u"/account/user/friend/list?app=%1&format=json"_s.arg(
                                      QString::fromLatin1(QUrl::toPercentEncoding(CCGetProfile().accountAppId)))) {}

void APIGetFriendsRequest::didReceive(const Value& reply) {
  const Value& response = reply[u"serviceResponse"_s];
  // This service reports success inside the body, so the flag is checked before the nested list is
  // read.
  if (response[u"header"_s][u"success"_s].toBool()) {
    tell(gotFriendsInfo, response[u"body"_s][u"PaginatedCollection"_s][u"returnObject"_s].toArray());
  } else {
    didFail(ServiceError::unreadable());
  }
}

}  // namespace velora::account
