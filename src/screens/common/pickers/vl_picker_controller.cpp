/*
 * Runs a screen with a number wheel, a large result and a Done button, whether pushed on a stack
 * or presented alone. Each turn of the wheel goes to `columns_`, which holds the number, and
 * `updateValue` then redraws the result from it. Done stores the value, tells the delegate and
 * closes, in that order; Cancel only closes. The set-up's key decides in which unit the value is
 * stored and whether a do-more mode and factor go with it.
 */
#include "screens/common/pickers/vl_picker_controller.h"

#include "model/format/setting_names.h"
#include "model/settings/calculations.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using model::VLDoMoreMode;
using model::VLNumberType;
using platform::localized;

constexpr double kColumnWidth = 90;
constexpr QRectF kPromptFrame{20, 50, 280, 60};
constexpr QRectF kResultFrame{9, 112, 302, 95};
constexpr QRectF kDescriptionFrame{12, 209, 296, 34};

// Values under these keys are picked in the user's units but stored in meters.
bool isDistanceKey(const QString& key) {
  return QStringList{model::kUDDoMoreFartherDistance, model::kUDRunDistance, model::kUDRunDistanceCustom}.contains(key);
}

std::optional<VLDoMoreMode> doMoreModeForKey(const QString& key) {
  const std::map<QString, VLDoMoreMode> modes{{model::kUDDoMoreFartherDistance, VLDoMoreMode::Farther},
                                              {model::kUDDoMoreFasterSpeed, VLDoMoreMode::Faster},
                                              {model::kUDDoMoreLongerSeconds, VLDoMoreMode::Longer}};
  return modes.contains(key) ? std::optional(modes.at(key)) : std::nullopt;
}

ui::Label* addCenteredLabel(ui::View& parent, const QRectF& frame, const QFont& font, int lines) {
  auto* label = parent.add<ui::Label>(frame, QString(), font);
  label->setAlignment(Qt::AlignCenter);
  label->setNumberOfLines(lines);
  label->setShrinksToFit(theme::kCaptionFontSize);
  return label;
}

}  // namespace

// `columns_` is built from `setup_`, not from the moved parameter, so `setup_` has to be declared
// before it.
VLPickerController::VLPickerController(PickerSetup setup, const QString& title)
    : Screen(title.isEmpty() ? localized(u"Customize"_s) : title),
      setup_(std::move(setup)),
      columns_(setup_.numberType, setup_.initialValue, setup_.minValue, setup_.maxValue, setup_.hundredths) {}

void VLPickerController::viewDidLoad() {
  // A row that leads here pushes the picker, which then has the stack's bar in place of its own.
  const bool pushed = navigationStack() != nullptr;
  // Decided once, as the view loads: a picker has to be on its stack by then, or it gets a bar of
  // its own.
  navBar_ = pushed ? &navigationBar()
                   : view().add<ui::NavigationBar>({0, 0, theme::kScreenWidth, theme::kNavigationBarHeight}, title());
  navBar_->setLeftItem(ui::BarItem::cancel([this] { cancel(); }));
  navBar_->setRightItem(ui::BarItem::done([this] { done(); }));

  // The frames leave room for a bar inside the view. The stack's bar lies outside it, so
  // everything moves up by that height.
  const QPointF shift(0, pushed ? -theme::kNavigationBarHeight : 0);
  promptLabel_ = addCenteredLabel(view(), kPromptFrame.translated(shift), theme::boldFont(), 3);
  promptLabel_->setText(setup_.prompt);
  const QRectF result = kResultFrame.translated(shift);
  view().add<ui::ImageView>(result, ui::Image::named(u"picker_results_cell"_s));
  view().add<ui::ImageView>(result, ui::Image::named(u"picker_results_cell_gloss"_s));
  resultLabel_ =
      addCenteredLabel(view(), result.adjusted(theme::kMargin, 0, -theme::kMargin, 0), theme::figureFont(56), 1);
  descriptionLabel_ =
      addCenteredLabel(view(), kDescriptionFrame.translated(shift), theme::font(theme::kDetailFontSize), 2);
  descriptionLabel_->setTextColor(theme::kSecondaryText);
  descriptionLabel_->setObjectName(u"descriptionLabel"_s);

  // The wheel starts at 244 under its own bar and takes up the rest of the view.
  const double wheelTop = kDescriptionFrame.bottom() + 1 + shift.y();
  auto* wheel = view().add<ui::Wheel>({0, wheelTop, theme::kScreenWidth, view().height() - wheelTop});
  wheel->setObjectName(u"picker"_s);
  wheel->setDelegate(this);
  for (int column = 0; column < columns_.columnCount(); ++column) {
    wheel->selectRow(columns_.selectedRow(column), column);
  }
}

