/*
 * Builds the table in which the user picks the kind of the next run, and turns a workout mode into
 * a title, a subtitle and a picture. The rows are put together again at each appearance, because
 * the Tag row depends on the login. The three lookups need only the mode's value, so another
 * screen can use them without showing this table. Wording that depends on the waiting Tag games
 * asks for their number anew each time.
 */
#include "screens/home/workout_type_controller.h"

#include "model/format/goal_text.h"
#include "model/format/setting_names.h"
#include "model/records/challenge.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/pickers/goal_pickers.h"
#include "screens/home/workouts_controller.h"
#include "screens/settings/choices/run_duration_controller.h"
#include "screens/tag/games/pick_game_controllers.h"
#include "screens/tag/setup/tag_game_type_controller.h"
#include "services/analytics/page_tracking.h"
#include "services/sync/session.h"

namespace velora::screens {
namespace {

using model::Challenge;
using model::VLTagMode;
using model::VLWorkoutMode;
using platform::localized;

// Relies on the Tag games being consecutive in `VLWorkoutMode`: a mode inserted between these two
// would count as a game.
bool isTagGame(VLWorkoutMode mode) {
  return mode >= VLWorkoutMode::TagDistance && mode <= VLWorkoutMode::TagLastToRun;
}

// The row gets this as a function, so the waiting games are counted when the screen is wanted, not
// when the table is built. With 1 game waiting it leads to the list of games and tracks nothing
// here; with 0 it tracks the page and leads to the choice of a game type.
ui::ScreenPtr makeTagScreen() {
  if (Challenge::numberOfActiveChallengesNotRun() > 0) {
    return std::make_shared<TagActiveGamesController>();
  }
  analytics::trackPageName(u"run_setup>type>tag_outrun"_s);
  return std::make_shared<TagGameTypeController>();
}

}  // namespace

QString titleOfTagRow(int waitingGames) {
  return localized(waitingGames > 0 ? u"Active Tag Games"_s : u"Outrun Your Friends"_s);
}

WorkoutTypeController::WorkoutTypeController() : DefaultTableController(localized(u"Run Type"_s)) {}

// `WorkoutsController::passChallenge` writes the same setting.
QString WorkoutTypeController::userDefaultsKey() const {
  return model::kUDWorkoutMode;
}

QString WorkoutTypeController::stringForValue(const platform::Value& value) const {
  const auto mode = static_cast<VLWorkoutMode>(value.toInt());
  if (mode == VLWorkoutMode::ChallengeMe) {
    return model::stringForCurrentDoMoreGoal();
  }
  if (mode == VLWorkoutMode::Tag) {
    return titleOfTagRow(Challenge::numberOfActiveChallengesNotRun());
  }
  // The cast carries the number across unchanged, so the games need equal values in
  // `VLWorkoutMode` and `VLTagMode`.
  return isTagGame(mode) ? Challenge::textChallengeName(static_cast<VLTagMode>(mode))
                         : model::stringForVLWorkoutMode(mode);
}

QString WorkoutTypeController::subtitleStringForValue(const platform::Value& value) const {
  const auto mode = static_cast<VLWorkoutMode>(value.toInt());
  // With no game waiting, this mode falls through to the game's ordinary description.
  if (mode == VLWorkoutMode::TagLastToRun && Challenge::numberOfActiveChallengesNotRun() > 0) {
    return localized(u"Run before it's too late"_s);
  }
  if (mode == VLWorkoutMode::Tag) {
    return localized(u"Escape being tagged \"It\""_s);
  }
  return isTagGame(mode) ? Challenge::textChallengeDescription(static_cast<VLTagMode>(mode))
                         : model::descriptionForVLWorkoutMode(mode);
}

ui::Image WorkoutTypeController::imageForValue(const platform::Value& value) const {
  // A picture's position is the number of its mode, so this order has to follow `VLWorkoutMode`. A
  // mode inserted in the middle would shift the pictures after it.
  const QStringList icons{u"start_new_run_icon.png"_s, u"distance_run_icon.png"_s,    u"timed_run_icon.png"_s,
                          u"do_more_run_icon.png"_s,   u"invite_send_distance.png"_s, u"invite_timer.png"_s,
                          u"invite_the_last.png"_s,    u"playTag_icon.png"_s};
  // `value` answers a number outside the list, such as 8, with an empty string, which then becomes
  // an empty image.
  const QString name = icons.value(value.toInt());
  return name.isEmpty() ? ui::Image() : ui::Image::named(name);
}

void WorkoutTypeController::viewDidLoad() {
  DefaultTableController::viewDidLoad();
  analytics::trackPageName(u"run_setup>type"_s);
}

void WorkoutTypeController::viewWillAppear(bool /*animated*/) {
  std::vector<DDSection> groups(1);
  groups.front().rows = {DDRow::withValue(VLWorkoutMode::Basic, ScreenClass::of<WorkoutsController>()),
                         DDRow::withValue(VLWorkoutMode::Time, ScreenClass::of<RunDurationController>()),
                         DDRow::withValue(VLWorkoutMode::Distance, ScreenClass::of<RunDistanceController>())};
  // Checked at each appearance, so a login or logout in the meantime adds or removes the row.
  if (sync::VLSession::session().loggedIn()) {
    groups.push_back({{}, {DDRow::withValue(VLWorkoutMode::Tag, makeTagScreen)}});
  }
  setSections(std::move(groups));
}

void WorkoutTypeController::configureCell(VLCellView& cell, const DDRow& row) {
  DefaultTableController::configureCell(cell, row);
  if (row.value == VLWorkoutMode::Tag) {
    // A count of 0 is passed on too, and not skipped here.
    displayActiveChallengesViewForCell(cell, Challenge::numberOfActiveChallengesNotRun());
  }
}

}  // namespace velora::screens
