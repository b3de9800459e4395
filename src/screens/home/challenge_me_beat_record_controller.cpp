/*
 * Lists the runner's records as table rows and turns the tapped one into the goal of the next run.
 * viewWillAppear builds a row from each entry of recordGoals(), with the record as the row's
 * object and its mode as the row's value. The value selects title and icon, while the object
 * supplies the figure under the title and, on a tap, the settings that didSelect writes.
 */
#include "screens/home/challenge_me_beat_record_controller.h"

#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/home/challenge_me_goals.h"
#include "screens/home/workouts_controller.h"
#include "services/analytics/page_tracking.h"

namespace velora::screens {
namespace {

using model::VLDoMoreBeatMode;
using platform::localized;

constexpr double kHeaderHeight = 40;

// Only the farthest run is shown as a distance; a fastest split has meters too, but its time is
// the record. The distance is rounded down, so the text never claims more than was run.
QString recordText(const RecordGoal& record) {
  if (record.mode != VLDoMoreBeatMode::FarthestRun) {
    return model::stringWithTime(record.seconds);
  }
  return u"%1 %2"_s.arg(
      model::distanceStringConvertedForCurrentVLDistanceUnits(record.meters, true, platform::Rounding::Floor),
      model::currentDistanceUnitsAbbreviation());
}

}  // namespace

ChallengeMeBeatRecordController::ChallengeMeBeatRecordController()
    : ArrayTableController(localized(u"Beat a Record"_s)) {}

QString ChallengeMeBeatRecordController::userDefaultsKey() const {
  return model::kUDDoMoreMode;
}

QString ChallengeMeBeatRecordController::stringForValue(const platform::Value& value) const {
  return model::stringForVLDoMoreBeatMode(static_cast<VLDoMoreBeatMode>(value.toInt()));
}

// The icons stand in the order of the VLDoMoreBeatMode values, so value 4 gives
// do_more_rows_1k.png. A value outside the list yields an empty name and therefore an empty image.
ui::Image ChallengeMeBeatRecordController::imageForValue(const platform::Value& value) const {
  const QStringList icons{u"last_run"_s, u"farther"_s, u"longer"_s, u"faster"_s,        u"1k"_s,
                          u"1m"_s,       u"5k"_s,      u"10k"_s,    u"half_marathon"_s, u"marathon"_s};
  const QString icon = icons.value(value.toInt());
  return icon.isEmpty() ? ui::Image() : ui::Image::named(u"do_more_rows_%1.png"_s.arg(icon));
}

void ChallengeMeBeatRecordController::viewWillAppear(bool /*animated*/) {
  // Rebuilt at each appearance, so a record set since the last visit shows up. Without runs the
  // section has a heading and no rows.
  DDRows rows;
  for (const RecordGoal& record : recordGoals()) {
    DDRow& row = rows.emplace_back(DDRow::withObject(record, record.mode));
    row.drillDownClass = ScreenClass::of<WorkoutsController>();
  }
  setSections({{localized(u"What do you want to take on?"_s), std::move(rows)}});
  analytics::trackPageName(u"challenge_me>beat_a_record"_s);
}

std::optional<double> ChallengeMeBeatRecordController::heightForHeader(ui::TableView& /*table*/, int /*section*/) {
  return kHeaderHeight;
}

void ChallengeMeBeatRecordController::configureCell(VLCellView& cell, const DDRow& row) {
  ArrayTableController::configureCell(cell, row);
  cell.subtitleLabel().setFont(ui::theme::mediumFont());
  cell.subtitleLabel().setText(recordText(*row.objectAs<RecordGoal>()));
}

void ChallengeMeBeatRecordController::didSelect(const DDRow& row) {
  const RecordGoal& record = *row.objectAs<RecordGoal>();
  auto& defaults = platform::UserDefaults::standard();
  defaults.set(model::kUDWorkoutMode, model::VLWorkoutMode::ChallengeMe);
  defaults.set(model::kUDDoMoreMode, model::VLDoMoreMode::BeatRun);
  defaults.set(model::kUDBeatRunRow, record.mode);
  // Both figures are written even when one is 0, so that no distance or time from an earlier goal
  // stays behind. The base class acts on the row only after that.
  defaults.set(model::kUDDoMoreFartherDistance, record.meters);
  defaults.set(model::kUDDoMoreLongerSeconds, record.seconds);
  ArrayTableController::didSelect(row);
}

}  // namespace velora::screens
