/*
 * Fills the database with made-up runs that come out the same every time except for their dates,
 * and saves them together at the end.
 */
#include "tools/bench/stored_runs.h"

#include "model/records/workout.h"
#include "model/settings/units.h"
#include "platform/text.h"

namespace velora::bench {

void addTaggedRuns() {
  for (int number = 1; number <= kStoredRunCount; ++number) {
    const auto run = model::Workout::create();
    run->serviceID = number;
    run->date = platform::Date::now() - number * model::kSecondsPerDay;
    // From 3,000 to 22,999 m: run 22 gives 20,614 % 20,000 = 614, so 3,614 m.
    run->distance = 3000 + number * 937 % 20000;
    run->duration = run->distance() / 3;
    run->runMode = model::VLRunMode::Outdoors;
    run->tagEmotion = static_cast<model::TagEmotion>(1 + number % 4);
    run->tagWeather = static_cast<model::TagWeather>(1 + number % 3);
    run->notes = u"Along the river."_s;
  }
  model::Workout::save();
}

}  // namespace velora::bench
