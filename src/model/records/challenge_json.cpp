/*
 * Turns the game service's JSON into stored games, players, people and comments. A full game lists
 * its members as objects, a list entry only as ids or emails, but both read the rules and make a
 * player IT in the same way. Records are found or made by id, and for the most part a key that is
 * absent leaves the stored value alone. The rules must be read before the members, because the
 * type of the game decides what a member's progress means.
 */
#include "model/format/date_text.h"
#include "model/format/html_entities.h"
#include "model/records/challenge.h"
#include "model/records/message.h"
#include "model/records/run_database.h"
#include "model/records/workout.h"
#include "model/settings/units.h"
#include "platform/text.h"

namespace velora::model {

namespace {

using platform::Value;

/// Null for a key that is absent, which changes nothing in the records.
const Value* present(const Value& json, const QString& key) {
  // The pointer leads into `json` and must not outlive it.
  return json[key].isNull() ? nullptr : &json[key];
}

/// The game service scrambles the ids of runs: a rotation within 31 bits, and a mask.
qint64 runIDFromGameService(qint64 scrambled) {
  constexpr qint64 kLow31Bits = 0x7FFF'FFFF;
  constexpr int kRotation = 5;
  constexpr qint64 kMask = 0x6D41E7;
  const qint64 bits = scrambled & kLow31Bits;
  // Rotates right by 5: 33 becomes 1, with its lowest bit wrapped round to bit 26, which makes
  // 67,108,865 before the mask. The left shift needs the 64-bit type, and the outer `&` drops what
  // went past bit 30.
  return ((bits >> kRotation | bits << (31 - kRotation)) & kLow31Bits) ^ kMask;
}

// Keeps a game to one IT: the former one is cleared before the new one is set. The player must
// already belong to a game.
void makeIt(const Ref<Participant>& it) {
  if (const Ref<Participant> former = it->challenge()->getItUser(); former && former != it) {
    former->itUser = false;
  }
  it->itUser = true;
}

/// What both forms of a game have in common.
void readRules(Challenge& game, const Value& json) {
  if (const Value* definition = present(json, u"definition"_s)) {
    game.typeOfChallenge = Challenge::numberFromTextChallengeName(definition->toText());
  }
  // Tests the stored type, so it works even when this JSON has no "definition". A Last to Run game
  // is blind whatever the service says.
  if (game.isLastToRunGame()) {
    game.blind = true;
  }
  if (const Value* kilometers = present(json, u"tag_challenge_goal"_s)) {
    game.goal = metersFromKilometers(kilometers->toDouble());
  }
  if (const Value* count = present(json, u"challengeMessageCount"_s)) {
    game.challengeMessageCount = count->toInt();
  }
}

// "0" stands for no picture of one's own and gives the default address. Anything else is unescaped
// and then only its spaces are escaped again: "a%20b%2Fc" becomes "a%20b/c".
QString avatarAddress(const QString& profileUrl) {
  if (profileUrl == u"0"_s) {
    return RunDatabase::host().remoteSetting(u"defaultAvatarURL"_s).toText();
  }
  return QUrl::fromPercentEncoding(profileUrl.toUtf8()).replace(u' ', u"%20"_s);
}

void readPerson(Person& person, const Value& member) {
  if (const Value* name = present(member, u"screenName"_s)) {
    person.screenName = name->toText();
  }
  person.addEmailToPerson(member[u"email"_s].toText());
  // Without the test for an empty stored id, a member whose id reads as empty would be taken for
  // the user. The mark is only ever set here, not cleared.
  if (const QString userId = RunDatabase::host().storedMemberId();
      !userId.isEmpty() && userId == member[u"id"_s].toText()) {
    person.isCurrentUser = true;
  }
  if (const Value* gender = present(member, u"gender"_s)) {
    person.genderMale = gender->toText() == u"male"_s;
  }
  if (const Value* url = present(member, u"profileUrl"_s)) {
    person.remoteAvatarPath = avatarAddress(url->toText());
  }
}

/// A progress of 0 leaves a result that the service has not seen yet.
void readProgress(Participant& player, const Value& member, VLTagMode type) {
  const double progress = member[u"progress"_s].toDouble();
  if (progress == 0) {
    return;
  }
  if (type == VLTagMode::Distance) {
    player.distance = progress;
  } else if (type == VLTagMode::Time) {
    player.duration = progress;
  } else if (type == VLTagMode::LastToRun) {
    // The progress of Last to Run is the moment of the end in milliseconds since 1970, so 90,000
    // gives 90 seconds. The distance comes under a key of its own, and 0 leaves the stored one.
    player.dateEnded = platform::Date::since1970(progress / kMillisecondsPerSecond);
    if (const double kilometers = member[u"distance"_s].toDouble(); kilometers != 0) {
      player.distance = kilometers;
    }
  }
}

void readMember(const Ref<Challenge>& game, const Value& member) {
  const QString id = member[u"id"_s].toText();
  // An id of "-1" marks a member who can be told only by email.
  const Ref<Person> person =
      id == u"-1"_s ? Person::personForEmail(member[u"email"_s].toText()) : Person::personForID(id);
  if (!person) {
    return;
  }
  readPerson(*person, member);

  const Ref<Participant> player = Participant::getParticipantWithChallenge(game, person);
  if (member[u"owner"_s].toText() == u"1"_s) {
    player->isOwner = true;
  }
  if (const Value* rank = present(member, u"rank"_s)) {
    // An empty rank means that there is none, which is not the same as an absent key: that keeps
    // the old rank.
    player->rank = rank->toText().isEmpty() ? Participant::kNoRank : rank->toInt();
  }
  if (const Value* status = present(member, u"status"_s)) {
    player->status = status->toInt();
  }
  readProgress(*player, member, game->typeOfChallenge());
  if (const Value* day = present(member, u"runDate"_s)) {
    player->dateStarted = dateFromString(day->toText(), dateFormatString());
  }
  person->reconcile();
}

void readComment(const Ref<Challenge>& game, const Value& json) {
  const Ref<Message> comment = Message::getMessageFromJSON(json);
  if (!comment) {
    return;
  }
  comment->challenge = game;
  // Authors are given by screen name only, so the members, who bring those names, have to be read
  // before the comments. A comment whose author is not found is kept without a player.
  if (const Ref<Person> author = Person::personForScreenName(json[u"screenName"_s].toText())) {
    comment->participant = Participant::getParticipantWithChallenge(game, author);
  }
}

void readListedPlayer(const Ref<Challenge>& game, const Value& json, const QString& name, const QString& userId) {
  const Ref<Person> person = name.contains(u'@') ? Person::personForEmail(name) : Person::personForID(name);
  const Ref<Participant> player = Participant::getParticipantWithChallenge(game, person);
  // This also guards the uses of `person` below, which rely on a null person giving a null player.
  if (!player) {
    return;
  }
  if (name == json[u"owner"_s].toText()) {
    player->isOwner = true;
    if (const Value* screenName = present(json, u"ownerScreenName"_s)) {
      person->screenName = screenName->toText();
    }
  }
  if (name == json[u"itUser"_s].toText()) {
    makeIt(player);
  }
  if (name == userId) {
    person->isCurrentUser = true;
  }
}

}  // namespace

Ref<Challenge> Challenge::getChallengeFromJSON(const Value& json) {
  Ref<Challenge> game = getChallengeForID(json[u"id"_s].toText());
  if (!game) {
    return nullptr;
  }
  if (const Value* greeting = present(json, u"message"_s)) {
    game->message = getRidOfHTMLEntities(greeting->toText());
  }
  if (const Value* isBlind = present(json, u"blind"_s)) {
    game->blind = isBlind->toInt() != 0;
  }
  // Has to follow the reading of "blind", or a 0 there would undo what the rules set for Last to
  // Run.
  readRules(*game, json);

  const auto playerNamedBy = [&](const QString& key) {
    return Participant::getParticipantWithChallenge(game, Person::personForID(json[key].toText()));
  };
  if (const Ref<Participant> owner = playerNamedBy(u"owner"_s)) {
    owner->isOwner = true;
  }
  if (const Ref<Participant> it = playerNamedBy(u"itUser"_s)) {
    makeIt(it);
  }

  if (const Value* start = present(json, u"startTime"_s)) {
    game->created = dateFromServerString(start->toText());
  }
  if (const Value* end = present(json, u"endTime"_s)) {
    game->serviceEndDate = dateFromServerString(end->toText());
  }
  if (const Value* members = present(json, u"memberCount"_s)) {
    game->serviceMemberCount = members->toInt();
  }
  for (const Value& member : json[u"challengeMembers"_s].toArray()) {
    readMember(game, member);
  }
  for (const Value& comment : json[u"messages"_s].toArray()) {
    readComment(game, comment);
  }
  save();
  return game;
}

Ref<Challenge> Challenge::getChallengeFromAbbreviatedJSON(const Value& json, const QString& userId) {
  Ref<Challenge> game = getChallengeForID(json[u"id"_s].toText());
  // An active game has no "itUser" at all.
  const Value* it = present(json, u"itUser"_s);
  // An "itUser" that is there but empty belongs to a game that ended with nobody IT. Its record is
  // returned as it stands and the rest of the entry is not read.
  if (!game || (it && it->toText().isEmpty())) {
    return game;
  }

  game->message = getRidOfHTMLEntities(json[u"message"_s].toText());
  readRules(*game, json);
  // A date that cannot be read leaves the stored one in place.
  if (const auto start = dateFromServerString(json[u"startTime"_s].toText())) {
    game->created = start;
  }
  if (const auto end = dateFromServerString(json[u"endTime"_s].toText())) {
    game->serviceEndDate = end;
  }
  for (const Value& name : json[u"participants"_s].toArray()) {
    readListedPlayer(game, json, name.toText(), userId);
  }

  // Comes after the players, since reading them may mark who the current user is. The run is
  // attached only if it is stored here and already synced; otherwise the game keeps the workout it
  // had.
  if (const Value* scrambled = present(json, u"userRunId"_s); scrambled && Person::currentUser()) {
    const Ref<Workout> run = Workout::workoutWithID(runIDFromGameService(scrambled->toInt64()));
    if (run && run->synced()) {
      game->workout = run;
    }
  }
  return game;
}

}  // namespace velora::model
