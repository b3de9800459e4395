#include "ui/dialogs/dialog.h"

#include "platform/log.h"
#include "ui/core/animation.h"
#include "ui/core/callback.h"
#include "ui/shell/window.h"

namespace velora::ui {
namespace {

constexpr double kOpenSec = 0.25;
constexpr double kCloseSec = 0.18;
constexpr double kPanelRadius = 16;

/// Two panels through one another could not be read. Returns the one that shows.
Dialog* showOnlyNewest(const View& window) {
  Dialog* newest = nullptr;
  const QList<View*> layers = window.subviews();
  for (View* layer : QList(layers.rbegin(), layers.rend())) {
    if (auto* dialog = dynamic_cast<Dialog*>(layer)) {
      dialog->setVisible(!newest);
      newest = newest ? newest : dialog;
    }
  }
  return newest;
}

}  // namespace

Dialog::Dialog(std::function<void(int)> onButton) : onButton_(std::move(onButton)), scrim_(add({})), panel_(add({})) {
  scrim_->setBackgroundColor(theme::kScrim);
  scrim_->setAutoresizing(Flexible::Size);
  scrim_->setTouchTransparent(true);
  panel_->setBackgroundColor(theme::kSurface);
  panel_->setCornerRadius(kPanelRadius);
  panel_->setBorder(theme::kSeparator, 1);
}

void Dialog::choose(int buttonIndex) {
  // Once it has gone, so that whatever the answer opens finds the window free.
  close([onButton = onButton_, buttonIndex] { notify(onButton, buttonIndex); });
}

void Dialog::dismiss(std::function<void()> then) {
  close(std::move(then));
}

void Dialog::open() {
  Window* const window = Window::current();
  VELORA_ASSERT(window, "a dialog is opened without a window");
  opener_ = window->opener();
  hadOpener_ = opener_ != nullptr;
  withoutAnimation([&] {
    scrim_->setAlpha(0);
    window->addOverlay(this);
  });
  showOnlyNewest(*window);
  // The keys must not stay with what lies behind. Escape reaches the dialog from its buttons too.
  focusDefault();
  opened_ = true;
  animate(*this, {kOpenSec, Curve::EaseOut}, [this] {
    scrim_->setAlpha(1);
    placePanel(true);
  });
}

void Dialog::setWayOut(Button* button) {
  if (wayOut_) {
    wayOut_->setAnswersEscape(false);
  }
  wayOut_ = button;
  if (button) {
    button->setAnswersEscape(true);
  }
}

void Dialog::keyPressEvent(QKeyEvent* event) {
  const bool escape = event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back;
  if (!escape || event->isAutoRepeat() || closing_) {
    event->setAccepted(escape);
    return;
  }
  if (wayOut_) {
    wayOut_->activate();
  } else if (escapeDismisses_) {
    dismiss();
  }
}

void Dialog::focusDefault() {
  // A ring shows the keyboard's user what Return presses.
  if (defaultButton_ && defaultButton_->isEnabled()) {
    defaultButton_->setFocus(Qt::TabFocusReason);
  } else {
    setFocus(Qt::OtherFocusReason);
  }
}

void Dialog::giveFocusBack(Window& window) const {
  if (opener_ && opener_->isVisible() && opener_->isEnabled() && window.frontLayer().isAncestorOf(opener_)) {
    window.restoreFocus(*opener_);
    return;
  }
  // Without a control of its own, a screen reader that the dialog let go of would be left with the window's title.
  const QWidget* const focused = window.focusWidget();
  if (hadOpener_ || !focused || focused == &window) {
    window.focusFirstControl();
  }
}

Button* Dialog::addButton(const QString& title, ButtonStyle style) {
  const int index = static_cast<int>(buttons_.size());
  buttons_.append(panel_->add<Button>({}, title, style, [this, index] { choose(index); }));
  return buttons_.last();
}

void Dialog::close(std::function<void()> done) {
  if (std::exchange(closing_, true)) {
    return;
  }
  const auto leave = [this] {
    scrim_->setAlpha(0);
    placePanel(false);
  };
  animate(*this, {kCloseSec, Curve::EaseIn}, leave, [this, done = std::move(done)] {
    auto* window = dynamic_cast<Window*>(superview());
    discard();
    if (Dialog* older = window ? showOnlyNewest(*window) : nullptr) {
      older->focusDefault();
    } else if (window) {
      giveFocusBack(*window);
    }
    notify(done);
  });
}

}  // namespace velora::ui
