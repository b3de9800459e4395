/*
 * Sorts the ways a service call can fail into a kind and a localized sentence. For an exchange, a
 * transport error is looked at first, then success, then the status code, and the first case that
 * fits decides.
 */
#include "services/account/service_error.h"

#include <QFileInfo>

#include "net/http/http_request.h"
#include "platform/files.h"
#include "platform/localization.h"
#include "platform/service_address.h"
#include "platform/text.h"

namespace velora::account {

using platform::localized;

ServiceError ServiceError::of(const net::HTTPRequest& exchange) {
  if (const auto& error = exchange.error()) {
    // Tested before the general transport message, so that an address nobody has set yields advice
    // about setting it.
    if (platform::isUnsetServiceAddress(exchange.url())) {
      return {Kind::Unreachable, platform::unsetServiceAdvice()};
    }
    const bool timedOut = error->code == net::HTTPError::Code::TimedOut;
    return {Kind::Unreachable, localized(timedOut ? u"Velora did not answer."_s : u"Velora could not be reached."_s)};
  }
  // A successful exchange gets here when its content was not what the caller wanted, so the reply
  // is blamed and not the connection.
  if (exchange.succeeded()) {
    return unreadable();
  }
  // Integer division picks the hundreds: 404 / 100 is 4 and counts as refused, while 503 / 100 is
  // 5 and falls through to faulty.
  if (exchange.responseStatusCode() / 100 == 4) {
    return {Kind::Refused, localized(u"Velora refused the request."_s)};
  }
  return {Kind::Faulty, localized(u"Velora is having trouble."_s)};
}

ServiceError ServiceError::unreadable() {
  return {Kind::Faulty, localized(u"Velora's answer was unreadable."_s)};
}

ServiceError ServiceError::cannotWrite(const QString& path) {
  // Asked of the folder, since the file was not made.
  if (platform::readOnlyPart(QFileInfo(path).absolutePath()) != platform::ReadOnlyPart::None) {
    return {Kind::Faulty, localized(u"This device's disk is read-only."_s)};
  }
  return {Kind::Faulty, localized(u"This device is out of space."_s)};
}

ServiceError ServiceError::signedOut() {
  return {Kind::SignedOut, localized(u"Please sign in to Velora."_s)};
}

}  // namespace velora::account
