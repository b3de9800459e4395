#pragma once

#include <vector>

#include "ui/shell/screen.h"

namespace velora::ui {

class Stage;
class StatusBar;

/// The phone's display: a status bar, the root screen, the modal screens over that, and overlays over everything.
/// Tab and Shift+Tab walk the controls of whatever is in front, and Escape takes the way back. A window that the window
/// manager makes larger than the phone shows it centred on black.
class Window : public View {
public:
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
  /// Where the phone's display lies in the window.
  QRect phoneFrame() const;
  StatusBar& statusBar() const { return *statusBar_; }
  /// Gives the keyboard's focus to the first control of what is in front, as if Tab had reached it; keeps it here
  /// when there is none.
  void focusFirstControl();
  /// Takes the focus from whichever text is being typed.
  void endEditing() { setFocus(); }
  /// Has a screen reader say this at once, wherever the focus is, as it says a notification.
  void announce(const QString& text);

  void setVisible(bool visible) override { QWidget::setVisible(visible); }
  QAccessible::Role accessibleRole() const override { return QAccessible::Window; }

protected:
  void layoutSubviews() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void childEvent(QChildEvent* event) override;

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
  /// The root first.
  std::vector<ScreenPtr> screens_;
  Orientation orientation_ = Orientation::Portrait;
};

/// `Window::announce` in the application's window, if there is one.
void announce(const QString& text);

}  // namespace velora::ui
