/*
 * Three short lists of choices, each built on SelectionTableController. A subclass names the
 * setting it edits through userDefaultsKey(), supplies the values as rows in viewDidLoad(), and
 * turns a stored number back into its enum to get the text. UnitsController adds a side effect to
 * the tap, and RunTerrainController adds a picture to the value.
 */
#include "screens/settings/choices/choice_controllers.h"

#include "model/format/setting_names.h"
#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "services/analytics/page_tracking.h"

namespace velora::screens {

using model::VLRunMode;
using model::VLUnits;
using platform::localized;

UnitsController::UnitsController() : SelectionTableController(localized(u"Units of Measure"_s), kVLTableStyleSmall) {}

QString UnitsController::userDefaultsKey() const {
  return model::kUDUnits;
}

QString UnitsController::stringForValue(const platform::Value& value) const {
  return model::stringForVLUnits(static_cast<VLUnits>(value.toInt()));
}

void UnitsController::viewDidLoad() {
  SelectionTableController::viewDidLoad();
  setRows({DDRow::withValue(VLUnits::English), DDRow::withValue(VLUnits::Metric)});
}

// The base handles the tap first, so currentUnits() is read after the choice has been made. While
// the profile step has not appeared, choosing Metric also stores Kilometers, and English stores
// Miles. Afterwards the distance unit is left alone, so a separate choice of it survives.
void UnitsController::didSelectRow(ui::TableView& table, ui::IndexPath path) {
  using model::VLDistanceUnits;
  SelectionTableController::didSelectRow(table, path);
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  if (!defaults.boolean(model::kUDUserProfileAppeared)) {
    const bool metric = model::currentUnits() == VLUnits::Metric;
    defaults.set(model::kUDDistanceUnits, metric ? VLDistanceUnits::Kilometers : VLDistanceUnits::Miles);
  }
}

VoiceTypeController::VoiceTypeController() : SelectionTableController(localized(u"Voice Type"_s), kVLTableStyleSmall) {}

QString VoiceTypeController::userDefaultsKey() const {
  return model::kUDVoiceType;
}

QString VoiceTypeController::stringForValue(const platform::Value& value) const {
  return model::stringForVLGender(static_cast<model::VLGender>(value.toInt()));
}

void VoiceTypeController::viewDidLoad() {
  SelectionTableController::viewDidLoad();
  DDRows rows;
  // The rows follow the order of kVoiceTypeChoices, so a voice is added to or left out of this
  // list there.
  for (const model::VLGender voice : model::kVoiceTypeChoices) {
    rows.push_back(DDRow::withValue(voice));
  }
  setRows(std::move(rows));
}

void VoiceTypeController::viewDidAppear(bool /*animated*/) {
  analytics::trackPageName(u"settings>voice>type"_s);
}

RunTerrainController::RunTerrainController() : SelectionTableController(localized(u"Location"_s)) {}

QString RunTerrainController::userDefaultsKey() const {
  return model::kUDRunMode;
}

QString RunTerrainController::stringForValue(const platform::Value& value) const {
  return model::stringForVLRunMode(static_cast<VLRunMode>(value.toInt()));
}

// Only Indoors has a case of its own; a different value gets the outdoor picture.
ui::Image RunTerrainController::imageForValue(const platform::Value& value) const {
  return ui::Image::named(value == VLRunMode::Indoors ? u"indoor_run_icon"_s : u"outdoor_run_icon"_s);
}

void RunTerrainController::viewDidLoad() {
  SelectionTableController::viewDidLoad();
  // Outdoors is listed first, whatever the numeric order of the enum.
  setRows({DDRow::withValue(VLRunMode::Outdoors), DDRow::withValue(VLRunMode::Indoors)});
}

void RunTerrainController::viewDidAppear(bool /*animated*/) {
  analytics::trackPageName(u"run_setup>location"_s);
}

}  // namespace velora::screens
