#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "model/settings/setting_types.h"

namespace velora::model {
class Workout;
}

namespace velora::screens {

/// One of the runner's bests, and the run that holds it.
struct PersonalRecord {
  bool isDistance() const { return category == model::VLDoMoreBeatMode::FarthestRun; }
  /// Only a run that the service knows opens from the records.
  bool canOpen() const;
  /// "records>fastest5K".
  QString pageName() const;

  model::VLDoMoreBeatMode category;
  /// Meters for the farthest run, otherwise seconds.
  double value;
  std::shared_ptr<model::Workout> workout;
};

/// What a split that no run holds does to the longer ones.
enum class MissingSplit { EndsTheList, IsSkipped };

/// The farthest run, the longest run, and the fastest splits from the kilometer up.
std::vector<PersonalRecord> personalRecords(MissingSplit missingSplit);

}  // namespace velora::screens
