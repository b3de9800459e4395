/*
 * Builds the addresses of the social services from method names and fixed page paths.
 */
#include "services/social_login/addresses.h"

#include "net/oauth/oauth_encoding.h"
#include "platform/service_address.h"
#include "platform/text.h"

namespace velora::social_login {

QString methodName(QString method) {
  if (method.startsWith(u'/')) {
    method.remove(0, 1);
  }
  return method;
}

QString methodAddress(QString method) {
  method = methodName(std::move(method));
  if (!method.contains(u'.')) {
    method.prepend(u"identity."_s);
  }
  // The part before the first point picks the service, and the full name becomes the path:
  // "/login" turns into "identity.login", sent to "social-identity" as "/identity.login".
  return platform::serviceAddress(u"social-"_s + net::URLEncodedString(method.section(u'.', 0, 0))) + u'/' +
         net::URLEncodedString(method);
}

QString providerPageAddress() {
  return platform::serviceAddress(u"social-identity"_s) + u"/mobile/login"_s;
}

QString redirectAddress() {
  return platform::serviceAddress(u"social-redirect"_s) + u'/';
}

}  // namespace velora::social_login
