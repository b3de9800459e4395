#pragma once

#include "services/account/api_request.h"

namespace velora::model {
class Workout;
}

namespace velora::sync {

/// Downloads the route and the speeds of a synced run into the caches folder.
class APIRunDetailRequest : public account::APIRequest {
public:
  explicit APIRunDetailRequest(const model::Workout& workout);

  /// "workoutDetails-<digits of the serviceID>.json"; empty for a run that the service does not have.
  static QString fileNameForWorkout(const model::Workout& workout);

  std::function<void()> runDetailRequestDidComplete;
  std::function<void(const account::ServiceError&)> didFailWithError;

private:
  void didReceive(const platform::Value& reply) override;
  void didFail(const account::ServiceError& error) override { tell(didFailWithError, error); }

  QString fileName_;
};

}  // namespace velora::sync
