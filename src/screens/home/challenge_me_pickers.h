#pragma once

#include "screens/common/pickers/vl_picker_controller.h"

namespace velora::screens {

struct GoalRange;

/// A picker that proposes a little more than the last run.
class ChallengeMePickerController : public VLPickerController {
protected:
  /// `lastRun` is what the last run achieved, with its unit.
  ChallengeMePickerController(PickerSetup setup, const QString& title, const QString& lastRun, QString pageName);

  void viewDidLoad() override;

private:
  QString upperText_;
  QString pageName_;
};

class ChallengeMeFartherPickerController : public ChallengeMePickerController {
public:
  explicit ChallengeMeFartherPickerController(double lastRunMeters);

private:
  explicit ChallengeMeFartherPickerController(const GoalRange& range);
};

/// The goal is the last run's distance at the chosen pace.
class ChallengeMeFasterPickerController : public ChallengeMePickerController {
public:
  ChallengeMeFasterPickerController(double lastRunMetersPerSec, double lastRunMeters);

  void done() override;

private:
  ChallengeMeFasterPickerController(const GoalRange& range, double lastRunMeters);

  double referenceMeters_;
};

class ChallengeMeLongerPickerController : public ChallengeMePickerController {
public:
  explicit ChallengeMeLongerPickerController(double lastRunSec);

private:
  explicit ChallengeMeLongerPickerController(const GoalRange& range);
};

}  // namespace velora::screens
