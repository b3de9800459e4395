#pragma once

#include <functional>
#include <vector>

#include "platform/timer.h"
#include "ui/shell/screen.h"

namespace velora::ui {

class Stage;
class StatusBar;

/// The phone's display: a status bar, the root screen, the modal screens over that, and overlays over everything.
/// Tab and Shift+Tab walk the controls of whatever is in front, and Escape takes the way back. A window that the window
/// manager makes larger than the phone shows it centred on black.
class Window : public View {
public:
  /// The object name of the notification that `announce` shows.
  static constexpr QStringView kAnnouncerName = u"announcement";

  Window();
  ~Window() override;

  /// The application's window; null when there is none.
  static Window* current();

  /// Destroys all screens and overlays at once, without telling them: for shutting down, never from their callbacks.
  void clear();
  /// Replaces everything but the overlays.
  void setRootScreen(ScreenPtr screen);
  Screen* rootScreen() const;
  /// The last modal screen, or else the root.
  Screen* frontScreen() const;
  /// A screen that is presented already stays where it is.
  void present(ScreenPtr screen, bool animated = true);
  /// Removes a modal screen and those over it. For any other screen nothing happens, and `done` is not called.
  void dismiss(const Screen& screen, bool animated = true, std::function<void()> done = {});
  Screen* screenAbove(const Screen& screen) const;
  Screen* screenBelow(const Screen& screen) const;

  /// Takes the view over and lays it across the whole window, where it gets all touches and keys until it is discarded.
  void addOverlay(View* overlay);
  /// What can be worked now: the top overlay, or else the screens.
  View& frontLayer() const;
  /// The overlay that has every touch and key, and so all that a screen reader may read; null while the screens have
  /// them.
  View* modalLayer() const;

  Orientation orientation() const { return orientation_; }
  /// Called as the phone turns, before the window asks for the phone's turned shape: the zoom may change here, so that
  /// the turned window still fits its screen.
  std::function<void(Orientation)> onTurn;
  /// Where the phone's display lies in the window.
  QRect phoneFrame() const;
  StatusBar& statusBar() const { return *statusBar_; }
  /// Gives the keyboard's focus to the first control of `part` in reading order, past the navigation bar's, or to the
  /// first of what is in front when `part` has none; keeps it here when there is none at all. While the keys are in
  /// use it shows, as if Tab had reached it; else it goes there quietly, for a screen reader to say, and the first Tab
  /// or arrow only shows it. A text is not opened for typing quietly, since that brings up the phone's keyboard.
  void focusFirstControl(const View* part = nullptr);
  /// Gives the focus back to a control that had it before: with its ring while the keys are in use, else quietly, as
  /// `focusFirstControl` does.
  void restoreFocus(QWidget& control);
  /// Whether the last key or touch was a key.
  bool keysInUse() const { return keysInUse_; }
  /// What a screen or dialog that opens now opens from: the control that has the focus or, when that went away since
  /// the last key or touch, as a button does that hides while it waits, the one that had it. Null when none had.
  QWidget* opener() const;
  /// Whether the control has the focus that a screen gave it quietly as it opened.
  bool isQuietFocus(const QWidget& control) const {
    return quietFocus_ == &control && !quietFocus_->isFocusRingShown();
  }
  /// Takes the focus from whichever text is being typed.
  void endEditing() { setFocus(); }
  /// Has a screen reader say this at once, wherever the focus is, as it says a notification, which then leaves the
  /// window's tree.
  void announce(const QString& text);

  void setVisible(bool visible) override { QWidget::setVisible(visible); }
  QAccessible::Role accessibleRole() const override { return QAccessible::Window; }

protected:
  void layoutSubviews() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void childEvent(QChildEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void dropContent();
  void turn(Orientation orientation);
  void layOutPhone();
  size_t levelOf(const Screen& screen) const;
  /// Where Tab lands on its way from `focused` to `target`, when that enters a view which builds its parts as they
  /// come into sight.
  QWidget* entryPoint(QWidget* target, const QWidget* focused, bool next) const;

  StatusBar* statusBar_;
  Stage* stage_ = nullptr;
  QPointer<View> announcer_;
  platform::Timer announcementEnd_;
  /// The control that lost the focus by going away, until the next key or touch.
  QPointer<QWidget> lostFocus_;
  /// The control that the focus went to quietly, whose ring the next Tab or arrow shows.
  QPointer<View> quietFocus_;
  bool keysInUse_ = false;
  /// The root first.
  std::vector<ScreenPtr> screens_;
  Orientation orientation_ = Orientation::Portrait;
};

/// `Window::announce` in the application's window, if there is one.
void announce(const QString& text);

}  // namespace velora::ui
