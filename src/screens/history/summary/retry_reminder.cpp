/*
 * Asks the runner when to try a missed challenge again and stores the answer in the user defaults.
 * The stored reminder holds the settings of the challenge, the day it is due and the moment it was
 * made.
 */
#include "screens/history/summary/retry_reminder.h"

#include "model/format/date_math.h"
#include "model/records/workout.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "services/analytics/page_tracking.h"
#include "ui/dialogs/action_sheet.h"

namespace velora::screens {
namespace {

using platform::localized;

/// In the order of the sheet's buttons.
constexpr std::array kReminderDays{3, 7, 14};

/// The settings that bring the run's challenge back.
platform::Dictionary challengeSettings(const model::Workout& run) {
  platform::Dictionary settings;
  settings[model::kUDDoMoreMode] = run.doMoreMode();
  // A goal is stored only if the run had one, so a missing key means no such goal.
  if (run.goalDistance.isSet()) {
    settings[model::kUDDoMoreFartherDistance] = run.goalDistance();
  }
  if (run.goalTime.isSet()) {
    settings[model::kUDDoMoreLongerSeconds] = run.goalTime();
  }
  if (run.doMoreMode() == model::VLDoMoreMode::BeatRun) {
    settings[model::kUDBeatRunRow] = run.beatRecordMode();
  }
  if (run.doMoreMode() == model::VLDoMoreMode::Faster) {
    // Unlike the other values, the speed is taken from the current defaults and not from the run,
    // so it is the one in force when the runner answers.
    settings[model::kUDDoMoreFasterSpeed] = platform::UserDefaults::standard().real(model::kUDDoMoreFasterSpeed);
  }
  return settings;
}

void storeReminder(const model::Workout& run, int days) {
  auto& defaults = platform::UserDefaults::standard();
  // Read once, so that the due date and the original date are counted from the same moment.
  const platform::Date now = platform::Date::now();
  defaults.set(model::kUDReminderSettings, challengeSettings(run));
  defaults.set(model::kUDReminderTriggerDate, model::dateByAddingDays(now, days));
  defaults.set(model::kUDReminderOriginalDate, now);
}

}  // namespace

void showRetrySheet(std::shared_ptr<model::Workout> run, const platform::Lifetime& owner,
                    std::function<void()> didClose) {
  analytics::trackPageName(u"summary>challenge_me>fail"_s);
  const ui::ActionSheet sheet{
      .title = localized(u"GIVE IT ANOTHER GO!\nYou almost had it! Set a reminder to try again."_s),
      .otherTitles = {localized(u"In 3 days"_s), localized(u"In 1 week"_s), localized(u"In 2 weeks"_s)},
      .cancelTitle = localized(u"Cancel"_s)};
  ui::showActionSheet(sheet, owner, [run = std::move(run), didClose = std::move(didClose)](int button) {
    // The button's number is the index of its days: button 1, "In 1 week", stores 7. A number from
    // 3 up stores nothing, but `didClose` still runs.
    if (button < std::ssize(kReminderDays)) {
      storeReminder(*run, kReminderDays.at(button));
    }
    didClose();
  });
}

}  // namespace velora::screens
