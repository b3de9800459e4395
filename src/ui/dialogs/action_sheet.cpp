#include "ui/dialogs/action_sheet.h"

#include "ui/controls/label.h"
#include "ui/core/animation.h"

namespace velora::ui {
namespace {

constexpr double kEdge = 6;
constexpr double kPadding = 14;
constexpr double kGap = 8;
constexpr double kButtonHeight = 46;
constexpr int kMaxTitleLines = 6;

class SheetDialog : public Dialog {
public:
  SheetDialog(const ActionSheet& sheet, std::function<void(int)> onButton)
      : Dialog(std::move(onButton)),
        title_(panel().add<Label>({}, sheet.title, theme::font(theme::kDetailFontSize), theme::kSecondaryText)) {
    setAccessibleName(sheet.title.isEmpty() ? sheet.spokenName : sheet.title);
    // The title names the sheet already, and a reader that walked into it would hear it again.
    title_->setHiddenFromReader(true);
    title_->setAlignment(Qt::AlignHCenter);
    title_->setNumberOfLines(kMaxTitleLines);
    if (!sheet.destructiveTitle.isEmpty()) {
      addButton(sheet.destructiveTitle, ButtonStyle::Primary);
    }
    for (const QString& title : sheet.otherTitles) {
      addButton(title, ButtonStyle::Normal);
    }
    if (!sheet.cancelTitle.isEmpty()) {
      cancel_ = addButton(sheet.cancelTitle, ButtonStyle::Plain);
      cancel_->setCornerRadius(theme::kCornerRadius);
      cancel_->setBorder(theme::kPressedSurface, 1);
    }
    const qsizetype wayOutIndex = cancel_ ? buttons().size() - 1 : sheet.escapeButton.value_or(-1);
    Button* const wayOut = wayOutIndex >= 0 && wayOutIndex < buttons().size() ? buttons()[wayOutIndex] : nullptr;
    setWayOut(wayOut);
    // As in an alert, Return does what Escape does; a sheet without a way out waits for a choice.
    setDefaultButton(wayOut);
    setEscapeDismisses(true);
    open();
  }

private:
  void mousePressEvent(QMouseEvent* event) override {
    if (cancel_ && !panel().frame().contains(event->position())) {
      cancel_->activate();
    }
  }

  void placePanel(bool resting) override {
    const double panelWidth = width() - 2 * kEdge;
    double panelHeight = 0;
    withoutAnimation([&] { panelHeight = layOutPanel(panelWidth - 2 * kPadding); });
    panel().setFrame(kEdge, resting ? height() - panelHeight - kEdge : height(), panelWidth, panelHeight);
  }

  /// Returns the panel's height.
  double layOutPanel(double inner) {
    title_->setFrame(kPadding, kPadding, inner, title_->heightForWidth(static_cast<int>(inner)));
    double y = kPadding + (title_->text().isEmpty() ? 0 : title_->height() + kPadding);
    // Many buttons, or a turned window, make each of them lower rather than push the first off the screen.
    const double room = height() - theme::kStatusBarHeight - kEdge - kPadding - y + kGap;
    const double pitch = std::min(kButtonHeight + kGap, std::floor(room / std::max<double>(1, buttons().size())));
    for (Button* button : buttons()) {
      button->setFrame(kPadding, y, inner, pitch - kGap);
      y += pitch;
    }
    return y - kGap + kPadding;
  }

  Label* title_;
  Button* cancel_ = nullptr;
};

}  // namespace

Dialog* showActionSheet(const ActionSheet& sheet, const platform::Lifetime& owner, std::function<void(int)> onButton) {
  return onButton ? new SheetDialog(sheet, owner.guard(std::move(onButton))) : new SheetDialog(sheet, {});
}

}  // namespace velora::ui
