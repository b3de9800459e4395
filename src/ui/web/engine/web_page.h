#pragma once

#include <map>
#include <optional>

#include <QWebEnginePage>

#include "platform/pending_work.h"
#include "platform/timer.h"
#include "platform/tracked.h"
#include "ui/web/web_view.h"

namespace velora::ui {

class PageMirror;

/// The page behind a `WebView`. It turns the engine's account of a load into the view's callbacks, with the help of
/// resources/web/page_agent.js, which reports from inside the page what the engine does not tell.
class WebPage : public QWebEnginePage {
public:
  WebPage(QWebEngineProfile& profile, WebView& view);
  ~WebPage() override;

  void setMirror(PageMirror* mirror) { mirror_ = mirror; }

  /// With a body the request is a post.
  void request(const QUrl& url, const std::optional<QByteArray>& body = std::nullopt);
  void requestHtml(const QString& html, const QUrl& baseUrl);
  void stop();
  bool isLoadUnderWay() const { return loading_; }
  void evaluate(const QString& script, std::function<void(const QString&)> done);

protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override;
  void javaScriptAlert(const QUrl& origin, const QString& message) override;
  /// These two would have to block until answered, so they are declined.
  bool javaScriptConfirm(const QUrl& /*origin*/, const QString& /*message*/) override { return false; }
  bool javaScriptPrompt(const QUrl& /*origin*/, const QString& /*message*/, const QString& /*suggestion*/,
                        QString* /*answer*/) override {
    return false;
  }

private:
  struct Evaluation {
    std::function<void(const QString&)> done;
    std::unique_ptr<platform::PendingWork> work;
  };

  WebRequest describe(const QUrl& url, NavigationType type);
  void loadChanged(const QWebEngineLoadingInfo& info);
  void endLoad(std::function<void()> report);
  /// Logs the cause, for whoever looks into it later.
  void failLoad(const WebError& error);

  WebView& view_;
  PageMirror* mirror_ = nullptr;
  /// What the agent saw last, for the navigation that follows from it.
  QUrl clickedLink_;
  std::optional<QByteArray> submittedBody_;
  QUrl loadingUrl_;
  bool loading_ = false;
  std::optional<platform::PendingWork> work_;
  std::map<int, Evaluation> evaluations_;
  int lastEvaluation_ = 0;
  /// The engine must not be re-entered from its own callbacks, so ours run on a later turn.
  platform::DelayedCalls later_;
  platform::Lifetime lifetime_;
};

}  // namespace velora::ui
