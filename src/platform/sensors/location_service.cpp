#include "platform/sensors/location_service.h"

namespace velora::platform {

void LocationManager::startUpdatingLocation() {
  if (!std::exchange(isUpdating_, true)) {
    LocationService::shared().add(*this);
  }
}

void LocationManager::stopUpdatingLocation() {
  refusal_.stop();
  LocationService* service = LocationService::sharedOrNull();
  if (std::exchange(isUpdating_, false) && service) {
    service->remove(*this);
  }
}

void LocationManager::setDesiredAccuracy(double meters) {
  desiredAccuracyMeters_ = meters;
  if (isUpdating_) {
    LocationService::shared().updateSource();
  }
}

void LocationManager::fail(LocationError error) const {
  if (const auto callback = onError) {
    callback(error);
  }
}

LocationService::LocationService(std::unique_ptr<PositionSource> source) : source_(std::move(source)) {
  if (source_) {
    source_->onFix = [this](const PositionFix& fix) { deliver(fix); };
    source_->onFailure = [this](PositionFailure failure) { deliver(failure); };
  }
}

void LocationService::setAccessDenied(bool denied) {
  isAccessDenied_ = denied;
  if (source_) {
    problem_ = denied ? std::optional(PositionFailure::Refused) : std::nullopt;
  }
  for (const auto& manager : managers_) {
    refuseIfUnavailable(*manager.get());
  }
  updateSource();
}

void LocationService::add(LocationManager& manager) {
  managers_.emplace_back(&manager);
  refuseIfUnavailable(manager);
  updateSource();
}

void LocationService::remove(LocationManager& manager) {
  std::erase_if(managers_, [&](const auto& other) { return other.get() == &manager; });
  updateSource();
}

void LocationService::refuseIfUnavailable(LocationManager& manager) const {
  if (isAccessDenied_ || !source_) {
    const LocationError error = isAccessDenied_ ? LocationError::Denied : LocationError::Unknown;
    manager.refusal_.startOnce(0, [&manager, error] { manager.fail(error); });
  }
}

void LocationService::updateSource() {
  std::optional<double> wanted;
  for (const auto& manager : managers_) {
    wanted = std::min(manager->desiredAccuracyMeters_, wanted.value_or(manager->desiredAccuracyMeters_));
  }
  if (isAccessDenied_) {
    wanted.reset();
  }
  if (!source_ || wanted == std::exchange(accuracyMeters_, wanted)) {
    return;
  }
  if (wanted) {
    source_->start(*wanted);
  } else {
    source_->stop();
  }
}

void LocationService::deliver(const PositionFix& fix) {
  if (isSignalLost_) {
    return;
  }
  problem_.reset();
  // A copy, since a callback may start or stop managers.
  for (const auto& manager : std::vector(managers_)) {
    if (manager && manager->isUpdating_ && manager->onFix) {
      const auto callback = manager->onFix;
      callback(fix);
    }
  }
}

void LocationService::deliver(PositionFailure failure) {
  problem_ = failure;
  // A service that holds its name and answers nothing yet has not failed: its positions may come yet, as a cold
  // receiver's do, and the launch's check of the location waits for them rather than take it for off for the rest of
  // the launch. The runner hears of it by the problem all the same.
  if (failure == PositionFailure::Unanswered) {
    return;
  }
  // The engine knows two failures: access denied, and no position to be had for now.
  const LocationError error = failure == PositionFailure::Refused ? LocationError::Denied : LocationError::Unknown;
  for (const auto& manager : std::vector(managers_)) {
    if (manager && manager->isUpdating_) {
      manager->fail(error);
    }
  }
}

}  // namespace velora::platform
