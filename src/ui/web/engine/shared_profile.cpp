#include "ui/web/engine/shared_profile.h"

#include <QNetworkCookie>
#include <QPointer>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <unistd.h>

#include "platform/device/network_monitor.h"
#include "platform/network/addresses.h"
#include "platform/run_loop.h"
#include "platform/text.h"
#include "ui/web/web_profile.h"

namespace velora::ui {
namespace {

void prepareWebEngine() {
  for (const char* name : kCallbackSchemes) {
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
  }
  // Pages are drawn like every other view, so that they can fade and slide, and need no graphics driver.
  qputenv("QT_QUICK_BACKEND", "software");
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --disable-gpu";
  // The sandbox refuses to start as root.
  if (geteuid() == 0) {
    flags += " --no-sandbox";
  }
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}
// All of this must precede the engine's start, and so runs as the module is loaded.
Q_CONSTRUCTOR_FUNCTION(prepareWebEngine)

/// A scheme counts as known only if it has a handler, though the web view refuses its addresses before they get here.
class CallbackHandler : public QWebEngineUrlSchemeHandler {
public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

  void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestAborted); }
};

class ReachGuard : public QWebEngineUrlRequestInterceptor {
public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  void interceptRequest(QWebEngineUrlRequestInfo& request) override {
    const QUrl url = request.requestUrl();
    if (!url.scheme().startsWith(u"http") && !url.scheme().startsWith(u"ws")) {
      return;
    }
    const auto* network = platform::NetworkMonitor::sharedOrNull();
    const auto* loop = platform::RunLoop::sharedOrNull();
    const bool loopback = platform::isLoopbackHost(url.host());
    if (!loop || (network && !network->isOnline()) || (loop->isVirtual() && !loopback)) {
      request.block(true);
    }
  }
};

class Profile : public QWebEngineProfile {
public:
  Profile() : QWebEngineProfile(QCoreApplication::instance()) {
    setUrlRequestInterceptor(new ReachGuard(this));
    for (const char* name : kCallbackSchemes) {
      installUrlSchemeHandler(name, new CallbackHandler(this));
    }
    // The store cannot be asked what it holds.
    connect(cookieStore(), &QWebEngineCookieStore::cookieAdded, this, [this](const QNetworkCookie& cookie) {
      cookies_.removeIf([&](const QNetworkCookie& known) { return known.hasSameIdentifier(cookie); });
      cookies_.append(cookie);
    });
  }

  void deleteCookies(const QUrl& url) {
    const QString host = url.host();
    cookies_.removeIf([&](const QNetworkCookie& cookie) {
      const QString domain = cookie.domain();
      const bool applies = domain.startsWith(u'.') ? (u'.' + host).endsWith(domain) : host == domain;
      if (applies) {
        QUrl origin = url;
        origin.setPath(cookie.path());
        if (cookie.isSecure()) {
          origin.setScheme(u"https"_s);
        }
        cookieStore()->deleteCookie(cookie, origin);
      }
      return applies;
    });
  }

private:
  QList<QNetworkCookie> cookies_;
};

QPointer<Profile> profile;

}  // namespace

QWebEngineProfile& sharedWebProfile() {
  if (!profile) {
    profile = new Profile;
    // The engine shuts down in a routine like this one, which was added earlier and so runs later.
    qAddPostRoutine([] { delete profile.data(); });
  }
  return *profile;
}

void deleteAllProfileCookies() {
  if (profile) {
    profile->cookieStore()->deleteAllCookies();
  }
}

void deleteProfileCookies(const QUrl& url) {
  if (profile) {
    profile->deleteCookies(url);
  }
}

}  // namespace velora::ui