void VLPickerController::viewWillAppear(bool /*animated*/) {
  navBar().setTitle(title());
  updateValue();
}

ui::NavigationBar& VLPickerController::navBar() {
  // Loading the view is what sets the pointer; without this call it could still be null. The two
  // getters below do the same.
  view();
  return *navBar_;
}

ui::Label& VLPickerController::descriptionLabel() {
  view();
  return *descriptionLabel_;
}

ui::Label& VLPickerController::resultLabel() {
  view();
  return *resultLabel_;
}

void VLPickerController::setPrompt(const QString& prompt) {
  // Kept as well as shown, so a prompt set before the view loads is picked up by `viewDidLoad`.
  setup_.prompt = prompt;
  if (promptLabel_) {
    promptLabel_->setText(prompt);
  }
}

QString VLPickerController::userDefaultsKey() const {
  return model::kUDDoMoreMode;
}

QString VLPickerController::stringForValue(const platform::Value& value) const {
  return model::stringForVLDoMoreMode(static_cast<VLDoMoreMode>(value.toInt()));
}

std::optional<double> VLPickerController::widthForColumn(ui::Wheel& /*wheel*/, int /*column*/) {
  return kColumnWidth;
}

QString VLPickerController::nameForColumn(ui::Wheel& /*wheel*/, int column) {
  return columns_.name(column);
}

void VLPickerController::didSelectRow(ui::Wheel& wheel, int row, int column) {
  columns_.select(row, column);
  if (column == 0 && columns_.columnCount() > 1) {
    // Column 1 can gain or lose rows at the ends, so it is reloaded before its row is set. Going
    // from 4 feet 11 to a least height of 3 feet 11, the same 11 moves from row 11 to row 0.
    wheel.reloadColumn(1);
    wheel.selectRow(columns_.selectedRow(1), 1, true);
  }
  updateValue();
}

QString VLPickerController::resultText() const {
  return model::stringForNumberWithTypeLong(currentValue(), numberType(), setup_.hundredths);
}

void VLPickerController::updateValue() {
  const QString result = resultText();
  resultLabel().setText(result);
  // The figure alone would not say what it measures.
  resultLabel().setAccessibleName(result.isEmpty() ? QString() : figureName() + u' ' + result);
  if (ui::Button* doneButton = navBar().rightButton()) {
    // A result of zero cannot be confirmed.
    doneButton->setEnabled(currentValue() > 0);
  }
}

void VLPickerController::storeValue() const {
  const QString& key = setup_.userDefaultsKey;
  // Without a key nothing is stored, yet `done` still tells the delegate and closes.
  if (key.isEmpty()) {
    return;
  }
  // A pace is stored as a speed. The start is converted too, so that the factor below compares
  // like with like.
  const bool isPace = numberType() == VLNumberType::Pace;
  const double value = isPace ? model::speedFromPaceMinutes(currentValue()) : currentValue();
  const double start = isPace ? model::speedFromPaceMinutes(initialValue()) : initialValue();
  auto& defaults = platform::UserDefaults::standard();
  if (isDistanceKey(key)) {
    // Meters keep the stored length the same when the user changes units.
    defaults.set(key, model::distanceInMetersFromCurrentUnits(value));
  } else if (key == QString(model::kUDWeight)) {
    defaults.set(key, model::truncatedToInt(value));
  } else {
    defaults.set(key, static_cast<float>(value));
  }
  if (const std::optional<VLDoMoreMode> mode = doMoreModeForKey(key)) {
    defaults.set(model::kUDDoMoreMode, *mode);
    // The factor is the pick over the start: 2700 seconds from 1800 gives 1.5. A start of zero
    // gives 1, which avoids dividing by it.
    defaults.set(model::kUDDoMoreFactor, start > 0 ? static_cast<float>(value / start) : 1.0);
  }
}

void VLPickerController::done() {
  storeValue();
  if (PickerDelegate* listener = delegate()) {
    // Comes after storing, so that the listener can read the new value from the defaults.
    listener->pickerDone();
  }
  close();
}

void VLPickerController::cancel() {
  close();
}

void VLPickerController::close() {
  ui::NavigationStack* stack = navigationStack();
  if (stack && &stack->rootScreen() != this) {
    // The listener may have pushed a screen from `pickerDone`; popping then would take away that
    // screen and not the picker.
    if (&stack->topScreen() == this) {
      stack->pop();
    }
  } else if (presentingScreen()) {
    // Reached without a stack or as the root of one, where there is nothing to pop back to.
    dismiss();
  }
}

}  // namespace velora::screens
