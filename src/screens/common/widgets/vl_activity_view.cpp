/*
 * Lays a box with a caption and a turning ring over the parent view, and ties its effects outside
 * itself to having a parent. The ParentChange event drives setActive, which starts the ring,
 * installs the key filter and reports activity to the status bar; losing the parent or being
 * destroyed undoes these. The geometry is separate: the view takes its parent's area when shown,
 * and layoutSubviews centres the box.
 */
#include "screens/common/widgets/vl_activity_view.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/vl_loader_activity_view.h"
#include "ui/controls/label.h"
#include "ui/shell/status_bar.h"
#include "ui/shell/window.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;

constexpr QRectF kBox{0, 0, 200, 85};
constexpr QColor kBoxColor{0, 0, 0, 204};
constexpr QColor kDimming{0, 0, 0, 102};

/// These lead away from a control without working it.
bool leavesControl(const QKeyEvent& event) {
  return QList<int>{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Back}.contains(event.key());
}

}  // namespace

VLActivityView::VLActivityView(bool disable, bool darken)
    : loadingView_(add(kBox)),
      loadingLabel_(loadingView_->add<ui::Label>({8, 10, kBox.width() - 16, 20}, platform::localized(u"Loading…"_s),
                                                 theme::boldFont(15))),
      loaderActivityView_(new VLLoaderActivityView) {
  setBackgroundColor(darken ? kDimming : theme::kClear);
  setTouchTransparent(!disable);
  setAutoresizing(ui::Flexible::Size);
  loadingView_->setBackgroundColor(kBoxColor);
  loadingView_->setCornerRadius(theme::kCornerRadius);
  loadingView_->setBorder(theme::kSeparator, 1);
  loadingLabel_->setAlignment(Qt::AlignCenter);
  loadingLabel_->setShrinksToFit(theme::kCaptionFontSize);
  loadingView_->addSubview(loaderActivityView_);
  // The centre falls at a height of 54.5, so the ring, 35 high, runs from 37 to 72 and stays clear
  // of the caption, which ends at 30.
  loaderActivityView_->setCenter(kBox.center() + QPointF(0, 12));
}

VLActivityView::~VLActivityView() {
  setActive(false);
}

const QString& VLActivityView::text() const {
  return loadingLabel_->text();
}

void VLActivityView::setText(const QString& text) {
  loadingLabel_->setText(text);
}

void VLActivityView::setAnimating(bool animating) {
  loaderActivityView_->setAnimating(animating);
}

void VLActivityView::setActive(bool active) {
  // A call that changes nothing ends here, so destruction after a removal does not undo everything
  // a second time.
  if (std::exchange(active_, active) == active) {
    return;
  }
  setAnimating(active);
  // Key events go to the focused widget and not to this one, so the filter has to sit on the whole
  // application.
  if (active && !testAttribute(Qt::WA_TransparentForMouseEvents)) {
    qApp->installEventFilter(this);
  } else if (qApp) {
    // The destructor leads here too, and qApp is null once the application object has gone.
    qApp->removeEventFilter(this);
  }
  if (const ui::Window* window = ui::Window::current()) {
    window->statusBar().setShowsNetworkActivity(active, this);
  }
}

bool VLActivityView::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) {
    setActive(parentWidget() != nullptr);
  } else if (event->type() == QEvent::Show && parentWidget()) {
    setFrame(parentWidget()->rect());
  }
  return View::event(event);
}

// Covering stops a finger, but the keyboard would still reach a control that has the focus.
bool VLActivityView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() && isVisible() && parentWidget()) {
    const auto* target = static_cast<const QWidget*>(watched);
    // isAncestorOf is false for the parent itself, so keys sent to it pass, as do those for
    // widgets outside it.
    return parentWidget()->isAncestorOf(target) && !leavesControl(*static_cast<const QKeyEvent*>(event));
  }
  return false;
}

void VLActivityView::layoutSubviews() {
  loadingView_->setCenter(bounds().center());
}

void VLActivityView::mousePressEvent(QMouseEvent* event) {
  // An ignored press would travel on to the parent widget.
  event->accept();
}

}  // namespace velora::screens
