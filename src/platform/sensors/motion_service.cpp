#include "platform/sensors/motion_service.h"

#include "platform/localization.h"
#include "platform/log.h"
#include "platform/text.h"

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

MotionService::MotionService(std::unique_ptr<AccelerationSource> source, const QString& problem)
    : source_(std::move(source)) {
  if (!problem.isEmpty()) {
    problem_ = localizedStringWithFormat(
        localized(u"The accelerometer cannot be read (%@), so no steps are counted until it can: an outdoor run goes "
                  u"on by GPS alone meanwhile, and an indoor one measures nothing."_s),
        problem);
  }
  if (source_) {
    source_->onSample = [this](const AccelerationSample& sample) { deliver(sample); };
    source_->onFailure = [this](const QString& failure) { failed(failure); };
  }
}

namespace {

// As often as a device that the kernel took away is looked for; a look lists one folder.
constexpr double kLookSec = 1;

}  // namespace

void MotionService::lookForSource(std::function<std::unique_ptr<AccelerationSource>()> find) {
  if (source_) {
    return;
  }
  find_ = std::move(find);
  updateLooking();
}

void MotionService::look() {
  if (auto found = find_ ? find_() : nullptr) {
    adopt(std::move(found));
  }
}

/// The runner was told at the start that no steps would be counted until the accelerometer could be read, and is told
/// nothing more: the steps simply come.
void MotionService::adopt(std::unique_ptr<AccelerationSource> source) {
  find_ = nullptr;
  lookTimer_.stop();
  source_ = std::move(source);
  source_->onSample = [this](const AccelerationSample& sample) { deliver(sample); };
  source_->onFailure = [this](const QString& failure) { failed(failure); };
  clearProblem();
  logInfo(u"An accelerometer was found after the start, so steps are counted from now on"_s);
  if (!users_.empty()) {
    source_->start(intervalSec_);
  }
  if (sourceListener_) {
    const auto listener = sourceListener_;
    listener();
  }
}

void MotionService::updateLooking() {
  if (find_ && runKind_ != RunKind::None && !users_.empty()) {
    if (!lookTimer_.isActive()) {
      lookTimer_.start(kLookSec, [this] { look(); });
    }
  } else {
    lookTimer_.stop();
  }
}

// Between runs, as at Home, where the engine reads the accelerometer too, the next run may be of either kind, and an
// indoor one has no GPS to go on by.
QString MotionService::stopText(RunKind kind) {
  switch (kind) {
    case RunKind::Indoors:
      return localized(
          u"The accelerometer stopped (%@), so steps are no longer counted: this indoor run measures "
          u"nothing until it reads again."_s);
    case RunKind::Outdoors:
      return localized(
          u"The accelerometer stopped (%@), so steps are no longer counted: the run goes on by GPS alone."_s);
    case RunKind::None:
      break;
  }
  return localized(
      u"The accelerometer stopped (%@), so no steps are counted until it reads again: an outdoor run "
      u"goes on by GPS alone meanwhile, and an indoor one measures nothing."_s);
}

void MotionService::failed(const QString& failure) {
  // A source tried again fails again, often for the same reason, until the device is back: one failure.
  if (!std::exchange(failure_, failure).isEmpty()) {
    return;
  }
  problem_ = localizedStringWithFormat(stopText(runKind_), failure);
  isProblemTold_ = false;
  tellProblem();
}

void MotionService::beginRun(bool isIndoors) {
  runKind_ = isIndoors ? RunKind::Indoors : RunKind::Outdoors;
  if (source_ && !failure_.isEmpty() && !users_.empty()) {
    source_->start(intervalSec_);
  } else if (source_ && !users_.empty()) {
    source_->runBegins();
  }
  if (!source_) {
    look();
    updateLooking();
  }
}

void MotionService::endRun() {
  runKind_ = RunKind::None;
  updateLooking();
}

void MotionService::setProblemListener(std::function<void(const QString&)> listener) {
  problemListener_ = std::move(listener);
  tellProblem();
}

void MotionService::tellProblem() {
  if (!problem_.isEmpty() && problemListener_ && !std::exchange(isProblemTold_, true)) {
    const auto listener = problemListener_;
    listener(problem_);
  }
}

void MotionService::clearProblem() {
  problem_.clear();
  if (std::exchange(isProblemTold_, false) && recoveryListener_) {
    const auto listener = recoveryListener_;
    listener();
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
  updateLooking();
}

void MotionService::remove(Accelerometer& user) {
  std::erase_if(users_, [&](const auto& other) { return other.get() == &user; });
  if (source_ && users_.empty()) {
    source_->stop();
  }
  updateLooking();
}

void MotionService::deliver(const AccelerationSample& sample) {
  if (!failure_.isEmpty()) {
    failure_.clear();
    clearProblem();
  }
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
