#include "ui/shell/stage.h"

#include "ui/core/callback.h"
#include "ui/core/release_later.h"
#include "ui/core/small_pixels.h"
#include "ui/shell/window.h"

namespace velora::ui {

Stage::~Stage() {
  // The view is its screen's, which may be kept for another showing.
  if (shownView_ && shownView_->parentWidget() == this) {
    shownView_->detach();
  }
}

void Stage::showScreen(const ScreenPtr& next, Transition transition, std::function<void()> done) {
  const bool animated = transition != Transition::None && next != current_ && isLive() && isVisible();
  if (done) {
    waiting_.push_back(std::move(done));
  }
  scheduleFinish(animated ? grabShown(canvas()) : QPixmap(), animated ? transition : Transition::None);

  // `next` may be `current_` itself, which the exchange below empties before it reads the new value.
  const ScreenPtr arriving = next;  // NOLINT(performance-unnecessary-copy-initialization)
  if (ScreenPtr previous = std::exchange(current_, arriving)) {
    if (previous != arriving) {
      rememberFocus(*previous);
    }
    leaving_.push_back(std::move(previous));
  }
  withoutAnimation([&] { swapViews(); });
  for (const ScreenPtr& screen : std::vector(leaving_)) {
    if (screen != current_) {
      screen->beginDisappearing(animated);
    }
  }
  if (current_ == arriving && isLive()) {
    arriving->beginAppearing(animated);
  }
}

void Stage::swapViews() {
  const ScreenPtr arriving = current_;
  notify(onArrange, *arriving);
  View& view = arriving->view();
  if (current_ != arriving || (shownView_ == &view && view.parentWidget() == this)) {
    return;
  }
  if (shownView_ && shownView_->parentWidget() == this) {
    shownView_->detach();
  }
  shownView_ = &view;
  view.setFrame(bounds());
  insertSubview(&view, 0);
}

void Stage::rememberFocus(Screen& leaving) const {
  auto* const window = dynamic_cast<Window*>(this->window());
  QWidget* const focused = window ? window->opener() : nullptr;
  // Only keys give a control the focus; the screens of someone who touches them are left alone, and one that the
  // screen took quietly as it opened it takes so again.
  if (!focused || window->isQuietFocus(*focused) || !leaving.isViewLoaded() || !leaving.view().isAncestorOf(focused)) {
    return;
  }
  for (QWidget* ancestor = focused->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
    if (auto* view = dynamic_cast<View*>(ancestor)) {
      if (auto found = view->focusReturn(*focused)) {
        leaving.focusReturn_ = std::move(found);
        return;
      }
    }
  }
  leaving.focusReturn_ = [control = QPointer(focused)] { return control.data(); };
}

void Stage::placeFocus(Screen& arrived) {
  const auto findControl = std::exchange(arrived.focusReturn_, {});
  Window* const window = Window::current();
  // A screen that opens behind a dialog leaves the focus to the dialog, which gives it back as it goes.
  if (!window || !arrived.isViewLoaded() || !window->frontLayer().isAncestorOf(&arrived.view())) {
    return;
  }
  Screen* content = &arrived;
  while (Screen* child = content->frontChild()) {
    content = child;
  }
  // A reader would hear a control that the screen about to cover it hides at once.
  if (!content->takesFocusAsItArrives()) {
    return;
  }
  // The arrived screen may have given the focus to one of its own controls already.
  const QWidget* const focused = window->focusWidget();
  const bool held = focused && focused != window && focused->isVisible();
  if (held && arrived.view().isAncestorOf(focused)) {
    return;
  }
  QWidget* const control = findControl ? findControl() : nullptr;
  if (control && control->isVisible() && control->isEnabled() && arrived.view().isAncestorOf(control)) {
    window->restoreFocus(*control);
    return;
  }
  // A control that stays, as the tab that chose this screen does, keeps the focus.
  if (held && !findControl) {
    return;
  }
  // Else a screen reader would hear only the window's title, and the first Tab would lead out by the bar.
  window->focusFirstControl(content->isViewLoaded() ? &content->view() : &arrived.view());
}

void Stage::layoutSubviews() {
  if (shownView_ && shownView_->parentWidget() == this) {
    shownView_->setFrame(bounds());
  }
}

void Stage::scheduleFinish(QPixmap before, Transition transition) {
  delete transitionView_.data();
  nextTurn_.stop();
  if (transition == Transition::None) {
    nextTurn_.startOnce(0, [this] { finish(); });
    return;
  }
  withoutAnimation([&] {
    transitionView_ =
        canvas().add<TransitionView>(canvas().bounds(), std::move(before), transition, [this] { finish(); });
  });
}

void Stage::finish() {
  delete transitionView_.data();
  const ScreenPtr arrived = current_;
  const auto waiting = std::exchange(waiting_, {});
  for (const ScreenPtr& screen : std::exchange(leaving_, {})) {
    releaseLater(screen);
    if (!screen->isShowing()) {
      screen->settleAppearance();
    }
  }
  // A host that is itself still coming or going passes that on when it has arrived.
  if (arrived == current_ && (!host_ || host_->appearance_ == Screen::Appearance::Visible)) {
    arrived->settleAppearance();
  }
  // Once the screen has filled itself in as it appeared, so that the control is one that stays.
  if (arrived == current_) {
    placeFocus(*arrived);
  }
  for (const auto& done : waiting) {
    done();
  }
}

}  // namespace velora::ui
