/*
 * Works out the state, players and scoreboard of one Tag game from its stored fields. State is
 * computed from the clock and the players at each call, so an answer can change with no write in
 * between. Players are split by `hasRun` into two lists with different orders, and
 * `fillDataFromWorkout` carries an attached run over to the user's player.
 */
#include "model/records/challenge.h"

#include "model/records/message.h"
#include "model/records/run_database.h"
#include "model/records/workout.h"
#include "model/settings/units.h"
#include "platform/text.h"

namespace velora::model {

namespace {

using platform::Date;

// The year 4001.
constexpr Date kDistantFuture = Date::since1970(64'092'211'200);

bool precedesByName(const Ref<Participant>& a, const Ref<Participant>& b) {
  return precedesByScreenName(a->person(), b->person());
}

// The worst result sorts first: the least distance, the least time or, in Last to Run, the latest
// end. For equal distances or times whoever is IT leads, since `!itUser()` is false for them and
// false sorts before true. An unknown type falls through to the order by name.
bool precedesOnScoreboard(VLTagMode type, const Ref<Participant>& a, const Ref<Participant>& b) {
  switch (type) {
    case VLTagMode::Distance:
      return std::pair(a->distance(), !a->itUser()) < std::pair(b->distance(), !b->itUser());
    case VLTagMode::Time:
      return std::pair(a->duration(), !a->itUser()) < std::pair(b->duration(), !b->itUser());
    case VLTagMode::LastToRun:
      return std::pair(b->dateEnded(), a->itUser()) < std::pair(a->dateEnded(), b->itUser());
  }
  return precedesByName(a, b);
}

}  // namespace

// Without a service end the far future stands in, so that the full length decides. With a length
// of 86,400 seconds and a service end two days after the start, the game ends after one day.
Date Challenge::endDate() const {
  const Date serviceEnd = serviceEndDate.optional().value_or(kDistantFuture);
  const double lengthSec = RunDatabase::host().remoteSetting(u"challengeLengthInSeconds"_s).toDouble();
  // Remote settings that lack the length must not end every game at its start.
  return created.isSet() && lengthSec > 0 ? std::min(created() + lengthSec, serviceEnd) : serviceEnd;
}

// Goes by the service's end, not by `endDate()`. Games that the service does not know have ids of
// 0 or less and never count as active.
bool Challenge::isActive() const {
  return serviceEndDate > Date::now() && serviceID > 0 && !userHasDeleted() && !hasItUser();
}

bool Challenge::lastToRun(bool afterEnd) const {
  return isLastToRunGame() && (serviceEndDate < Date::now()) == afterEnd;
}

Ref<Person> Challenge::getOwner() const {
  const Ref<Participant> owner = participants.find([](const Participant& player) { return player.isOwner(); });
  return owner ? owner->person() : nullptr;
}

Ref<Participant> Challenge::getItUser() const {
  return participants.find([](const Participant& player) { return player.itUser(); });
}

bool Challenge::currentUserIsOwner() const {
  return participants.find([](const Participant& p) { return p.isOwner() && p.isCurrentUser(); }) != nullptr;
}

bool Challenge::currentUserIsIt() const {
  const Ref<Participant> it = getItUser();
  return it && it->isCurrentUser();
}

bool Challenge::currentUserHasRun() const {
  if (!Person::currentUser()) {
    return false;
  }
  // In Last to Run an attached run is not enough: it must have met the goal. Otherwise the user's
  // player record decides.
  if (isLastToRunGame() ? goalCompleted : workout.isSet()) {
    return true;
  }
  return participants.find([](const Participant& p) { return p.hasRun() && p.isCurrentUser(); }) != nullptr;
}

// True for a game without players.
bool Challenge::everyoneRan() const {
  return std::ranges::all_of(participants(), &Participant::hasRun);
}

Refs<Participant> Challenge::alreadyRan() const {
  Refs<Participant> players = participants.filter(&Participant::hasRun);
  std::ranges::stable_sort(players, std::bind_front(precedesOnScoreboard, typeOfChallenge()));
  return players;
}

Refs<Participant> Challenge::yetToRun() const {
  Refs<Participant> players = participants.filter(std::not_fn(&Participant::hasRun));
  // The user is moved up only after the sort, and by a stable partition, so the others stay in
  // order of name.
  std::ranges::stable_sort(players, precedesByName);
  // Not the ranges form: the clang of clang-tidy 14 cannot read the subrange that libstdc++ 12 returns from it.
  std::stable_partition(players.begin(), players.end(), std::mem_fn(&Participant::isCurrentUser));
  return players;
}

void Challenge::addPeople(const Refs<Person>& people) {
  for (const Ref<Person>& person : people) {
    // Reads `person` unchecked, so the null test below must stay ahead of the search.
    const auto isThem = [&person](const Participant& player) {
      const Ref<Person> other = player.person();
      return other && (person->hasSameMemberID(*other) || person->hasSameEmail(*other));
    };
    if (person && !participants.find(isThem)) {
      Participant::getParticipantWithChallenge(ref(), person);
    }
  }
}

void Challenge::fillDataFromWorkout() {
  const Ref<Workout> run = workout();
  const Ref<Participant> player = currentUserParticipant();
  if (!run || !player) {
    return;
  }
  // Players hold kilometers and milliseconds, runs hold meters and seconds: 5,000 m in 1,500 s
  // becomes 5 and 1,500,000.
  player->distance = kilometersFromMeters(run->distance());
  player->duration = run->duration() * kMillisecondsPerSecond;
  player->dateStarted = run->date;
}

Refs<Message> Challenge::getSortedMessages(bool latestFirst) const {
  Refs<Message> sorted = messages();
  std::ranges::stable_sort(sorted, {}, [](const Ref<Message>& comment) { return comment->created(); });
  if (latestFirst) {
    std::ranges::reverse(sorted);
  }
  return sorted;
}

void Challenge::prepareForDeletion() {
  for (const Ref<Message>& comment : messages()) {
    comment->deleteObject();
  }
  for (const Ref<Participant>& player : participants()) {
    player->deleteObject();
  }
}

}  // namespace velora::model
