#pragma once

#include <functional>

#include <QPointer>

#include "ui/core/image.h"
#include "ui/core/view.h"

namespace velora::ui {

class Button;
class Label;

/// A button for a navigation bar.
struct BarItem {
  enum class Role {
    Plain,
    /// Stands out as the way forward.
    Done,
    /// Answers Escape.
    Cancel,
  };

  /// With the localized titles "Done" and "Cancel".
  static BarItem done(std::function<void()> action);
  static BarItem cancel(std::function<void()> action);

  QString title;
  std::function<void()> action;
  Role role = Role::Plain;
  /// Shown in place of the title, which then is the accessible name.
  Image image;
  /// Answers Escape, as a Cancel does: for the only way out of a screen.
  bool answersEscape = false;

  BarItem answeringEscape() && {
    answersEscape = true;
    return std::move(*this);
  }
};

/// A title between two buttons. Each screen of a navigation stack has its own; a screen outside a stack can add one to
/// its view, as a title bar or as a toolbar.
class NavigationBar : public View {
public:
  explicit NavigationBar(const QString& title = {});

  QString title() const;
  void setTitle(const QString& title);
  /// What a screen reader reads for the title where that alone does not say what it is, as a bare figure does; empty
  /// for the title itself.
  void setSpokenTitle(const QString& spoken);
  /// Takes the view over and centres it in place of the title. Null discards it and brings the title back.
  void setTitleView(View* view);
  View* titleView() const { return titleView_; }

  /// Each replaces the button on its side; `std::nullopt` removes it. A left item stands in for the back button, and
  /// while it answers Escape, the right button does not until the left one goes: one bar has one way back.
  void setLeftItem(const std::optional<BarItem>& item);
  void setRightItem(const std::optional<BarItem>& item);
  /// The items' buttons, as for `setEnabled`; null without an item.
  Button* leftButton() const { return leftButton_; }
  Button* rightButton() const { return rightButton_; }

  void setHidesBackButton(bool hides);
  /// For the navigation stack. Without an action there is no back button.
  void setBack(const QString& title, std::function<void()> action);

  /// The object name of the back button.
  static constexpr QStringView kBackButtonName = u"backButton";

protected:
  void layoutSubviews() override;

private:
  void replaceButton(Button*& button, const std::optional<BarItem>& item);
  double placeSideButton(Button* button, Qt::Edge edge);
  void settleEscape();

  Label* titleLabel_;
  Button* backButton_;
  Button* leftButton_ = nullptr;
  Button* rightButton_ = nullptr;
  QPointer<View> titleView_;
  QString backTitle_;
  bool hidesBackButton_ = false;
  /// The right button answers Escape once the left one no longer does.
  bool rightEscapeHeld_ = false;
};

}  // namespace velora::ui
