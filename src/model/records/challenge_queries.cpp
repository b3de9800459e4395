/*
 * Finds, makes and lists stored games. The lists are built from a few shared predicates, which
 * look at the clock when the query runs, and from two fetch helpers that fix the order. Lookup
 * goes by service id, and drafts carry negative ids, so one path serves both drafts and games that
 * the service knows.
 */
#include "model/format/text_parts.h"
#include "model/records/challenge.h"
#include "model/records/run_database.h"
#include "model/records/workout.h"
#include "platform/text.h"

namespace velora::model {

namespace {

using platform::Date;

Ref<Challenge> findByID(std::optional<qint64> id) {
  // An id that is no number matches no game, not even one whose id is 0.
  return Challenge::first([id](const Challenge& game) { return id && game.serviceID == *id; });
}

Refs<Challenge> newestFirst(Predicate<Challenge> where) {
  return Challenge::fetch({.where = std::move(where), .sortedBy = descending(&Challenge::created)});
}

Refs<Challenge> latestEndFirst(Predicate<Challenge> where) {
  return Challenge::fetch({.where = std::move(where), .sortedBy = descending(&Challenge::serviceEndDate)});
}

bool isOver(const Challenge& game) {
  return game.serviceEndDate < Date::now();
}

bool awaitsUser(const Challenge& game) {
  return game.isActive() && !game.currentUserHasRun();
}

// Serves both the list and the count, so the two agree. `activeChallengeNotRanExist` leaves out
// the test of the start and can be true while the count is 0.
bool awaitsUserNow(const Challenge& game) {
  return game.created <= Date::now() && awaitsUser(game);
}

}  // namespace

bool Challenge::challengeExistsWithID(const QString& id) {
  return findByID(largeNumberFromServiceID(id)) != nullptr;
}

Ref<Challenge> Challenge::getChallengeForID(const QString& id) {
  const std::optional<qint64> number = largeNumberFromServiceID(id);
  Ref<Challenge> game = findByID(number);
  if (!game && number) {
    // The new record gets its id at once, so that the next lookup finds it, but it is not saved
    // here.
    game = create();
    game->serviceID = number;
  }
  return game;
}

Ref<Challenge> Challenge::getNewChallengeObject() {
  // A draft that still has the id -1 is returned again instead of a second one being made.
  return getChallengeForID(QString::number(kNewID));
}

void Challenge::deleteEmptyChallenges() {
  // 0 is the default of `serviceID`, so records that were given no id go, while drafts with -1 or
  // -2 stay.
  deleteWhere([](const Challenge& game) { return game.serviceID == kEmptyID; });
  save();
}

Refs<Challenge> Challenge::getAllChallenges() {
  return fetch({.where = [](const Challenge& game) {
    return game.serviceID > 0 && !game.userHasDeleted() && !game.ignoredState();
  }});
}

Refs<Challenge> Challenge::getAllActiveChallenges() {
  return newestFirst(&Challenge::isActive);
}

bool Challenge::activeChallengeNotRanExist() {
  return countWhere(awaitsUser) > 0;
}

Refs<Challenge> Challenge::activeChallengeNotRan() {
  return newestFirst(awaitsUserNow);
}

int Challenge::numberOfActiveChallengesNotRun() {
  return static_cast<int>(countWhere(awaitsUserNow));
}

Refs<Challenge> Challenge::getValidChallengesForWorkout(const Workout& run) {
  return newestFirst([&run](const Challenge& game) {
    // Matters only for Last to Run. With a goal of 3,000 m a run of 2,999 m is too short and one
    // of 3,000 m fits; a run that begins exactly at the start of the game is not too early.
    const bool isTooEarlyOrShort = game.created > run.date() || game.goal > run.distance();
    return awaitsUser(game) && !(game.isLastToRunGame() && isTooEarlyOrShort);
  });
}

QStringList Challenge::getAllFinishedChallengeIds() {
  const auto isFinished = [](const Challenge& game) {
    return !game.userHasDeleted() && isOver(game) && game.hasItUser();
  };
  QStringList ids;
  for (const Ref<Challenge>& game : latestEndFirst(isFinished)) {
    ids << QString::number(game->serviceID());
  }
  return ids;
}

Refs<Challenge> Challenge::getAllFinishedChallenges(bool onlyMine) {
  if (!onlyMine) {
    // Looks neither at the end date nor at `userHasDeleted`.
    return latestEndFirst(&Challenge::hasItUser);
  }
  return latestEndFirst([](const Challenge& game) {
    return !game.userHasDeleted() && isOver(game) && (game.hasItUser() || game.currentUserHasRun());
  });
}

Refs<Challenge> Challenge::getAllFinishedChallengesThatUserParticipatedInOrHasItUser() {
  return latestEndFirst([](const Challenge& game) {
    const Ref<Participant> user = game.currentUserParticipant();
    // Asks the user's player record, not `currentUserHasRun`, so an attached run does not count by
    // itself.
    return isOver(game) && (game.hasItUser() || (user && user->hasRun()));
  });
}

Refs<Challenge> Challenge::getAllChallengesWhereCurrentUserIsIt() {
  return latestEndFirst(&Challenge::currentUserIsIt);
}

Refs<Challenge> Challenge::addChallenge(const Ref<Challenge>& game, Refs<Challenge> games) {
  if (std::ranges::none_of(games, [&](const Ref<Challenge>& other) { return other->serviceID == game->serviceID(); })) {
    games.push_back(game);
  }
  return games;
}

void Challenge::checkChallengeForIgnoredStateAndAddToArray(Refs<Challenge>& games) const {
  if (!ignoredState()) {
    games.push_back(ref());
  }
}

void Challenge::checkChallengeForEveryoneRanAndIgnoredStateAndAddToArray(Refs<Challenge>& games) const {
  // `everyoneRan` is true for a game without players, so such a game is left out too.
  if (!everyoneRan() && !isLastToRunGame()) {
    checkChallengeForIgnoredStateAndAddToArray(games);
  }
}

bool Challenge::showITBanner(Date lastITDate) {
  const double lengthSec = RunDatabase::host().remoteSetting(u"itBannerLengthInSecondsPostChallenge"_s).toDouble();
  const auto isRematch = [lastITDate](const Challenge& game) {
    return game.isActive() && game.currentUserIsOwner() && game.created > lastITDate;
  };
  // With a length of 3,600 seconds the banner is gone one hour after `lastITDate`. A game counts
  // as a rematch only if it is active, owned by the user and starts later than that date.
  return Person::currentUser() && lastITDate + lengthSec > Date::now() && countWhere(isRematch) == 0;
}

}  // namespace velora::model
