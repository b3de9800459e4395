#include "platform/sensors/motion_service.h"

namespace velora::platform {

void Accelerometer::start() {
  if (!std::exchange(isStarted_, true)) {
    MotionService::shared().add(*this);
  }
}

void Accelerometer::stop() {
  MotionService* service = MotionService::sharedOrNull();
  if (std::exchange(isStarted_, false) && service) {
    service->remove(*this);
  }
}

MotionService::MotionService(std::unique_ptr<AccelerationSource> source) : source_(std::move(source)) {
  if (source_) {
    source_->onSample = [this](const AccelerationSample& sample) { deliver(sample); };
  }
}

void MotionService::setUpdateInterval(double sec) {
  if (std::exchange(intervalSec_, sec) != sec && source_ && !users_.empty()) {
    source_->start(sec);
  }
}

void MotionService::add(Accelerometer& user) {
  users_.emplace_back(&user);
  if (source_ && users_.size() == 1) {
    source_->start(intervalSec_);
  }
}

void MotionService::remove(Accelerometer& user) {
  std::erase_if(users_, [&](const auto& other) { return other.get() == &user; });
  if (source_ && users_.empty()) {
    source_->stop();
  }
}

void MotionService::deliver(const AccelerationSample& sample) const {
  if (isSilenced_) {
    return;
  }
  // A copy, since a callback may start or stop users.
  for (const auto& user : std::vector(users_)) {
    if (user && user->isStarted_ && user->onSample) {
      const auto callback = user->onSample;
      callback(sample);
    }
  }
}

}  // namespace velora::platform
