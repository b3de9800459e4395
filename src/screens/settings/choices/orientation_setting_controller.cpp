/*
 * Lets the runner lock the in-run view to portrait or to one of the two landscape sides. The rows
 * carry ScreenOrientation values, and the base class handles the choice. Each row's picture
 * depends on whether it is the chosen one, so a tap has to refresh the whole table.
 */
#include "screens/settings/choices/orientation_setting_controller.h"

#include "model/format/setting_names.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "services/analytics/page_tracking.h"

namespace velora::screens {

using model::ScreenOrientation;
using platform::localized;

OrientationSettingController::OrientationSettingController()
    : SelectionTableController(localized(u"Screen Orientation"_s), kVLTableStyleMedium) {}

QString OrientationSettingController::userDefaultsKey() const {
  return model::kUDOrientation;
}

QString OrientationSettingController::stringForValue(const platform::Value& value) const {
  return model::stringForUIDeviceOrientation(static_cast<ScreenOrientation>(value.toInt()));
}

// The short form of the same value; the stored number is cast exactly as in stringForValue().
QString OrientationSettingController::stringForValueShort(const platform::Value& value) const {
  return model::stringForUIDeviceOrientationShort(static_cast<ScreenOrientation>(value.toInt()));
}

void OrientationSettingController::viewDidLoad() {
  SelectionTableController::viewDidLoad();
  setSections({{localized(u"How do you want to lock your in-run view?"_s),
                {DDRow::withValue(ScreenOrientation::Portrait), DDRow::withValue(ScreenOrientation::LandscapeLeft),
                 DDRow::withValue(ScreenOrientation::LandscapeRight)}}});
}

ui::Label* OrientationSettingController::makeHeaderLabel(int section) {
  ui::Label* label = SelectionTableController::makeHeaderLabel(section);
  // Keeps the question on one line, to suit the fixed header height of 40.
  label->setNumberOfLines(1);
  return label;
}

void OrientationSettingController::viewDidAppear(bool /*animated*/) {
  analytics::trackPageName(u"settings>orientation"_s);
}

void OrientationSettingController::didSelectRow(ui::TableView& table, ui::IndexPath path) {
  SelectionTableController::didSelectRow(table, path);
  // A tap changes two pictures, since the old row goes off and the new one on, so the rows are
  // built again after the base has handled it.
  reloadData();
}

ui::Image OrientationSettingController::imageForRow(const DDRow& row) {
  QString side = u"portrait"_s;
  if (row.value != ScreenOrientation::Portrait) {
    side = row.value == ScreenOrientation::LandscapeLeft ? u"left"_s : u"right"_s;
  }
  // The name is put together from side and state: LandscapeLeft gives orientation_left_on when
  // chosen and orientation_left_off otherwise. All six images must exist under these names.
  return ui::Image::named(u"orientation_%1_%2"_s.arg(side, row.value == selectionValue() ? u"on"_s : u"off"_s));
}

}  // namespace velora::screens
