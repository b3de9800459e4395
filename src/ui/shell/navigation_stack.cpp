/*
 * Keeps a list of shared screens and shows the last one in a stage, with that screen's own bar in
 * a slot above it. Pushing and popping only build a new list; `setScreens` compares it with the
 * old one, adopts its screens, has the stage show the top one and lets go of those that dropped
 * out. Until the view is loaded only the list changes, and loading then shows whatever is on top.
 */
#include "ui/shell/navigation_stack.h"

#include "ui/core/release_later.h"
#include "ui/shell/stage.h"

namespace velora::ui {

// The root must not be null, as it is adopted at once.
NavigationStack::NavigationStack(ScreenPtr root) : screens_{std::move(root)} {
  adopt(rootScreen());
}

// Has to happen here, before the base class's destructor deletes the view that holds the slot.
NavigationStack::~NavigationStack() {
  releaseBar();
}

void NavigationStack::push(ScreenPtr screen, bool animated) {
  if (screen && !contains(*screen)) {
    std::vector<ScreenPtr> screens = screens_;
    screens.push_back(std::move(screen));
    setScreens(std::move(screens), animated);
  }
}

void NavigationStack::pop(bool animated) {
  // With only the root left this makes an empty list, which `setScreens` ignores, so the root
  // stays.
  setScreens({screens_.begin(), screens_.end() - 1}, animated);
}

void NavigationStack::popTo(const Screen& screen, bool animated) {
  if (const auto found = std::ranges::find(screens_, &screen, &ScreenPtr::get); found != screens_.end()) {
    setScreens({screens_.begin(), found + 1}, animated);
  }
}

void NavigationStack::popToRoot(bool animated) {
  popTo(rootScreen(), animated);
}

void NavigationStack::setScreens(std::vector<ScreenPtr> screens, bool animated) {
  if (screens.empty() || screens == screens_) {
    return;
  }
  // Asked of the old list, so it must come before the exchange. From A, B, C to A, B the top was
  // there already, which is a pop; from A, B to A, D it is a push.
  const Transition direction = contains(*screens.back()) ? Transition::Pop : Transition::Push;
  // Holds the removed screens while the stage changes over.
  const std::vector<ScreenPtr> former = std::exchange(screens_, std::move(screens));
  for (const ScreenPtr& screen : screens_) {
    adopt(*screen);
  }
  if (stage_) {
    stage_->showScreen(screens_.back(), animated ? direction : Transition::None);
  }
  // Only now, so that a screen still finds its stack in viewWillDisappear.
  for (const ScreenPtr& screen : former) {
    if (!contains(*screen)) {
      disown(*screen);
      releaseLater(screen);
    }
  }
}

void NavigationStack::setNavigationBarHidden(bool hidden, bool animated) {
  // The flag is stored even before the view is loaded, and the first layout then follows it.
  if (std::exchange(barHidden_, hidden) == hidden || !stage_) {
    return;
  }
  // During a push or a pop the bar already comes or goes with its screen.
  if (animated && stage_->isAtRest() && view().isVisible()) {
    // The slot has to be visible while it slides, in either direction. The end reads the flag
    // afresh, so a change made halfway still ends in the latest state.
    barSlot_->show();
    animate(
        *this, theme::kTransitionSec, [this] { placeBarAndStage(); }, [this] { barSlot_->setHidden(barHidden_); });
  } else {
    viewDidLayout();
  }
}

void NavigationStack::setBarColor(const QColor& color) {
  barColor_ = color;
  topScreen().navigationBar().setBackgroundColor(color);
}

void NavigationStack::viewDidLoad() {
  barSlot_ = view().add({});
  stage_ = view().add<Stage>({}, this);
  stage_->onArrange = [this](Screen& next) { showBar(next); };
  // Gives the stage its size before the first screen is shown in it.
  viewDidLayout();
  stage_->showScreen(screens_.back(), Transition::None);
}

void NavigationStack::viewDidLayout() {
  barSlot_->setHidden(barHidden_);
  placeBarAndStage();
}

void NavigationStack::setBottomInset(int inset) {
  bottomInset_ = inset;
  if (stage_) {
    placeBarAndStage();
  }
}

void NavigationStack::placeBarAndStage() {
  const QSizeF size = view().size();
  const double top = barHidden_ ? 0 : theme::kNavigationBarHeight;
  // A hidden bar keeps its height and lies just above the top edge, so that an animation slides it
  // instead of squashing it.
  barSlot_->setFrame(0, top - theme::kNavigationBarHeight, size.width(), theme::kNavigationBarHeight);
  stage_->setFrame(0, top, size.width(), size.height() - top - bottomInset_);
}

QSize NavigationStack::childSize() {
  // Must match the stage's frame in `placeBarAndStage`, so that a screen is loaded at the size it
  // will be shown at.
  return view().size() - QSize(0, (barHidden_ ? 0 : theme::kNavigationBarHeight) + bottomInset_);
}

bool NavigationStack::contains(const Screen& screen) const {
  return std::ranges::find(screens_, &screen, &ScreenPtr::get) != screens_.end();
}

void NavigationStack::showBar(Screen& screen) {
  releaseBar();
  NavigationBar& bar = screen.navigationBar();
  bar.setBackgroundColor(barColor_);
  bar.setFrame(barSlot_->bounds());
  // The back button is named after the screen below the top: with A, B that is index 0, A. A root
  // has its back button cleared, since its bar may have had one when it stood higher.
  if (screens_.size() > 1) {
    bar.setBack(screens_[screens_.size() - 2]->backTitle(), [this] { pop(); });
  } else {
    bar.setBack({}, {});
  }
  barSlot_->addSubview(&bar);
}

/// A bar is its screen's, and must not be deleted with this view.
void NavigationStack::releaseBar() {
  if (barSlot_) {
    for (View* bar : barSlot_->subviews()) {
      bar->detach();
    }
  }
}

}  // namespace velora::ui
