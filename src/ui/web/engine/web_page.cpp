/*
 * Turns the engine's navigation, load and console callbacks into the view's, so that a load under
 * way reports its end once. A request waits for a later turn, then passes through
 * acceptNavigationRequest, which asks the view and marks the load as begun; loadChanged, stop and
 * failLoad close it through endLoad. Both ends rest on loading_, while work_ stands for the
 * pending load. The agent's console messages tell the cause and body of the next navigation, or go
 * to the mirror, which is used without a null check and so must be set before a page loads.
 */
#include "ui/web/engine/web_page.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "platform/localization.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "ui/core/callback.h"
#include "ui/dialogs/alert.h"
#include "ui/theme.h"
#include "ui/web/engine/page_mirror.h"
#include "ui/web/load_failure.h"

namespace velora::ui {
namespace {

using platform::PendingWork;

constexpr QStringView kAgentPrefix = u"velora-agent:";
// An address may carry a token in its query or its fragment, which must not reach the log.
constexpr QUrl::FormattingOptions kLoggedParts = QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment;
// QUrl keeps schemes in lower case, so a plain comparison will do. "data" is needed for
// requestHtml, since setHtml hands its text over as a data: address.
bool isLoadable(const QUrl& url) {
  return QStringList{u"http"_s, u"https"_s, u"about"_s, u"data"_s}.contains(url.scheme());
}

// Injected at creation, the agent is in place before the page's own scripts run, and its separate
// world keeps its variables apart from theirs. If the file cannot be read the script is empty:
// pages still load, but nothing reports links, forms or texts.
QWebEngineScript agentScript() {
  QFile file(platform::resourcePath(u"web/page_agent.js"_s));
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("%s cannot be read", qUtf8Printable(file.fileName()));
  }
  QWebEngineScript script;
  script.setSourceCode(QString::fromUtf8(file.readAll()));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  return script;
}

// Alpha is dropped: a half-transparent (0, 122, 255) still gives "rgb(0, 122, 255)".
QString cssColor(const QColor& color) {
  return u"rgb(%1, %2, %3)"_s.arg(color.red()).arg(color.green()).arg(color.blue());
}

/// A page that draws no ring of its own where the keys have taken the focus gets the theme's, in place of the engine's
/// gold: dark, since pages are mostly light, apart from the control by a light gap. Any rule of the page's own wins.
QWebEngineScript focusRingScript() {
  // :where() has no specificity, which is what lets any rule of the page override this one. The
  // text ends up inside a single-quoted JavaScript string below, so it must hold no single quote,
  // backslash or line break.
  const QString css =
      u":where(:focus-visible) { outline: 2px solid %1; outline-offset: 1px; box-shadow: 0 0 0 1px %2; }"_s.arg(
          cssColor(theme::kFocusRingEdge), cssColor(theme::kFocusRing));
  QWebEngineScript script;
  script.setSourceCode(
      u"(document.head || document.documentElement).append(Object.assign("
      "document.createElement('style'), {textContent: '%1'}));"_s.arg(css));
  script.setInjectionPoint(QWebEngineScript::DocumentReady);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  return script;
}

}  // namespace

WebPage::WebPage(QWebEngineProfile& profile, WebView& view) : QWebEnginePage(&profile), view_(view) {
  scripts().insert(agentScript());
  scripts().insert(focusRingScript());
  settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
  settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
  connect(this, &QWebEnginePage::loadingChanged, this, [this](const auto& info) { loadChanged(info); });
  connect(this, &QWebEnginePage::renderProcessTerminated, this,
          [this] { failLoad(loadFailure(kFailedLoad, u"The page's process ended."_s)); });
  // There is one window, so a link that asks for a new one opens here.
  connect(this, &QWebEnginePage::newWindowRequested, this, [this](const QWebEngineNewWindowRequest& window) {
    if (window.isUserInitiated() && !window.requestedUrl().isEmpty()) {
      request(window.requestedUrl());
    }
  });
}

WebPage::~WebPage() {
  // The base class answers waiting scripts and ends its load as it goes.
  lifetime_.renew();
  // The members are gone by the time the base class is destroyed, so a handler still connected
  // would use a dead later_ or work_.
  disconnect(this, nullptr, this, nullptr);
}

void WebPage::request(const QUrl& url, const std::optional<QByteArray>& body) {
  later_.after(0, [this, url, body] {
    if (!url.isValid() || url.isRelative()) {
      platform::logInfo(u"Refused to load %1: the address is not valid"_s.arg(url.toDisplayString(kLoggedParts)));
      // No load has begun here, so the failure is reported directly: endLoad would swallow it
      // while loading_ is false.
      notify(view_.onFailLoad, loadFailure(kInvalidUrl, u"The address is not valid."_s));
      return;
    }
    QWebEngineHttpRequest request(url, body ? QWebEngineHttpRequest::Post : QWebEngineHttpRequest::Get);
    if (body) {
      request.setHeader("Content-Type", "application/x-www-form-urlencoded");
      request.setPostData(*body);
    }
    // Kept for describe, so that the view is told of the body too. A request without one clears
    // what an earlier form left behind.
    submittedBody_ = body;
    work_.emplace(PendingWork::Kind::Outside);
    load(request);
  });
}

void WebPage::requestHtml(const QString& html, const QUrl& baseUrl) {
  later_.after(0, [this, html, baseUrl] {
    work_.emplace(PendingWork::Kind::Outside);
    setHtml(html, baseUrl);
  });
}

