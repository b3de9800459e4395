/*
 * Looks an address up afresh on each call and takes the first source that is not empty. The last
 * resort's host ending is what the check below it recognises, so the two must change together.
 */
#include "platform/service_address.h"

#include <QUrl>

#include "platform/core_services.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::platform {

QString serviceAddress(const QString& name, const QString& fallback) {
  if (const QString& everyService = CoreServices::shared().options().service; !everyService.isEmpty()) {
    return everyService + u'/' + name;
  }
  QString address = UserDefaults::standard().text(u"serviceAddress."_s + name);
  // A setting made only of slashes ends up empty here and so counts as not set.
  while (address.endsWith(u'/')) {
    address.chop(1);
  }
  if (!address.isEmpty()) {
    return address;
  }
  return fallback.isEmpty() ? u"https://%1.velora.invalid"_s.arg(name) : fallback;
}

bool isUnsetServiceAddress(const QString& address) {
  return QUrl(address).host().endsWith(u".invalid");
}

QString unsetServiceAdvice() {
  return localized(u"No service is set up for Velora. Start it with ./run, or give it one with --service URL."_s);
}

}  // namespace velora::platform
