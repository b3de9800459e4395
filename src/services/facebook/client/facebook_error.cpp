#include "services/facebook/client/facebook_error.h"

#include "platform/text.h"

namespace velora::facebook {
namespace {

bool says(const FacebookError& error, QStringView words) {
  return error.userInfo[u"error"_s][u"message"_s].toText().contains(words, Qt::CaseInsensitive);
}

}  // namespace

FacebookError FacebookError::transport(int code, const QString& description) {
  return {kTransportErrorDomain, code, platform::Dictionary{{u"error_msg"_s, description}}};
}

QString FacebookError::description() const {
  for (const platform::Value* text :
       {&userInfo[u"error"_s][u"message"_s], &userInfo[u"error_msg"_s], &userInfo[u"error_reason"_s]}) {
    if (text->isText()) {
      return text->toText();
    }
  }
  return userInfo[u"error"_s].toText();
}

bool FacebookError::isAboutChangedPassword() const {
  return says(*this, u"user has changed the password");
}

bool FacebookError::isAboutToken() const {
  return isAboutChangedPassword() || says(*this, u"An active access token must be used") ||
         says(*this, u"Error validating access token") || says(*this, u"(#200) Requires extended permission:");
}

}  // namespace velora::facebook
