/*
 * Builds a screen's view on first use, finds the screens around it and runs its appearance
 * callbacks. Links to the container lead up, to the nearest stack, tab screen or outermost screen;
 * `frontChild` leads down, for orientation and appearance. Modal requests go to the current window
 * in terms of the outermost screen. Appearance takes two steps: a begin call runs the `will`
 * callback, and a later `settleAppearance` the matching `did`.
 */
#include "ui/shell/screen.h"

#include "ui/core/animation.h"
#include "ui/shell/navigation_stack.h"
#include "ui/shell/tab_screen.h"
#include "ui/shell/window.h"

namespace velora::ui {
namespace {

// The search includes the screen it is given. Callers pass the container, so a stack inside
// another finds the outer one and not itself.
template <typename T>
T* nearest(Screen* screen) {
  for (; screen; screen = screen->container()) {
    if (auto* found = dynamic_cast<T*>(screen)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace

class Screen::RootView : public View {
public:
  /// Set once the screen has filled the view.
  Screen* screen = nullptr;

protected:
  void layoutSubviews() override {
    if (screen) {
      screen->viewDidLayout();
    }
  }
};

Screen::Screen(const QString& title) : title_(title) {}

// Either may be gone already, deleted along with a parent widget; the pointer is then null and
// deleting it does nothing.
Screen::~Screen() {
  delete view_.data();
  delete navigationBar_.data();
}

View& Screen::view() {
  if (!view_) {
    const QSize size =
        container_ ? container_->childSize() : displaySize(orientation()) - QSize(0, theme::kStatusBarHeight);
    // Asking the container can load it, and this view with it.
    if (!view_) {
      auto* root = new RootView;
      // Stored before `viewDidLoad`, which calls `view()` to fill it and would otherwise start
      // building a second one.
      view_ = root;
      root->setBackgroundColor(theme::kBackground);
      withoutAnimation([&] {
        root->setSize(size);
        viewDidLoad();
        // Until here a change of size does not reach `viewDidLayout`, which may rely on subviews
        // that `viewDidLoad` has yet to make. The call below makes up for what was held back.
        root->screen = this;
        viewDidLayout();
      });
    }
  }
  return *view_;
}

void Screen::setTitle(const QString& title) {
  title_ = title;
  if (navigationBar_) {
    navigationBar_->setTitle(title);
  }
}

NavigationBar& Screen::navigationBar() {
  if (!navigationBar_) {
    navigationBar_ = new NavigationBar(title_);
  }
  return *navigationBar_;
}

NavigationStack* Screen::navigationStack() const {
  return nearest<NavigationStack>(container_);
}

TabScreen* Screen::tabScreen() const {
  return nearest<TabScreen>(container_);
}

void Screen::present(ScreenPtr screen, bool animated) {
  if (Window* window = Window::current()) {
    window->present(std::move(screen), animated);
  }
}

void Screen::dismiss(bool animated, std::function<void()> done) {
  // A screen inside a modal stack names the whole stack, unless another modal screen covers it;
  // then it names that one. Without a window, `done` is not run.
  const Screen* lowest = presentedScreen() ? presentedScreen() : &outermost();
  if (Window* window = Window::current()) {
    window->dismiss(*lowest, animated, std::move(done));
  }
}

Screen* Screen::presentedScreen() const {
  return Window::current() ? Window::current()->screenAbove(outermost()) : nullptr;
}

Screen* Screen::presentingScreen() const {
  return Window::current() ? Window::current()->screenBelow(outermost()) : nullptr;
}

Orientation Screen::orientation() const {
  return frontChild() ? frontChild()->orientation() : Orientation::Portrait;
}

void Screen::disown(Screen& child) {
  // Another container may have adopted the child meanwhile, and its link must survive.
  if (child.container_ == this) {
    child.container_ = nullptr;
  }
}

const Screen& Screen::outermost() const {
  return container_ ? container_->outermost() : *this;
}

void Screen::beginAppearing(bool animated) {
  if (isShowing()) {
    return;
  }
  appearance_ = Appearance::Appearing;
  animated_ = animated;
  viewWillAppear(animated);
  // The callback may have changed the front child or sent this screen away, so both are looked at
  // only afterwards.
  if (Screen* child = frontChild(); child && isShowing()) {
    child->beginAppearing(animated);
  }
}

void Screen::beginDisappearing(bool animated) {
  if (!isShowing()) {
    return;
  }
  // This also cuts short an appearance that has not settled: the screen then gets
  // `viewWillAppear`, `viewWillDisappear` and `viewDidDisappear`, but no `viewDidAppear`.
  appearance_ = Appearance::Disappearing;
  animated_ = animated;
  viewWillDisappear(animated);
  if (Screen* child = frontChild(); child && !isShowing()) {
    child->beginDisappearing(animated);
  }
}

void Screen::settleAppearance() {
  if (appearance_ == Appearance::Appearing) {
    // The state changes before the callback, so that `isShowing` and a new begin call from inside
    // it see the settled one.
    appearance_ = Appearance::Visible;
    viewDidAppear(animated_);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Hidden;
    viewDidDisappear(animated_);
  } else {
    // A screen already at rest stops the descent, and its children are not asked.
    return;
  }
  if (Screen* child = frontChild()) {
    child->settleAppearance();
  }
}

}  // namespace velora::ui
