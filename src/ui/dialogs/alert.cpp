#include "ui/dialogs/alert.h"

#include "ui/controls/label.h"
#include "ui/core/animation.h"

namespace velora::ui {
namespace {

constexpr double kWidth = 284;
constexpr double kLandscapeWidth = 380;
constexpr double kPadding = 16;
constexpr double kGap = 8;
constexpr double kMessageFontSize = 15;
constexpr double kMinimumMessageFontSize = 10;
constexpr int kMaxTitleLines = 4;
constexpr double kOpeningScale = 0.9;

class AlertDialog : public Dialog {
public:
  AlertDialog(const Alert& alert, std::function<void(int)> onButton)
      : Dialog(std::move(onButton)),
        title_(addText(alert.title, theme::boldFont(theme::kTitleFontSize), theme::kText)),
        message_(addText(alert.message, theme::font(kMessageFontSize),
                         alert.title.isEmpty() ? theme::kText : theme::kSecondaryText)),
        accessory_(alert.accessory) {
    // A screen reader names a dialog, and then reads the text in it; many alerts have only a message, which then
    // names it. A description would only say the message again, which the reader meets as the dialog's text.
    setAccessibleName(alert.title.isEmpty() ? alert.message : alert.title);
    // What names the dialog already, a reader that walked into the dialog would hear again.
    title_->setHiddenFromReader(true);
    message_->setHiddenFromReader(alert.title.isEmpty());
    title_->setNumberOfLines(kMaxTitleLines);
    message_->setShrinksToFit(kMinimumMessageFontSize);
    if (accessory_) {
      panel().addSubview(accessory_);
    }
    if (!alert.cancelTitle.isEmpty()) {
      const ButtonStyle style = alert.otherTitles.isEmpty() ? ButtonStyle::Primary : ButtonStyle::Normal;
      cancel_ = addButton(alert.cancelTitle, style);
    }
    for (const QString& title : alert.otherTitles) {
      addButton(title, alert.otherTitles.size() == 1 ? ButtonStyle::Primary : ButtonStyle::Normal);
    }
    const qsizetype wayOutIndex = cancel_ ? 0 : alert.escapeButton.value_or(buttons().size() == 1 ? 0 : -1);
    Button* const wayOut = wayOutIndex >= 0 && wayOutIndex < buttons().size() ? buttons()[wayOutIndex] : nullptr;
    setWayOut(wayOut);
    // Return does what Escape does, which loses nothing; an alert that must be answered offers its first answer.
    setDefaultButton(wayOut ? wayOut : buttons().value(0));
    open();
  }

private:
  Label* addText(const QString& text, const QFont& font, const QColor& color) {
    auto* label = panel().add<Label>({}, text, font, color);
    label->setAlignment(Qt::AlignHCenter);
    label->setNumberOfLines(0);
    return label;
  }

  void placePanel(bool resting) override {
    const double panelWidth = width() > height() ? kLandscapeWidth : kWidth;
    withoutAnimation([&] {
      const double panelHeight = layOutPanel(panelWidth - 2 * kPadding);
      panel().setFrame((width() - panelWidth) / 2, (height() - panelHeight) / 2, panelWidth, panelHeight);
    });
    panel().setAlpha(resting ? 1 : 0);
    panel().setTransform({.scale = resting ? 1 : kOpeningScale});
  }

  /// Returns the panel's height.
  double layOutPanel(double inner) {
    const auto rows = static_cast<double>(sideBySide(inner) ? 1 : buttons().size());
    const double buttonsHeight = rows * (theme::kTouchSize + kGap);
    const double accessoryHeight = accessory_ ? accessory_->frame().height() + kGap : 0;
    // The buttons must stay on the screen however long the message is.
    const double textLimit = height() - 2 * (theme::kMargin + kPadding) - buttonsHeight - accessoryHeight;

    double y = kPadding + kGap / 2;
    for (Label* label : {title_, message_}) {
      const double wanted = label->heightForWidth(static_cast<int>(inner));
      label->setFrame(kPadding, y, inner, std::max(0.0, std::min(wanted, textLimit - y)));
      y += wanted > 0 ? label->height() + kGap : 0;
    }
    if (accessory_) {
      const double accessoryWidth = accessory_->width() > 0 ? std::min<double>(inner, accessory_->width()) : inner;
      accessory_->setFrame(kPadding + (inner - accessoryWidth) / 2, y, accessoryWidth, accessoryHeight - kGap);
      y += accessoryHeight;
    }
    layOutButtons(y + kGap, inner);
    return y + buttonsHeight + kPadding;
  }

  bool sideBySide(double inner) const {
    const auto fitsHalf = [&](const Button* button) { return button->sizeHint().width() <= (inner - kGap) / 2; };
    return buttons().size() == 2 && std::ranges::all_of(buttons(), fitsHalf);
  }

  void layOutButtons(double y, double inner) {
    if (sideBySide(inner)) {
      const double half = (inner - kGap) / 2;
      buttons().first()->setFrame(kPadding, y, half, theme::kTouchSize);
      buttons().last()->setFrame(kPadding + half + kGap, y, half, theme::kTouchSize);
      return;
    }
    // In a column the way out comes last.
    QList<Button*> column = buttons();
    if (cancel_) {
      column.append(column.takeFirst());
    }
    for (Button* button : column) {
      button->setFrame(kPadding, y, inner, theme::kTouchSize);
      y += theme::kTouchSize + kGap;
    }
  }

  Label* title_;
  Label* message_;
  View* accessory_;
  Button* cancel_ = nullptr;
};

}  // namespace

Dialog* showAlert(const Alert& alert) {
  return new AlertDialog(alert, {});
}

Dialog* showAlert(const Alert& alert, const platform::Lifetime& owner, std::function<void(int)> onButton) {
  return onButton ? new AlertDialog(alert, owner.guard(std::move(onButton))) : showAlert(alert);
}

}  // namespace velora::ui
