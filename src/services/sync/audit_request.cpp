/*
 * Reports a user's social sharing choice to the server, either by itself or along with a message
 * about one activity. Both constructors build their fields through the same helper and differ in
 * the address ending and the type they record. The reply is then judged by status code and content
 * together.
 */
#include "services/sync/audit_request.h"

#include "platform/text.h"

namespace velora::sync {

using platform::Dictionary;

namespace {

// Incomplete by itself: each constructor appends the value of "type".
const QString kPath = u"/maps/v1.0/me/running/social?type="_s;

// Entries passed in fields are kept, and the social ones are added over them. The preference
// travels as the text "1" or "0".
Dictionary auditFields(bool preference, const Dictionary& socialInfo, Dictionary fields = {}) {
  for (const QString& key : {u"social_network"_s, u"social_id"_s, u"social_email"_s}) {
    fields[key] = platform::valueForKey(socialInfo, key).toText();
  }
  fields[u"social_preference"_s] = preference ? "1" : "0";
  return fields;
}

}  // namespace

APIAuditRequest::APIAuditRequest(bool preference, const Dictionary& socialInfo)
    : APIRequest(Access::Session, kPath + u"preferences"_s, auditFields(preference, socialInfo)),
      type_(preference ? Type::PreferenceOn : Type::PreferenceOff) {}

APIAuditRequest::APIAuditRequest(qint64 activityId, const QString& message, bool preference,
                                 const Dictionary& socialInfo)
    : APIRequest(Access::Session, kPath + u"activity"_s,
                 auditFields(preference, socialInfo,
                             {{u"activity_id"_s, QString::number(activityId)}, {u"user_message"_s, message}})),
      type_(Type::Activity) {}

void APIAuditRequest::didReceive(const platform::Value& reply) {
  // A 200 is not enough, since the body can still report a failure. Any status text containing
  // lowercase "error" fails, so "server_error" does too.
  if (httpRequest().responseStatusCode() == 200 && !reply[u"status"_s].toText().contains(u"error")) {
    tell(auditRequestDidComplete);
  } else {
    didFail(account::ServiceError::unreadable());
  }
}

}  // namespace velora::sync
