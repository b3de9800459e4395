/*
 * Lists the preset run times and a custom one. A preset row carries makeRunSetup and is left to
 * the base class, while the custom row first presents a picker and moves on from pickerDone().
 * Both ways end at the same run set-up screen.
 */
#include "screens/settings/choices/run_duration_controller.h"

#include "model/format/goal_text.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/pickers/goal_pickers.h"
#include "screens/routes.h"

namespace velora::screens {
namespace {

using model::VLDuration;
using platform::localized;

ui::ScreenPtr makeRunSetup() {
  return Routes::shared().makeWorkoutsController();
}

}  // namespace

RunDurationController::RunDurationController()
    : DefaultTableController(localized(u"Time Run"_s), kVLTableStyleMedium) {}

QString RunDurationController::userDefaultsKey() const {
  return model::kUDRunDuration;
}

QString RunDurationController::stringForValue(const platform::Value& value) const {
  return model::stringForVLDuration(static_cast<VLDuration>(value.toInt()));
}

void RunDurationController::viewDidLoad() {
  DefaultTableController::viewDidLoad();
  DDRows rows;
  // The presets are the numbers from 0 up to Custom, so Custom must stay the last enum value: one
  // placed after it would get no row.
  for (int preset = 0; preset < static_cast<int>(VLDuration::Custom); ++preset) {
    rows.push_back(DDRow::withValue(preset, makeRunSetup));
  }
  rows.push_back(DDRow::withValue(VLDuration::Custom, ScreenClass::of<RunDurationPickerController>()));
  setSections({{localized(u"How long do you want to run?"_s), std::move(rows)}});
}

void RunDurationController::configureCell(VLCellView& cell, const DDRow& row) {
  DefaultTableController::configureCell(cell, row);
  // The custom row shows the picker's current time as its detail, beside a fixed title.
  if (row.value == VLDuration::Custom) {
    cell.titleLabel().setText(localized(u"Custom"_s));
    cell.detailLabel().setText(row.drillDownClass.currentValueString());
  }
}

void RunDurationController::didSelect(const DDRow& row) {
  if (row.value != VLDuration::Custom) {
    DefaultTableController::didSelect(row);
    return;
  }
  // This path skips the base class, so the choice of Custom is stored here, before the picker
  // opens.
  platform::UserDefaults::standard().set(userDefaultsKey(), row.value);
  const auto picker = std::make_shared<RunDurationPickerController>();
  picker->setDelegate(this);
  present(picker);
}

void RunDurationController::pickerDone() {
  // Reloading first lets the custom row show the new time when the runner comes back to this list.
  reloadData();
  push(makeRunSetup());
}

}  // namespace velora::screens
