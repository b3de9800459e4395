/*
 * Works out the runner's lifetime figures, adding what the device has yet to sync to the totals
 * stored from the service. `current` reads the user defaults and the workout records afresh on
 * each call. `paceText` then works from the finished figures alone.
 */
#include "screens/home/home_totals.h"

#include "model/format/number_text.h"
#include "model/records/workout.h"
#include "model/settings/settings_keys.h"
#include "platform/text.h"
#include "services/sync/run_synchronizer.h"

namespace velora::screens {
namespace {

using model::Workout;
using model::WorkoutStats;
using platform::UserDefaults;

int numberOfRuns() {
  const int local = static_cast<int>(Workout::count());
  if (!sync::VLSession::session().loggedIn()) {
    return local;
  }
  // The service's count may be as large as a reply makes it.
  const qint64 all = qint64{UserDefaults::standard().integer(model::kUDServerRuns)} +
                     sync::RunSynchronizer::sharedSynchronizer().numberOfRunsToSync();
  // Signed in, 120 runs on the service and 3 waiting make 123; a sum of 0 or less gives the
  // device's own count.
  return all > 0 ? static_cast<int>(std::min<qint64>(all, std::numeric_limits<int>::max())) : local;
}

}  // namespace

HomeTotals HomeTotals::current() {
  const UserDefaults& defaults = UserDefaults::standard();
  const WorkoutStats unsynced = Workout::statsForWorkoutsSynced(false);
  const WorkoutStats local = Workout::statsForWorkoutsSynced(true);
  const auto total = [&](platform::DefaultsKey serverKey, double WorkoutStats::*figure) {
    const auto sum = static_cast<float>(defaults.real(serverKey) + unsynced.*figure);
    // The fallback is made figure by figure, so one total may come from the service while another
    // comes from the synced runs on the device.
    return sum > 0 ? sum : static_cast<float>(local.*figure);
  };
  return {.runs = numberOfRuns(),
          .distance = total(model::kUDServerDistanceTotal, &WorkoutStats::distance),
          .duration = total(model::kUDServerDurationTotal, &WorkoutStats::duration),
          .calories = total(model::kUDServerCaloriesTotal, &WorkoutStats::calories),
          .serverSpeed = static_cast<float>(defaults.real(model::KUDServerAveragePace))};
}

QString HomeTotals::paceText() const {
  if (duration <= 0 || distance <= 0) {
    return u"0'00\""_s;
  }
  // The check above keeps this division off zero: without a service speed, 10000 m in 3000 s gives
  // about 3.33 m/s.
  return model::paceStringFromSpeed(serverSpeed > 0 ? serverSpeed : distance / duration);
}

}  // namespace velora::screens
