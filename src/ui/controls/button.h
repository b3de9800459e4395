#pragma once

#include <array>

#include "ui/controls/control.h"
#include "ui/core/image.h"

namespace velora::ui {

enum class ButtonStyle {
  /// No ground of its own: only its title and images.
  Plain,
  /// Grey, for everyday actions.
  Normal,
  /// Red, for the main action of a screen.
  Primary,
  /// Green, for starting to run.
  Go,
  /// Red letters on grey, for what cannot be undone.
  Destructive,
};

/// A look given for a state other than `Normal` replaces the normal one while the state lasts.
enum class ButtonState { Normal, Pressed, Selected, Disabled };

/// A title, an image to its left, or both. A title that is too long shrinks. The font is the widget's (`setFont`).
/// A button without a title needs `setAccessibleName`.
class Button : public Control {
public:
  explicit Button(const QString& title = {}, ButtonStyle style = ButtonStyle::Normal,
                  std::function<void()> action = {});
  /// A plain button of the image's size.
  Button(const Image& image, const QString& accessibleName, std::function<void()> action = {});

  /// The title of the present state.
  QString title() const;
  void setTitle(const QString& title, ButtonState state = ButtonState::Normal);
  void setTitleColor(const QColor& color, ButtonState state = ButtonState::Normal);
  /// The image of the present state.
  Image image() const;
  void setImage(const Image& image, ButtonState state = ButtonState::Normal);
  /// Stretched over the whole button.
  void setBackgroundImage(const Image& image, ButtonState state = ButtonState::Normal);
  void setButtonStyle(ButtonStyle style);
  /// Left, right or, by default, centred.
  void setAlignment(Qt::Alignment alignment);
  /// The room kept free around the title and the image.
  void setPadding(const QMarginsF& padding);

  QSize sizeHint() const override;
  QStringList shownTexts() const override;

protected:
  void draw(QPainter& painter) override;

private:
  struct Look {
    std::optional<QString> title;
    std::optional<QColor> titleColor;
    std::optional<Image> image;
    std::optional<Image> backgroundImage;
  };

  ButtonState state() const;
  Look& lookFor(ButtonState state);
  template <typename T>
  T current(std::optional<T> Look::*part, const T& fallback = {}) const;
  double contentOpacity() const;
  void drawContent(QPainter& painter) const;

  std::array<Look, 4> looks_;
  ButtonStyle style_ = ButtonStyle::Plain;
  Qt::Alignment alignment_ = Qt::AlignHCenter;
  QMarginsF padding_{8, 0, 8, 0};
};

}  // namespace velora::ui
