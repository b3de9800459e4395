/*
 * Draws a push button from one look per state, where a part that is not set falls back to another
 * look. The setters store parts; `title`, `image`, `sizeHint` and the drawing resolve them through
 * `current` when they are needed, so a change of state copies nothing. `draw` paints the ground,
 * then the background image, then the image and title as one aligned group.
 */
#include "ui/controls/button.h"

#include "ui/core/text_layout.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

constexpr double kImageGap = 6;
constexpr double kMinimumFontSize = 10;
constexpr double kDisabledOpacity = 0.4;
constexpr double kPressedOpacity = 0.55;
constexpr QColor kPressedShade{0, 0, 0, 70};

QColor groundColor(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Plain:
      return theme::kClear;
    case ButtonStyle::Primary:
      return theme::kRed;
    case ButtonStyle::Go:
      return theme::kGreen;
    case ButtonStyle::Normal:
    case ButtonStyle::Destructive:
      // Both take the grey below and differ in the colour of their letters.
      break;
  }
  return theme::kRaisedSurface;
}

QColor letterColor(ButtonStyle style) {
  if (style == ButtonStyle::Go) {
    return theme::kTextOnGreen;
  }
  return style == ButtonStyle::Destructive ? theme::kAccent : theme::kText;
}

}  // namespace

Button::Button(const QString& title, ButtonStyle style, std::function<void()> action) {
  onTap = std::move(action);
  setFont(theme::mediumFont());
  setTitle(title);
  setButtonStyle(style);
}

Button::Button(const Image& image, const QString& accessibleName, std::function<void()> action)
    : Button(QString(), ButtonStyle::Plain, std::move(action)) {
  setImage(image);
  setAccessibleName(accessibleName);
  // Drops the default 8 on either side, which `sizeHint` would otherwise add to the image's width.
  setPadding({});
  setSize(image.size());
}

template <typename T>
T Button::current(std::optional<T> Look::*part, const T& fallback) const {
  const auto resting = isSelected() ? ButtonState::Selected : ButtonState::Normal;
  // Each part is looked up by itself. A button that is pressed and selected tries Pressed,
  // Selected, then Normal, so a pressed look with only a title colour keeps the selected title.
  for (const ButtonState candidate : {state(), resting, ButtonState::Normal}) {
    // An empty title or image that was set still counts as set, which lets a state hide what the
    // normal look shows.
    if (const auto& value = looks_[static_cast<size_t>(candidate)].*part) {
      return *value;
    }
  }
  return fallback;
}

QString Button::title() const {
  return current(&Look::title);
}

void Button::setTitle(const QString& title, ButtonState state) {
  lookFor(state).title = title;
}

void Button::setTitleColor(const QColor& color, ButtonState state) {
  lookFor(state).titleColor = color;
}

Image Button::image() const {
  return current(&Look::image);
}

void Button::setImage(const Image& image, ButtonState state) {
  lookFor(state).image = image;
}

void Button::setBackgroundImage(const Image& image, ButtonState state) {
  lookFor(state).backgroundImage = image;
}

void Button::setButtonStyle(ButtonStyle style) {
  style_ = style;
  setCornerRadius(style == ButtonStyle::Plain ? 0 : theme::kCornerRadius);
}

void Button::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void Button::setPadding(const QMarginsF& padding) {
  padding_ = padding;
  update();
}

QSize Button::sizeHint() const {
  const QSizeF text = textSize(title(), font());
  const QSizeF picture = image().size();
  // The gap counts only between an image and a title: widths of 20 and 50 make 20 + 6 + 50 = 76,
  // or 92 with the default padding. The background image is a minimum for the whole button and
  // gets no padding.
  const double gap = text.isEmpty() || picture.isEmpty() ? 0 : kImageGap;
  const QSizeF content(picture.width() + gap + text.width(), std::max(picture.height(), text.height()));
  return content.grownBy(padding_).expandedTo(current(&Look::backgroundImage).size()).toSize();
}

QStringList Button::shownTexts() const {
  return title().isEmpty() ? QStringList() : QStringList{title()};
}

ButtonState Button::state() const {
  // The order sets the precedence: disabled before pressed, pressed before selected.
  if (!isEnabled()) {
    return ButtonState::Disabled;
  }
  if (isPressed()) {
    return ButtonState::Pressed;
  }
  return isSelected() ? ButtonState::Selected : ButtonState::Normal;
}

Button::Look& Button::lookFor(ButtonState state) {
  // `update` only schedules a repaint, so the part that the caller writes after this is in place
  // when it is drawn.
  update();
  return looks_[static_cast<size_t>(state)];
}

/// A state that was given no look of its own shows by fading.
double Button::contentOpacity() const {
  const Look& own = looks_[static_cast<size_t>(state())];
  // A title alone does not count as a look here: a disabled button that only changes its title
  // still fades.
  if (own.titleColor || own.image || own.backgroundImage) {
    return 1;
  }
  if (!isEnabled()) {
    return kDisabledOpacity;
  }
  return isPressed() && style_ == ButtonStyle::Plain ? kPressedOpacity : 1;
}

void Button::draw(QPainter& painter) {
  if (style_ != ButtonStyle::Plain) {
    // The ground fades whenever the button is disabled, even if a disabled look keeps the content
    // at full strength.
    painter.setOpacity(isEnabled() ? 1 : kDisabledOpacity);
    painter.fillRect(bounds(), groundColor(style_));
    if (isPressed()) {
      painter.fillRect(bounds(), kPressedShade);
    }
  }
  painter.setOpacity(contentOpacity());
  current(&Look::backgroundImage).draw(painter, bounds());
  drawContent(painter);
}

void Button::drawContent(QPainter& painter) const {
  const QRectF box = bounds().marginsRemoved(padding_);
  const Image picture = image();
  const QString text = title();
  const double lead = picture.width() + (picture && !text.isEmpty() ? kImageGap : 0);
  const double room = std::max(0.0, box.width() - lead);
  const QFont fitted = fontThatFits(text, font(), room, kMinimumFontSize);
  // When even the smallest font is too wide, the text takes all the room beside the image and no
  // more.
  const double textWidth = std::min(room, textSize(text, fitted).width());

  double x = box.x();
  if (!alignment_.testFlag(Qt::AlignLeft)) {
    // The free width goes to the left in full for right alignment, by half for centred: a box of
    // 100 with a lead of 26 and a text of 50 shifts by 24 or 12.
    x += (box.width() - lead - textWidth) / (alignment_.testFlag(Qt::AlignRight) ? 1 : 2);
  }
  picture.drawCentered(painter, {x + picture.width() / 2, box.center().y()});
  painter.setPen(current(&Look::titleColor, letterColor(style_)));
  drawFittedText(painter, {x + lead, box.y(), textWidth, box.height()}, text, fitted, kMinimumFontSize);
}

}  // namespace velora::ui
