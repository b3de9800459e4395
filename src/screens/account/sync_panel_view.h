#pragma once

#include <functional>

#include "platform/timer.h"
#include "ui/core/view.h"

namespace velora::ui {
class Button;
class ImageView;
class Label;
}  // namespace velora::ui

namespace velora::screens {

class VLLoaderActivityView;

/// A strip along the bottom of a screen that tells how the upload stands. It starts out hidden, each state shows it,
/// and a success hides it again after a moment. With no service set, each state that would offer an upload or a
/// sign-in says instead how to set one, with no button: neither could succeed.
class SyncPanelView : public ui::View {
public:
  static constexpr int kHeight = 46;

  enum class State { Hidden, Syncing, Success, TryAgain, RunsUnsynced, UnableToConnect, LoggedOut, NoService };

  SyncPanelView();
  /// Makes one that keeps to the bottom edge of the view, which owns it.
  static SyncPanelView* addToBottomOf(ui::View& view);

  /// The button of every state that has one. Unset, it is the synchronizer's `syncRuns`, which asks for a sign-in
  /// where one is needed.
  std::function<void()> retrySyncPressed;
  std::function<void()> onStateChange;

  State state() const { return state_; }
  void showSyncing();
  void showSuccess();
  /// With the number of runs left, and the reason that the synchronizer gives.
  void showTryAgain();
  void showRunsUnsynced();
  void showUnableToConnect();
  void showLoggedOut();
  void hidePanel();

private:
  struct Content {
    QString title;
    QString detail = {};
    /// Without one the loader turns.
    QString icon = {};
    QString button = {};
  };

  void present(State state, const Content& content);
  bool sayIfNoService();

  State state_ = State::Hidden;
  VLLoaderActivityView* loader_;
  ui::ImageView* icon_;
  ui::Label* title_;
  ui::Label* detail_;
  ui::Button* button_;
  platform::Timer hideTimer_;
};

}  // namespace velora::screens
