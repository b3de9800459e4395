/*
 * Finds or makes a player's record in a Tag game and works out from the results how that player
 * stands. The comparisons go through `playersOfGame`: `nobodyRan`, `onlyOneWhoRan` and
 * `bestInGame` scan its list afresh at each call, and `progressForGameInProgress` builds the bar's
 * length from all three. `achievementString` looks at the game's kind and the player's own results
 * instead, and hides them while a blind game is still closed to the user.
 */
#include "model/records/participant.h"

#include "model/format/date_math.h"
#include "model/format/date_text.h"
#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/records/challenge.h"
#include "model/settings/units.h"
#include "platform/text.h"

namespace velora::model {

namespace {

// The leader's bar stops short of the end while somebody may still overtake.
constexpr double kInProgressScale = 0.8;

QString distanceText(double kilometers) {
  // To the millimeter first, or 4.1 km would be 4099.999… m and be rounded down to 4.09.
  const double meters = roundDouble(metersFromKilometers(kilometers), 3);
  return distanceStringConvertedForCurrentVLDistanceUnits(meters, true, platform::Rounding::Floor) + u' ' +
         currentDistanceUnitsAbbreviation();
}

QString finishText(platform::Date date) {
  return dateOccurredToday(date) ? shortTime(date) : QString(shortDate(date) + u' ' + shortTime(date));
}

}  // namespace

// The same person may be held in two records, so a player matches by record first, then by e-mail
// address if `who` is known only by that, otherwise by member id. Without this a second record
// would enter the person twice. A new player is not saved here.
Ref<Participant> Participant::getParticipantWithChallenge(const Ref<Challenge>& game, const Ref<Person>& who) {
  if (!game || !who || game->isDeleted() || who->isDeleted()) {
    return nullptr;
  }
  Ref<Participant> player = game->participants.find([&who](const Participant& candidate) {
    const Ref<Person> other = candidate.person();
    return other && (other == who || (who->isEmailSource() ? who->hasSameEmail(*other) : who->hasSameMemberID(*other)));
  });
  if (!player) {
    player = create();
    player->person = who;
    player->challenge = game;
  }
  return player;
}

bool Participant::isCurrentUser() const {
  const Ref<Person> user = Person::currentUser();
  return user && person.isSet() && (person == user || user->hasSameMemberID(*person()));
}

// A player without a game gets an empty list, for which `nobodyRan` is true and both records are
// 0.
Refs<Participant> Participant::playersOfGame() const {
  return challenge.isSet() ? challenge()->participants() : Refs<Participant>();
}

bool Participant::nobodyRan() const {
  return std::ranges::none_of(playersOfGame(), &Participant::hasDistanceOrTime);
}

// Somebody ran and no other player did, so it must have been this one. A finishing time alone does
// not count.
bool Participant::onlyOneWhoRan() const {
  const auto isRival = [this](const Ref<Participant>& other) {
    return other.get() != this && other->hasDistanceOrTime();
  };
  return !nobodyRan() && std::ranges::none_of(playersOfGame(), isRival);
}

double Participant::bestInGame(Attribute<double> Participant::*result) const {
  double best = 0;
  for (const Ref<Participant>& player : playersOfGame()) {
    best = std::max(best, (*player.*result)());
  }
  return best;
}

double Participant::distanceRecordForChallenge() const {
  return bestInGame(&Participant::distance);
}

double Participant::durationRecordForChallenge() const {
  return bestInGame(&Participant::duration);
}

// With a best of 10 km, a player at 5 km gets 0.8 * 5 / 10 = 0.4 during the game and 0.5 after it.
double Participant::progressForGameInProgress(bool inProgress) const {
  const double scale = inProgress ? kInProgressScale : 1;
  if (onlyOneWhoRan()) {
    return scale;
  }
  // This also catches a player without a game, so `challenge()` can be used below.
  if (nobodyRan()) {
    return 0;
  }
  const auto result = challenge()->typeOfChallenge == VLTagMode::Time ? &Participant::duration : &Participant::distance;
  const double best = bestInGame(result);
  // The best is 0 when the runs have only the other kind of result, and would divide by zero.
  return best > 0 ? scale * (this->*result)() / best : 0;
}

QString Participant::achievementString() const {
  const Ref<Challenge> game = challenge();
  // Must come before the other cases, which would give the result away.
  if (game && game->blind() && !game->currentUserHasRun()) {
    return platform::localized(hasDistanceOrTime() ? u"Ran"_s : u"Waiting"_s);
  }
  if (!game || !hasRun()) {
    return platform::localized(u"Waiting"_s);
  }
  if (game->typeOfChallenge == VLTagMode::Distance) {
    return distanceText(distance());
  }
  // The user's own run has no finishing time until the service has seen it.
  if (game->isLastToRunGame()) {
    return dateEnded.isSet() ? finishText(dateEnded()) : platform::localized(u"Ran"_s);
  }
  // 1,500,000 ms become 1500 s, shown as "25:00".
  return stringWithTime(duration() / kMillisecondsPerSecond);
}

}  // namespace velora::model
