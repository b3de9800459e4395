#pragma once

#include <functional>

#include "ui/controls/button.h"
#include "ui/core/view.h"

namespace velora::ui {

class Window;

/// What alerts and action sheets share: a panel of buttons over the dimmed window. It does not block, and deletes
/// itself when it has gone, so keep only a `QPointer` to it. A newer dialog hides an older one until it is answered.
/// It takes the keys while it shows: Tab walks its buttons, and Escape takes its way out.
class Dialog : public View {
public:
  /// Goes as if this button had been tapped.
  void choose(int buttonIndex);
  /// Goes without an answer, and then, once it has gone and the focus is back where it was, runs `then`: what a
  /// screen reader is to hear of its going is said after what it hears of the focus, which would cut it short. Not
  /// when the dialog is going already.
  void dismiss(std::function<void()> then = {});

  QAccessible::Role accessibleRole() const override { return QAccessible::Dialog; }

protected:
  explicit Dialog(std::function<void(int)> onButton);

  /// Lays the dialog over the window, once its panel is filled.
  void open();
  /// The button that Escape chooses: the cancel button, or another that does nothing. Without one, Escape either
  /// leaves the dialog without an answer or, when it must be answered, does nothing.
  void setWayOut(Button* button);
  void setEscapeDismisses(bool dismisses) { escapeDismisses_ = dismisses; }
  /// The button that has the focus as the dialog opens, so that Return presses it. Call before `open`.
  void setDefaultButton(Button* button) { defaultButton_ = button; }
  /// Puts the panel where it rests, or where it comes from and goes to.
  virtual void placePanel(bool resting) = 0;

  View& panel() const { return *panel_; }
  /// Adds a button with the next index.
  Button* addButton(const QString& title, ButtonStyle style);
  const QList<Button*>& buttons() const { return buttons_; }

  void layoutSubviews() override { placePanel(opened_ && !closing_); }
  /// Keeps the touch from what lies behind.
  void mousePressEvent(QMouseEvent* /*event*/) override {}
  void keyPressEvent(QKeyEvent* event) override;

private:
  void close(std::function<void()> done);
  void focusDefault();
  void giveFocusBack(Window& window) const;

  std::function<void(int)> onButton_;
  View* scrim_;
  View* panel_;
  QList<Button*> buttons_;
  Button* wayOut_ = nullptr;
  Button* defaultButton_ = nullptr;
  /// What had the keyboard's focus when the dialog opened, which gets it back when the dialog has gone.
  QPointer<QWidget> opener_;
  bool hadOpener_ = false;
  bool escapeDismisses_ = false;
  bool opened_ = false;
  bool closing_ = false;
};

}  // namespace velora::ui
