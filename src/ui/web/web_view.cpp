#include "ui/web/web_view.h"

#include <QWebEngineView>

#include "platform/text.h"
#include "ui/web/page_mirror.h"
#include "ui/web/web_page.h"
#include "ui/web/web_profile.h"

namespace velora::ui {

WebView::WebView() {
  setBackgroundColor(Qt::white);
}

WebView::~WebView() {
  // The page reports to this view, so it must not wait for the base class to delete it.
  delete page_;
}

WebPage& WebView::page() {
  if (!page_) {
    page_ = new WebPage(sharedWebProfile(), *this);
    auto* engineView = new QWebEngineView(page_, this);
    engineView_ = engineView;
    engineView->setContextMenuPolicy(Qt::NoContextMenu);
    engineView->setGeometry(rect());
    engineView->lower();
    engineView->show();
    mirror_ = std::make_unique<PageMirror>(*engineView);
    page_->setMirror(mirror_.get());
  }
  return *page_;
}

void WebView::layoutSubviews() {
  if (engineView_) {
    engineView_->setGeometry(rect());
  }
}

void WebView::load(const QUrl& url) {
  if (!url.isEmpty() || page_) {
    page().request(url.isEmpty() ? QUrl(u"about:blank"_s) : url);
  }
}

void WebView::post(const QUrl& url, const QByteArray& body) {
  page().request(url, body);
}

void WebView::loadHtml(const QString& html, const QUrl& baseUrl) {
  page().requestHtml(html, baseUrl);
}

void WebView::stopLoading() {
  if (page_) {
    page_->stop();
  }
}

bool WebView::isLoading() const {
  return page_ && page_->isLoadUnderWay();
}

QUrl WebView::url() const {
  return page_ ? page_->url() : QUrl();
}

void WebView::evaluate(const QString& script, std::function<void(const QString&)> done) {
  page().evaluate(script, std::move(done));
}

QStringList WebView::shownTexts() const {
  return mirror_ ? mirror_->texts() : QStringList();
}

std::optional<QPoint> WebView::locate(const QString& text) {
  return mirror_ ? mirror_->locate(text) : std::nullopt;
}

}  // namespace velora::ui
