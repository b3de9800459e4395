#pragma once

#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "platform/text.h"
#include "support/app/app_test.h"

namespace velora::test {

/// The application, in kilometers, with a way to give it a past.
class HomeTest : public AppTest {
protected:
  explicit HomeTest(platform::Options given = {}) : AppTest(std::move(given)) {
    defaults().set(model::kUDDistanceUnits, model::VLDistanceUnits::Kilometers);
    defaults().set(model::kUDUserProfileAppeared, true);
  }

  static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }

  /// A run that came from the web service, later than all before it.
  model::Ref<model::Workout> addRun(double meters, double seconds) {
    auto run = model::Workout::newWorkoutWithID(++runs_);
    run->recordingID = QString::number(runs_);
    run->date = platform::Date::now() + (runs_ - 1000) * 3600.0;
    run->distance = meters;
    run->duration = seconds;
    run->averageSpeed = meters / seconds;
    run->calories = meters * 0.07;
    run->save();
    return run;
  }

private:
  int runs_ = 0;
};

}  // namespace velora::test
