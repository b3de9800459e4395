/*
 * Filters addresses on their way out by scheme, and hands incoming ones to `onOpened` in a
 * callback given to the life cycle's move to active.
 */
#include "platform/device/url_gateway.h"

#include "platform/device/desktop.h"
#include "platform/device/life_cycle.h"
#include "platform/log.h"
#include "platform/text.h"

namespace velora::platform {

UrlGateway::UrlGateway(Desktop& desktop)
    : browser([&desktop](const QUrl& url) { return desktop.openUrl(url); }), desktop_(desktop) {}

bool UrlGateway::openUrl(const QUrl& url) const {
  const QString scheme = url.scheme();
  // The browser comes last, so a refused scheme never reaches it. QUrl keeps schemes in lower
  // case, so "HTTPS:" passes too.
  return url.isValid() && (scheme == u"https" || scheme == u"http" || scheme == u"mailto") && browser(url);
}

bool UrlGateway::receive(const QUrl& url, const QString& sourceApplication) const {
  bool taken = false;
  // With no `onOpened` set, the answer stays false.
  LifeCycle::shared().becomeActive([&] { taken = onOpened && onOpened(url, sourceApplication); });
  return taken;
}

void UrlGateway::reopen(const QStringList& links) const {
  LifeCycle::shared().becomeActive([&] {
    for (const QString& link : links) {
      if (const QUrl url(link); !onOpened || !onOpened(url, {})) {
        // The scheme alone: an answer to a sign-in carries its token.
        logInfo(u"a later start handed over a link that nothing here takes, of the scheme %1"_s.arg(url.scheme()));
      }
    }
  });
  // Outside the loop, so that a start without links still raises the window.
  desktop_.raiseApplication();
  logInfo(u"a later start brought the window to the front and handed over %1 link(s)"_s.arg(links.size()));
}

}  // namespace velora::platform
