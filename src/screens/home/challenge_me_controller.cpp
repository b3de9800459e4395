/*
 * Offers four ways to make a goal: three that improve on the last run and one that leads to the
 * records. The first three rows carry only a mode, from which didSelect makes a picker and
 * presents it with this screen as its delegate; the record row carries a drill-down class and is
 * left to the base class. Accepting a picker's goal ends in pickerDone, which sets the workout
 * mode and moves on to the workout list.
 */
#include "screens/home/challenge_me_controller.h"

#include "model/records/workout.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/home/challenge_me_beat_record_controller.h"
#include "screens/home/challenge_me_pickers.h"
#include "screens/home/workouts_controller.h"
#include "services/analytics/page_tracking.h"

namespace velora::screens {
namespace {

using model::VLDoMoreMode;
using platform::localized;

constexpr double kFirstHeaderHeight = 55;
constexpr double kSecondHeaderHeight = 36;

// Distances are passed in meters, speed in meters per second and duration in seconds; the pickers
// convert them. BeatRun would fall through to the longer picker, but its row has a drill-down
// class and never gets here.
std::shared_ptr<VLPickerController> makePicker(VLDoMoreMode mode, const model::Workout& lastRun) {
  if (mode == VLDoMoreMode::Farther) {
    return std::make_shared<ChallengeMeFartherPickerController>(lastRun.distance());
  }
  if (mode == VLDoMoreMode::Faster) {
    return std::make_shared<ChallengeMeFasterPickerController>(lastRun.averageSpeed(), lastRun.distance());
  }
  return std::make_shared<ChallengeMeLongerPickerController>(lastRun.duration());
}

}  // namespace

// Titles are indexed by the value of VLDoMoreMode, with Faster at 1 and Longer at 2, although the
// table shows Longer before Faster. A new mode needs its title at the matching index here and its
// icon at the same index in imageForValue.
QString titleOfChallengeMeRow(VLDoMoreMode mode) {
  const QStringList titles{u"Farther"_s, u"Faster"_s, u"Longer"_s, u"Beat a Record"_s};
  return localized(titles.value(static_cast<int>(mode)));
}

ChallengeMeController::ChallengeMeController()
    : ArrayTableController(localized(u"Challenge Me"_s), kVLTableStyleMedium) {}

void ChallengeMeController::viewDidLoad() {
  ArrayTableController::viewDidLoad();
  setSections({{localized(u"Take on your last run by going"_s),
                {DDRow::withValue(VLDoMoreMode::Farther), DDRow::withValue(VLDoMoreMode::Longer),
                 DDRow::withValue(VLDoMoreMode::Faster)}},
               {localized(u"Or go for the gold"_s),
                {DDRow::withValue(VLDoMoreMode::BeatRun, ScreenClass::of<ChallengeMeBeatRecordController>())}}});
  analytics::trackPageName(u"challenge_me"_s);
}

QString ChallengeMeController::stringForValue(const platform::Value& value) const {
  return titleOfChallengeMeRow(static_cast<VLDoMoreMode>(value.toInt()));
}

ui::Image ChallengeMeController::imageForValue(const platform::Value& value) const {
  const QStringList icons{u"do_more_rows_farther.png"_s, u"do_more_rows_faster.png"_s, u"do_more_rows_longer.png"_s,
                          u"do_more_rows_beat.png"_s};
  return ui::Image::named(icons.value(value.toInt()));
}

std::optional<double> ChallengeMeController::heightForHeader(ui::TableView& /*table*/, int section) {
  return section == 0 ? kFirstHeaderHeight : kSecondHeaderHeight;
}

void ChallengeMeController::configureCell(VLCellView& cell, const DDRow& row) {
  ArrayTableController::configureCell(cell, row);
  cell.setMark(RowMark::Chevron);
}

void ChallengeMeController::didSelect(const DDRow& row) {
  if (row.drillDownClass) {
    ArrayTableController::didSelect(row);
  } else if (const auto lastRun = model::Workout::lastWorkout()) {
    const auto picker = makePicker(static_cast<VLDoMoreMode>(row.value.toInt()), *lastRun);
    picker->setDelegate(this);
    present(picker);
  }
}

void ChallengeMeController::pickerDone() {
  // The mode is stored before the workout list is made, so the list can already find it in the
  // settings.
  platform::UserDefaults::standard().set(model::kUDWorkoutMode, model::VLWorkoutMode::ChallengeMe);
  push(std::make_shared<WorkoutsController>());
}

}  // namespace velora::screens
