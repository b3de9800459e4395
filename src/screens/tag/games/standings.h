#pragma once

#include "model/records/challenge.h"

namespace velora::screens {

enum class GameState { NotRun = 0, HasRun = 1, Ended = 2 };

GameState stateOfGame(const model::Challenge& game);
/// In a blind game and in Last to Run, a player sees nobody's result before having run.
bool hidesResults(const model::Challenge& game, GameState state);

/// The players of a game as its detail screen groups them.
struct Standings {
  struct Group {
    QString title;
    model::Refs<model::Participant> players;
  };

  static Standings of(const model::Challenge& game, GameState state);
  /// "And 2 others."; empty when everybody is listed.
  QString othersText() const;

  std::vector<Group> groups;
  /// The one who is losing, alone in the first group; null while there is no result to show.
  model::Ref<model::Participant> trailing;
  /// Guests without a screen name, whose addresses the others are not shown.
  int unnamedCount = 0;
};

}  // namespace velora::screens
