/*
 * Keeps the latest report a page gave of its texts and controls, and marks work as pending while
 * the page still owes an answer. Scripts ask for reports, input events raise a count, and a report
 * that arrives replaces the stored one and settles what it answers. While a scroll begun by a
 * look-up is unanswered, mouse presses and releases are held back, then sent on in order.
 */
#include "ui/web/engine/page_mirror.h"

#include <QJsonArray>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "platform/run_loop.h"
#include "platform/text.h"

namespace velora::ui {

PageMirror::PageMirror(QWebEngineView& view) : view_(view) {
  view_.installEventFilter(this);
  for (QWidget* child : view_.findChildren<QWidget*>()) {
    child->installEventFilter(this);
  }
}

PageMirror::~PageMirror() = default;

void PageMirror::pageLoaded() {
  unansweredInputs_ = 0;
  // Only scripts and tests look at the mirror, and they run on the virtual clock.
  if (platform::RunLoop::main().isVirtual()) {
    awaitReport(u"velora.mirror()"_s);
  }
}

void PageMirror::pageFailed() {
  page_ = {};
  unansweredInputs_ = 0;
  awaitsReport_ = false;
  updateWork();
}

void PageMirror::awaitReport(const QString& script) {
  awaitsReport_ = true;
  updateWork();
  view_.page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void PageMirror::take(const QJsonObject& report) {
  page_ = report;
  // The count stops at zero: with 1 input outstanding and a report of 3, it becomes 0, not -2.
  unansweredInputs_ = std::max(0, unansweredInputs_ - report[u"inputs"].toInt());
  if (report[u"asked"].toBool()) {
    awaitsReport_ = false;
    scrolling_ = false;
    // `scrolling_` is already false here, since the replayed events can pass through `eventFilter`
    // again and would otherwise be held once more.
    for (const auto& touch : std::exchange(heldTouches_, {})) {
      QCoreApplication::sendEvent(view_.focusProxy(), touch.get());
    }
  }
  updateWork();
}

void PageMirror::updateWork() {
  if (awaitsReport_ || unansweredInputs_ > 0) {
    work_.emplace(platform::PendingWork::Kind::Outside);
  } else {
    work_.reset();
  }
}

QStringList PageMirror::texts() const {
  return page_[u"texts"].toVariant().toStringList();
}

std::optional<QPoint> PageMirror::locate(const QString& text) {
  for (const QJsonValue& control : page_[u"controls"].toArray()) {
    if (!control[u"names"].toArray().contains(text)) {
      continue;
    }
    const QPoint center(control[u"x"].toInt(), control[u"y"].toInt());
    if (view_.rect().contains(center)) {
      return center;
    }
    // In a view 320 wide and 400 high, a centre at (100, 650) gives (100, 399), and the page is
    // asked to scroll by (0, 251).
    const QPoint reached(std::clamp(center.x(), 0, view_.width() - 1), std::clamp(center.y(), 0, view_.height() - 1));
    scrolling_ = true;
    awaitReport(u"velora.scrollBy(%1, %2)"_s.arg(center.x() - reached.x()).arg(center.y() - reached.y()));
    return reached;
  }
  return std::nullopt;
}

bool PageMirror::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The widget that takes the input is made later, and made anew when the page moves to another site.
  if (watched == &view_) {
    if (type == QEvent::ChildAdded) {
      static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    }
    return false;
  }
  if (scrolling_ && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)) {
    // The original event is only good for this dispatch, so a clone is kept, and returning true
    // stops the original from reaching the widget.
    heldTouches_.emplace_back(event->clone());
    return true;
  }
  if (!page_.isEmpty() && (type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease)) {
    ++unansweredInputs_;
    updateWork();
  }
  return false;
}

}  // namespace velora::ui
