/*
 * Shows four profile rows and, in initial mode, two buttons that lead on to the run types. The
 * mode is read while the view loads, where it picks the header, the footer and the page name, so a
 * later change would leave those as they were. Each appearance reloads the rows and, if there is a
 * save button, sets its state from the stored edited flag. Both buttons end in goOnToRunTypes.
 */
#include "screens/settings/profile_settings_controller.h"

#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/pickers/profile_pickers.h"
#include "screens/common/table/settings_table_controller.h"
#include "screens/routes.h"
#include "screens/settings/choices/choice_controllers.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/button.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {
namespace {

using platform::localized;
using platform::UserDefaults;

constexpr QRectF kButtonFrame{ui::TableCell::kGroupMargin, 0, 302, 50};
// With buttons 50 high, a pitch of 60 leaves a gap of 10: the first spans 0 to 50, the second 60
// to 110, in a footer of 120.
constexpr double kButtonPitch = 60;

bool profileEdited() {
  return UserDefaults::standard().boolean(model::kUDUserProfileEdited);
}

}  // namespace

ProfileSettingsController::ProfileSettingsController()
    : ArrayTableController(localized(u"Your Profile"_s), kVLTableStyleSmall) {}

QString ProfileSettingsController::userDefaultsKey() const {
  return model::kUDCalibration;
}

// Goes by the edited flag and ignores the value: "(not set)" until the profile has been edited,
// then an empty text.
QString ProfileSettingsController::stringForValue(const platform::Value& /*value*/) const {
  return profileEdited() ? QString() : localized(u"(not set)"_s);
}

void ProfileSettingsController::viewDidLoad() {
  ArrayTableController::viewDidLoad();
  tableView().setScrollEnabled(false);
  const QString header = initialMode_
                             ? u"For the most accurate results, set up your profile now or in Settings later."_s
                             : u"Get more accurate run results\nby providing more info"_s;
  setSections({{localized(header),
                {DDRow::withValue(model::kUDUnits, ScreenClass::of<UnitsController>()),
                 DDRow::withValue(model::kUDHeight, ScreenClass::of<HeightPickerController>()),
                 DDRow::withValue(model::kUDWeight, ScreenClass::of<WeightPickerController>()),
                 DDRow::withValue(model::kUDGender, ScreenClass::of<GenderController>())}}});
  if (initialMode_) {
    tableView().setFooterView(makeButtons());
  }
  analytics::trackPageName(initialMode_ ? u"run_setup>your_profile"_s : u"settings>your_profile"_s);
}

ui::View* ProfileSettingsController::makeButtons() {
  auto* buttons = new ui::View;
  buttons->setSize({ui::theme::kScreenWidth, 2 * kButtonPitch});
  // Kept because viewWillAppear has to switch it. Outside initial mode this method does not run
  // and the pointer stays null.
  saveButton_ = buttons->add<ui::Button>(kButtonFrame, localized(u"Save Details"_s), ui::ButtonStyle::Primary,
                                         [this] { saveDetails(); });
  buttons->add<ui::Button>(kButtonFrame.translated(0, kButtonPitch), localized(u"Do This Later"_s),
                           ui::ButtonStyle::Normal, [this] { goOnToRunTypes(); });
  return buttons;
}

void ProfileSettingsController::viewWillAppear(bool animated) {
  if (ui::NavigationStack* stack = navigationStack()) {
    stack->setNavigationBarHidden(false, animated);
  }
  if (saveButton_) {
    // The flag is in the user defaults and can change while another screen is in front, so it is
    // read again at each appearance.
    saveButton_->setEnabled(profileEdited());
  }
  reloadData();
}

void ProfileSettingsController::configureCell(VLCellView& cell, const DDRow& row) {
  ArrayTableController::configureCell(cell, row);
  showCurrentValue(cell, row);
}

void ProfileSettingsController::didSelect(const DDRow& row) {
  // Height and weight are presented over this screen; units and gender take the base class's way.
  if (row.is(model::kUDHeight) || row.is(model::kUDWeight)) {
    present(row.drillDownClass.make());
  } else {
    ArrayTableController::didSelect(row);
  }
}

// Reports a page name and then does the same as "Do This Later".
void ProfileSettingsController::saveDetails() {
  analytics::trackPageName(initialMode_ ? u"run_setup>your_profile>save_details"_s
                                        : u"settings>your_profile>save_details"_s);
  goOnToRunTypes();
}

void ProfileSettingsController::goOnToRunTypes() {
  // Set on both ways out, so putting the profile off counts as having seen this screen.
  UserDefaults::standard().set(model::kUDUserProfileAppeared, true);
  push(Routes::shared().makeWorkoutTypeController());
}

}  // namespace velora::screens
