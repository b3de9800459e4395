/*
 * Builds and starts the request behind the banner's refresh and passes its end to a weakly held
 * delegate. The request stays in place after it ends, so that the delegate can read the reply,
 * until `cancel` or the next `sendRequest` drops it.
 */
#include "services/tag/trash_talk_request.h"

#include "model/settings/settings_keys.h"
#include "platform/date_format.h"
#include "platform/text.h"

namespace velora::tag {

void TrashTalkRequest::sendRequest() {
  const auto user = model::Person::currentUser();
  if (!user) {
    return;
  }
  const auto since = platform::UserDefaults::standard().date(model::kUDfinishedGamesSinceDate);
  // The service's own form: nothing between day and hour, and twelve hours without a mark of the half-day.
  const platform::DateFormat format(u"yyyy-MM-ddhh:mm:ss"_s, platform::TimeZone::Utc, QLocale::c());
  // In this form 15:04:05 UTC on 2 March 2013 is sent as "2013-03-0203:04:05".
  request_ = makeRequest(
      u"/velora/v2/services/tag/get_active_challenges.jsp"_s,
      {{u"id"_s, QString::number(user->userID())}, {u"date"_s, format.format(since.value_or(platform::Date()))}},
      Access::Pin);
  request_->setTimeOutSeconds(kLongTimeOutSec);
  request_->onFinish = [this](net::HTTPRequest&) {
    if (delegate_) {
      delegate_->trashTalkRequestDidFinish(*this);
    }
  };
  request_->onFail = [this](net::HTTPRequest&) {
    if (delegate_) {
      delegate_->trashTalkRequestDidFail(*this);
    }
  };
  request_->startAsynchronous();
}

}  // namespace velora::tag
