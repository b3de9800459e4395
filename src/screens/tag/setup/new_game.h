#pragma once

#include "model/records/challenge.h"
#include "screens/tag/setup/invitees.h"

namespace velora::screens {

/// What the owner has chosen for a game that the service does not know yet.
struct NewGame {
  /// With the type and the options that the set-up screens have stored.
  static NewGame fromSettings(Invitees people, const QString& note);

  /// Fills the one stored game that is being composed. Nothing of an earlier attempt stays in it.
  model::Ref<model::Challenge> makeChallenge() const;
  /// What analytics hears of it, by the numbers of the props.
  std::map<int, QString> trackedProps() const;

  model::VLTagMode type;
  Invitees people;
  QString note;
  bool blind = false;
  double minimumMeters = 0;
};

/// "type_distance", "type_time" or "type_last_to_run".
QString trackedNameOfGameType(model::VLTagMode type);

}  // namespace velora::screens
