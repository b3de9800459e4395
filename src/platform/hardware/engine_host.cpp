/*
 * Answers the engine's questions about time, folders and device from the platform's shared
 * services, turning Qt strings and paths into standard ones. Sensor data flows the other way:
 * hooks set in the constructor pass samples, fixes and errors to the engine's listener. Timers
 * handed to the engine wrap the platform's own.
 */
#include "platform/hardware/engine_host.h"

#include <QDir>

#include "platform/calendar.h"
#include "platform/device/device.h"
#include "platform/device/life_cycle.h"
#include "platform/folders.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

class EngineTimer : public engine::Timer {
public:
  EngineTimer(double intervalSec, Mode mode, std::function<void()> callback)
      : intervalSec_(intervalSec), mode_(mode), callback_(std::move(callback)) {
    start();
  }

  // A running timer only has its next firing moved to a full interval from now, and one that is no
  // longer active is started afresh. A 5 s timer restarted after 3 s is thus due at 8 s, not at 5
  // s.
  void restart() override {
    if (timer_.isActive()) {
      timer_.setFireDate(Date::now() + intervalSec_);
    } else {
      start();
    }
  }

private:
  void start() {
    if (mode_ == Mode::Repeating) {
      timer_.start(intervalSec_, callback_);
    } else {
      timer_.startOnce(intervalSec_, callback_);
    }
  }

  double intervalSec_;
  Mode mode_;
  std::function<void()> callback_;
  platform::Timer timer_;
};

// Absolute, so that the path still holds if the working directory changes, and in the bytes that
// the file system uses rather than UTF-16.
std::filesystem::path nativePath(const QString& path) {
  return QFile::encodeName(QDir(path).absolutePath()).toStdString();
}

}  // namespace

EngineHost::EngineHost() {
  // The hooks look at `listener_` at each delivery, so it may be set, replaced or cleared at any
  // time. What arrives while it is null is dropped.
  accelerometer_.onSample = [this](const AccelerationSample& sample) {
    if (listener_) {
      listener_->didAccelerate(sample);
    }
  };
  location_.onFix = [this](const PositionFix& fix) {
    if (listener_) {
      listener_->didUpdateToLocation(fix);
    }
  };
  location_.onError = [this](LocationError error) {
    if (listener_) {
      listener_->locationDidFail(error);
    }
  };
}

double EngineHost::nowUtcSec() const {
  return Date::now().secondsSince1970();
}

// Seconds, positive east of UTC: two hours ahead gives 7200. It holds for the moment of the call,
// as daylight saving time can change it.
int EngineHost::localTimeOffsetSec() const {
  return dateTimeFromDate(Date::now()).offsetFromUtc();
}

std::unique_ptr<engine::Timer> EngineHost::startTimer(double intervalSec, engine::Timer::Mode mode,
                                                      std::function<void()> callback) {
  return std::make_unique<EngineTimer>(intervalSec, mode, std::move(callback));
}

void EngineHost::startAccelerometerUpdates(double intervalSec) {
  // The interval is set on the shared service, not on this host's accelerometer, and stopping the
  // updates does not put it back.
  MotionService::shared().setUpdateInterval(intervalSec);
  accelerometer_.start();
}

engine::HostFolders EngineHost::folders() const {
  const Folders& folders = Folders::shared();
  // `tmp` lies inside the caches folder; its path is only named here, not created.
  return {.documents = nativePath(folders.documents()),
          .caches = nativePath(folders.caches()),
          .temporary = nativePath(folders.caches(u"tmp"_s)),
          .bundle = nativePath(resourcePath({}))};
}

engine::DeviceFacts EngineHost::device() const {
  const DeviceFacts& facts = Device::current().facts();
  return {.systemVersion = facts.systemVersionNumber(),
          .machine = facts.machine.toStdString(),
          .model = facts.model.toStdString(),
          .localizedModel = facts.model.toStdString(),
          .systemName = facts.systemName.toStdString(),
          .identifier = facts.uniqueIdentifier.toStdString()};
}

bool EngineHost::isInForeground() const {
  return LifeCycle::shared().state() == ApplicationState::Active;
}

double EngineHost::backgroundTimeRemainingSec() const {
  return LifeCycle::shared().backgroundTimeRemainingSec();
}

void EngineHost::writeLog(std::string_view line) {
  // A `string_view` need not end in a null, so the length goes along. Trimming takes off the
  // engine's line break, if there is one, and also any indentation.
  logInfo(QString::fromUtf8(line.data(), std::ssize(line)).trimmed());
}

}  // namespace velora::platform
