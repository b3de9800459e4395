#include "ui/web/web_view.h"

#include "platform/text.h"
#include "ui/web/web_engine.h"

namespace velora::ui {

WebView::WebView() {
  setBackgroundColor(Qt::white);
}

WebView::~WebView() {
  // The page reports to this view, so it must not outlive the view's callbacks.
  page_.reset();
}

EnginePage& WebView::page() {
  if (!page_) {
    page_ = webEngine().makePage(*this);
    page_->setGeometry(rect());
  }
  return *page_;
}

void WebView::layoutSubviews() {
  if (page_) {
    page_->setGeometry(rect());
  }
}

void WebView::load(const QUrl& url) {
  if (!url.isEmpty() || page_) {
    page().request(url.isEmpty() ? QUrl(u"about:blank"_s) : url, std::nullopt);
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
  return page_ ? page_->texts() : QStringList();
}

std::optional<QPoint> WebView::locate(const QString& text) {
  return page_ ? page_->locate(text) : std::nullopt;
}

}  // namespace velora::ui
