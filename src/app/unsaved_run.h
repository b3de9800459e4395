#pragma once

#include <memory>

#include <QPointer>

#include "platform/timer.h"

namespace velora::engine {
class ActivityRecording;
}

namespace velora::model {
class Workout;
}

namespace velora::ui {
class Dialog;
}

namespace velora::app {

/// A run that ended while it could not be stored, as on a full disk or a read-only database, kept until its end is. Its
/// recording tries again by itself; this tries the run's record after it, every ten seconds, and then offers the run
/// for upload as its summary did. The runner hears that the run is not saved, and then that it is.
class UnsavedRun {
public:
  UnsavedRun(std::shared_ptr<model::Workout> run, std::shared_ptr<engine::ActivityRecording> recording);

  bool isStored() const { return run_ == nullptr; }

private:
  void retry();

  std::shared_ptr<model::Workout> run_;
  std::shared_ptr<engine::ActivityRecording> recording_;
  platform::Timer retries_;
  QPointer<ui::Dialog> notSavedAlert_;
};

}  // namespace velora::app
