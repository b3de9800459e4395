/*
 * Turns push preferences and device tokens into session calls that share one test of the reply.
 * Each derived request supplies its path and parameters, and the base reports either success or an
 * unreadable answer.
 */
#include "services/account/push_requests.h"

#include "platform/text.h"

namespace velora::account {

APIAcknowledgedRequest::APIAcknowledgedRequest(QString path, platform::Dictionary parameters)
    : APIRequest(Access::Session, std::move(path), std::move(parameters)) {}

void APIAcknowledgedRequest::didReceive(const platform::Value& reply) {
  // Another word, or none, ends in `onFailure`, so the caller hears of a reply either way.
  if (reply[u"response"_s].toText() == u"success") {
    tell(onSuccess);
  } else {
    didFail(ServiceError::unreadable());
  }
}

APISetNotificationsRequest::APISetNotificationsRequest(platform::Dictionary preferences)
    : APIAcknowledgedRequest(u"/v1.0/me/preferences/notifications"_s, std::move(preferences)) {}

APISetPushDeviceTokenRequest::APISetPushDeviceTokenRequest(const QByteArray& token, const QString& locale)
    : APIAcknowledgedRequest(u"/v1.0/me/devices/add"_s,
                             {{u"token"_s, QString::fromLatin1(token.toHex())}, {u"locale"_s, locale}}) {}

// The token takes the same hex form as when it was added: the bytes 0A FF become "0aff" in both
// calls.
APIDeletePushDeviceTokenRequest::APIDeletePushDeviceTokenRequest(const QByteArray& token)
    : APIAcknowledgedRequest(u"/v1.0/me/devices/remove"_s, {{u"token"_s, QString::fromLatin1(token.toHex())}}) {}

}  // namespace velora::account