void WebPage::stop() {
  later_.after(0, [this] {
    // Ended first, so that the engine's own report of the stop finds loading_ false and adds no
    // second callback.
    endLoad([this] { notify(view_.onCancelLoad); });
    triggerAction(Stop);
  });
}

void WebPage::evaluate(const QString& script, std::function<void(const QString&)> done) {
  const int id = ++lastEvaluation_;
  evaluations_[id] = {std::move(done), std::make_unique<PendingWork>(PendingWork::Kind::Outside)};
  runJavaScript(script, lifetime_.guard([this, id](const QVariant& result) {
    // Taking the entry out makes the answer single, and its pending work lasts until the callback
    // has been queued.
    if (auto answered = evaluations_.extract(id)) {
      later_.after(0, [done = answered.mapped().done, text = result.toString()] { notify(done, text); });
    }
  }));
}

WebRequest WebPage::describe(const QUrl& url, NavigationType type) {
  using Type = ui::NavigationType;
  // The body and the clicked link serve one navigation: both are taken here whatever its type, so
  // neither can colour a later one.
  const QByteArray body = std::exchange(submittedBody_, std::nullopt).value_or(QByteArray());
  // A script may have read a form without sending it.
  const bool sendsBody = type == NavigationTypeFormSubmitted || type == NavigationTypeTyped;
  WebRequest request{url, Type::Other, sendsBody ? body : QByteArray()};
  // The engine takes a script's navigation for a click, too.
  if (std::exchange(clickedLink_, {}) == url) {
    request.type = Type::LinkClicked;
  } else if (type == NavigationTypeFormSubmitted) {
    request.type = Type::FormSubmitted;
  } else if (type == NavigationTypeBackForward) {
    request.type = Type::BackForward;
  } else if (type == NavigationTypeReload) {
    request.type = Type::Reload;
  }
  return request;
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (!isMainFrame) {
    return isLoadable(url);
  }
  const WebRequest request = describe(url, type);
  // The view is asked before the scheme is checked, so it also hears of addresses that cannot be
  // loaded, such as a sign-in's callback, which is then refused.
  const auto ask = view_.shouldStartLoad;
  if ((ask && !ask(request)) || !isLoadable(url)) {
    // With no load under way, nothing else would release the work that request began. Otherwise a
    // refused redirect ends the load, as does a change of scheme, say from https to a callback
    // scheme; a refused https address leaves an https load running.
    if (!loading_) {
      work_.reset();
    } else if (type == NavigationTypeRedirect || url.scheme() != loadingUrl_.scheme()) {
      endLoad([this] { notify(view_.onCancelLoad); });
    }
    return false;
  }
  loadingUrl_ = url;
  work_.emplace(PendingWork::Kind::Outside);
  // A redirect or a newer address joins the load under way, so the start is not reported again.
  if (!std::exchange(loading_, true)) {
    later_.after(0, [this] { notify(view_.onStartLoad); });
  }
  return true;
}

void WebPage::loadChanged(const QWebEngineLoadingInfo& info) {
  if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
    return;
  }
  const int code = info.errorCode();
  if (code == kAbortedLoad || info.status() == QWebEngineLoadingInfo::LoadStoppedStatus) {
    // Any other address is one that was refused, or that has given way to the present one.
    if (info.url() == loadingUrl_) {
      // Refusals leave loadingUrl_ as it was, which is how their aborts are told apart here.
      endLoad([this] { notify(view_.onCancelLoad); });
    }
  } else if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus || code > 0 || code == kEmptyErrorPage) {
    // A positive code is an HTTP status: a 404 is an answer with a page to show, so it finishes,
    // whereas -105 fails.
    mirror_->pageLoaded();
    endLoad([this] { notify(view_.onFinishLoad); });
  } else {
    mirror_->pageFailed();
    failLoad(loadFailure(code, info.errorString()));
  }
}

void WebPage::failLoad(const WebError& error) {
  // The log is written even if the page's process ends after its load is over; the view then hears
  // nothing, as endLoad finds no load.
  platform::logInfo(u"%1 could not be loaded: %2 (%3)"_s.arg(loadingUrl_.toDisplayString(kLoggedParts),
                                                             error.description, QString::number(error.code)));
  endLoad([this, error] { notify(view_.onFailLoad, error); });
}

void WebPage::endLoad(std::function<void()> report) {
  work_.reset();
  if (std::exchange(loading_, false)) {
    later_.after(0, std::move(report));
  }
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel /*level*/, const QString& message, int /*line*/,
                                       const QString& /*source*/) {
  if (!message.startsWith(kAgentPrefix)) {
    return;
  }
  const QJsonObject report = QJsonDocument::fromJson(message.mid(kAgentPrefix.size()).toUtf8()).object();
  if (report.contains(u"link")) {
    clickedLink_ = QUrl(report[u"link"].toString());
    // A form read before the click must not lend its body to the link's navigation.
    submittedBody_.reset();
  } else if (report.contains(u"body")) {
    submittedBody_ = report[u"body"].toString().toUtf8();
  } else {
    mirror_->take(report);
  }
}

void WebPage::javaScriptAlert(const QUrl& origin, const QString& message) {
  // The page's script runs on without waiting for the alert to be closed.
  later_.after(0, [origin, message] { showAlert({origin.host(), message, platform::localized(u"OK"_s)}); });
}

}  // namespace velora::ui
