#pragma once

#include <vector>

#include "platform/timer.h"
#include "ui/shell/screen.h"
#include "ui/shell/transition_view.h"

namespace velora::ui {

/// Shows one screen at a time, and tells screens when they come and go. The window, navigation stacks and tabs each
/// have one. Any of the screens' callbacks may ask for the next change.
class Stage : public View {
public:
  /// `host` is the container that this stage belongs to; the window's has none.
  explicit Stage(Screen* host = nullptr) : host_(host) {}
  ~Stage() override;

  /// Fits whatever surrounds the stage to the screen that is about to show.
  std::function<void(Screen& next)> onArrange;

  /// No change of screen is under way.
  bool isAtRest() const { return !transitionView_ && !nextTurn_.isActive(); }
  /// The transition plays over the host's whole view, bars included. `done` runs on a later turn.
  void showScreen(const ScreenPtr& next, Transition transition, std::function<void()> done = {});

protected:
  void layoutSubviews() override;

private:
  bool isLive() const { return !host_ || host_->isShowing(); }
  View& canvas() { return host_ ? host_->view() : *this; }
  void swapViews();
  void scheduleFinish(QPixmap before, Transition transition);
  void finish();
  void rememberFocus(Screen& leaving) const;
  /// Gives the focus back to the control that the screen was left from or, on a screen that opens, and when that has
  /// gone, to its first control.
  static void placeFocus(Screen& arrived);

  Screen* host_;
  ScreenPtr current_;
  /// Those that have left and not yet heard that they are gone.
  std::vector<ScreenPtr> leaving_;
  std::vector<std::function<void()>> waiting_;
  QPointer<View> shownView_;
  QPointer<TransitionView> transitionView_;
  platform::Timer nextTurn_;
};

}  // namespace velora::ui
