#include "ui/web/web_view.h"

#include <QApplication>
#include <QKeyEvent>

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

bool WebView::event(QEvent* event) {
  // The page has the keys, and the engine offers this view those that may be the program's as a request for a shortcut,
  // with no key press to follow. The way back must not be lost in the page, so Escape goes on as a key press to the
  // views around this one, as it would from anything else; Tab leaves the page at its end by itself. It goes on a later
  // turn: Qt hands the key press itself to whatever has the focus after this request, and a way back that took the
  // focus at once would then hear Escape twice.
  QWidget* const around = parentWidget();
  if (event->type() == QEvent::ShortcutOverride && !event->spontaneous() && around &&
      isAncestorOf(QApplication::focusWidget())) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Back) {
      QApplication::postEvent(around, new QKeyEvent(QEvent::KeyPress, key->key(), key->modifiers()));
      return true;
    }
  }
  return View::event(event);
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
