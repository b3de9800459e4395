#pragma once

#include "model/records/person.h"

namespace velora::model {

class Challenge;
class Message;

inline constexpr double kMillisecondsPerSecond = 1000;

/// One person in one Tag game. The results are in the game service's units.
class Participant : public Entity<Participant> {
public:
  static constexpr std::string_view kEntityName = "Participant";

  /// The `rank` of a player whom the service has not ranked.
  static constexpr int kNoRank = -1;

  Attribute<bool> isOwner{this, "isOwner"};
  /// This player is IT.
  Attribute<bool> itUser{this, "itUser"};
  Attribute<int> rank{this, "rank"};
  Attribute<bool> winner{this, "winner"};
  Attribute<int> status{this, "status"};

  /// The day of the run.
  Attribute<platform::Date> dateStarted{this, "dateStarted"};
  /// In kilometers.
  Attribute<double> distance{this, "distance", 0};
  /// In milliseconds.
  Attribute<double> duration{this, "duration", 0};
  /// When the player ran, in a Last to Run game.
  Attribute<platform::Date> dateEnded{this, "dateEnded"};

  ToOne<Person> person{this, "person", "participations"};
  ToOne<Challenge> challenge{this, "challenge", "participants"};
  ToMany<Message> messages{this, "messages", "participant"};

  /// Made if need be. Null when either is null or deleted.
  static Ref<Participant> getParticipantWithChallenge(const Ref<Challenge>& game, const Ref<Person>& who);

  Ref<Person> getPerson() const { return person(); }
  bool isCurrentUser() const;

  /// By the results, and by the service's rank.
  bool hasRun() const { return hasDistanceOrTime() || dateEnded.isSet(); }
  bool hasRunByRank() const { return rank() != 0; }

  /// These four look at the whole game, and only at distances and times.
  bool nobodyRan() const;
  bool onlyOneWhoRan() const;
  double distanceRecordForChallenge() const;
  double durationRecordForChallenge() const;

  /// The length of the player's bar: 1 for the best or, while the game is `inProgress`, a little less.
  double progressForGameInProgress(bool inProgress) const;
  double progress() const { return progressForGameInProgress(false); }

  /// "3.10 mi", "25:00", "7:15 AM", "Ran" or "Waiting".
  QString achievementString() const;

private:
  bool hasDistanceOrTime() const { return distance > 0 || duration > 0; }
  Refs<Participant> playersOfGame() const;
  double bestInGame(Attribute<double> Participant::*result) const;
};

}  // namespace velora::model
