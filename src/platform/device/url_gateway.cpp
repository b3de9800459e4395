#include "platform/device/url_gateway.h"

#include "platform/device/desktop.h"
#include "platform/device/life_cycle.h"

namespace velora::platform {

UrlGateway::UrlGateway(Desktop& desktop) : browser([&desktop](const QUrl& url) { return desktop.openUrl(url); }) {}

bool UrlGateway::openUrl(const QUrl& url) const {
  const QString scheme = url.scheme();
  return url.isValid() && (scheme == u"https" || scheme == u"http" || scheme == u"mailto") && browser(url);
}

bool UrlGateway::receive(const QUrl& url, const QString& sourceApplication) const {
  bool taken = false;
  LifeCycle::shared().becomeActive([&] { taken = onOpened && onOpened(url, sourceApplication); });
  return taken;
}

}  // namespace velora::platform
