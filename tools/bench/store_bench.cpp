/*
 * Measures the run database with 5,000 runs: opening it and summing the runs, then saving one
 * more. The first database is filled and closed without being timed, and a second one is then
 * opened on the same folder.
 */
#include <QTemporaryDir>

#include "model/records/run_database.h"
#include "model/records/workout.h"
#include "platform/core_services.h"
#include "platform/simulation/virtual_run_loop.h"
#include "platform/text.h"
#include "tools/bench/benchmarks.h"
#include "tools/bench/measuring.h"

namespace velora::bench {

namespace {

using model::Workout;

constexpr int kRunCount = 5000;
constexpr double kMillisecondsPerSecond = 1000;

void addRun(int number) {
  const model::Ref<Workout> run = Workout::create();
  run->serviceID = number;
  run->recordingID = QString::number(kRunCount + number);
  run->date = platform::Date::now() - number * 86400.0;
  run->distance = 5000.5 + number;
  run->recordedDistance = run->distance;
  run->duration = 1500.5 + number;
  run->averageSpeed = run->distance() / run->duration();
  run->calories = 350.5;
  run->workoutMode = model::VLWorkoutMode::Basic;
  run->runMode = model::VLRunMode::Outdoors;
  run->fastest1KTime = 280.5;
  run->fastest1MTime = 460.5;
  run->fastest5KTime = 1490.5;
  run->notes = u"Along the river and back over the bridge."_s;
}

}  // namespace

void benchStore() {
  const QTemporaryDir folder;
  platform::VirtualRunLoop loop;
  const platform::CoreServices services({.dataDir = folder.path()});
  model::RecordsHost host;
  std::optional<model::RunDatabase> database(std::in_place, host);
  for (int number = 1; number <= kRunCount; ++number) {
    addRun(number);
  }
  // Destroyed first, so that the timed emplace has to open the store anew. `host` outlives both
  // databases.
  database.reset();

  model::WorkoutStats totals;
  const Timing opening = measure([&] {
    database.emplace(host);
    totals = Workout::statsForWorkoutsSynced(true);
  });
  report("open and sum", opening.wallSec * kMillisecondsPerSecond, "ms", "under 100");
  // If every run is counted this is 37,505 km: 5,000 times 5,000.5 m, plus the sum of 1 to 5,000.
  report("distance summed", totals.distance / 1000, "km");

  // Created outside the measurement, so that only the save is timed.
  addRun(kRunCount + 1);
  report("save one more run", measure(Workout::save).wallSec * kMillisecondsPerSecond, "ms");
}

}  // namespace velora::bench
