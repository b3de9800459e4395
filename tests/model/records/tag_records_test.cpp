/*
 * Checks the records of tag games: reading them from the service's JSON, sorting them into lists,
 * scoring their players and deleting them. Most tests build their games with game() and player(),
 * which find or create records by id, so one id names the same person throughout a test. Game
 * times are offsets in days from the current moment. The lists and scores depend on who the
 * current user is, so those tests call user() to mark person 100.
 */
#include <QImage>

#include "model/records/challenge.h"
#include "model/records/message.h"
#include "net/json/json.h"
#include "tests/model/records/records_fixture.h"

namespace velora::model {
namespace {

using platform::Date;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr double kDay = 86400;

platform::Value json(const char* text) {
  return net::jsonValue(text);
}

struct TagRecords : RecordsFixture {
  static Ref<Person> user() {
    const Ref<Person> person = Person::personForID(u"100"_s);
    person->isCurrentUser = true;
    return person;
  }

  // Negative days lie in the past; by default the game began a day ago and ends in a day.
  static Ref<Challenge> game(int id, VLTagMode type, double startDays = -1, double endDays = 1) {
    const Ref<Challenge> game = Challenge::getChallengeForID(QString::number(id));
    game->typeOfChallenge = type;
    game->created = Date::now() + startDays * kDay;
    game->serviceEndDate = Date::now() + endDays * kDay;
    return game;
  }

  // The distance is in kilometers here, unlike in run(), which takes meters. Zero stands for a
  // player who has not run.
  static Ref<Participant> player(const Ref<Challenge>& game, int id, double kilometers = 0) {
    const auto player = Participant::getParticipantWithChallenge(game, Person::personForID(QString::number(id)));
    player->distance = kilometers;
    return player;
  }
};

// The reply is read, the database reopened, and the reply read again, so the second pass meets
// stored records and must update them. Person 100 is not marked by user() here; the id matches the
// host's stored member id.
TEST_F(TagRecords, ReadsAWholeGameAndReadsItAgainWithoutDoubling) {
  const auto reply = json(R"({"id": "9", "message": "Tom&#039;s", "blind": "0", "definition": "tagLastToRun",
    "owner": "100", "itUser": "", "startTime": "2012-05-01T24:00:00Z", "tag_challenge_goal": "1.5",
    "challengeMembers": [
      {"id": "100", "screenName": "me", "email": "", "progress": "1335830400000", "distance": "2.5", "profileUrl": "0"},
      {"id": "200", "screenName": "tom", "email": "", "rank": "", "progress": "0", "profileUrl": "http://p/a%2Fb c"},
      {"id": "-1", "email": "Ann@Example.org"}, {"id": "-1", "email": ""}, 7],
    "messages": [{"id": "1", "screenName": "tom", "message": "a &lt; b", "createDate": "2012-05-01T10:00:00Z"},
                 {"id": "2", "screenName": "stranger"}, {}]})");
  Challenge::getChallengeFromJSON(reply);
  reopen();
  const Ref<Challenge> read = Challenge::getChallengeFromJSON(reply);

  EXPECT_EQ(read->message(), u"Tom's"_s);
  EXPECT_TRUE(read->blind());
  // The reply gives the goal in kilometers and the record keeps meters.
  EXPECT_EQ(read->goal(), 1500);
  EXPECT_EQ(read->created(), Date::since1970(1335830400));
  EXPECT_TRUE(read->currentUserIsOwner() && read->currentUserHasRun() && !read->hasItUser());
  // Of the five members, the one with neither an id nor an email and the bare 7 are skipped.
  EXPECT_EQ(Person::countWhere(), 3u);
  const Refs<Participant> players = read->participants();
  ASSERT_EQ(players.size(), 3u);
  // Progress arrives in milliseconds, 1335830400000, which is the very second the game started, as
  // 24:00 on May 1 is read as that day's first moment.
  EXPECT_EQ(players[0]->dateEnded(), read->created());
  EXPECT_EQ(players[0]->person()->remoteAvatarPath(), u"http://pictures/default.png"_s);
  EXPECT_EQ(players[1]->rank(), -1);
  EXPECT_TRUE(players[1]->person()->avatarImage().isNull());
  // Two readings cause one request. The address is unescaped and escaped again, so %2F turns into
  // a slash and the space into %20.
  EXPECT_THAT(host.avatarRequests, ElementsAre(u"http://p/a/b%20c"_s));
  EXPECT_EQ(players[2]->person()->bestDisplayName(), u"ann@example.org"_s);

  const Refs<Message> comments = read->getSortedMessages(true);
  ASSERT_EQ(comments.size(), 2u);
  EXPECT_EQ(comments[0]->participant(), players[1]);
  EXPECT_EQ(comments[0]->sanitizedMessageString(), u"a < b"_s);
  // A comment by someone outside the game is kept without a participant, while the empty one is
  // dropped.
  EXPECT_FALSE(comments[1]->participant());
  EXPECT_FALSE(Challenge::getChallengeFromJSON(json(R"({"id": "x"})")));
}

// Emails match regardless of case. When the service later sends an id with a known email, the
// invited person takes on that id instead of a fourth player being added. Players missing from the
// reply stay.
TEST_F(TagRecords, AnInviteeWhoJoinsBecomesOnePlayer) {
  const auto invited = game(9, VLTagMode::Distance);
  invited->addPeople(
      {Person::personForEmail(u"ann@example.org"_s), Person::personForID(u"1"_s), Person::personForID(u"2"_s)});
  invited->addPeople({Person::personForEmail(u"ANN@example.org"_s)});
  EXPECT_EQ(invited->participants.size(), 3u);

  Challenge::getChallengeFromJSON(
      json(R"({"id": "9", "challengeMembers": [{"id": "300", "email": "Ann@example.org"}]})"));
  EXPECT_EQ(invited->participants.size(), 3u);
  EXPECT_EQ(Person::personForEmail(u"ann@example.org"_s)->userID(), 300);
}

TEST_F(TagRecords, ReadsAListedGame) {
  // The run is stored first so that the listing can attach itself to it through userRunId, which
  // is a different form of this serviceID.
  const auto attached = run((1 << 26 | 2) ^ 0x6D41E7);
  const auto listed = Challenge::getChallengeFromAbbreviatedJSON(json(R"({"id": "5", "definition": "tagMostTime",
    "participants": ["100", "200", "a@b.c"], "owner": "200", "ownerScreenName": "tom", "itUser": "200",
    "userRunId": "65"})"),
                                                                 u"100"_s);
  EXPECT_EQ(listed->textWhosIT(), u"tom is IT."_s);
  EXPECT_EQ(attached->challenge(), listed);
  // The game is scored by time, so the current user's result comes from the attached run's 1500
  // seconds: 25:00.
  listed->fillDataFromWorkout();
  EXPECT_EQ(listed->currentUserParticipant()->achievementString(), u"25:00"_s);

  const auto read = [](const char* text) { return Challenge::getChallengeFromAbbreviatedJSON(json(text), {}); };
  // An itUser that is present but empty leaves the participants out; without the key they are
  // read.
  EXPECT_TRUE(read(R"({"id": "6", "itUser": "", "participants": ["1"]})")->participants.empty());
  EXPECT_EQ(read(R"({"id": "7", "participants": ["1"]})")->participants.size(), 1u);
  EXPECT_EQ(read(R"({"id": "8", "definition": "new"})")->textChallengeName(), u"iunno which type of challenge"_s);
}

TEST_F(TagRecords, SortsGamesIntoTheirLists) {
  user();
  const auto open = game(1, VLTagMode::Distance), ran = game(2, VLTagMode::Time, -0.5);
  const auto later = game(3, VLTagMode::LastToRun, 0.5), lost = game(4, VLTagMode::Time, -9, -6);
  const auto lapsed = game(5, VLTagMode::Time, -5, -2), overlong = game(6, VLTagMode::Time, -3, 1);
  game(7, VLTagMode::Time)->userHasDeleted = true;
  player(ran, 100, 2);
  player(overlong, 100, 2);
  player(lapsed, 100, 2);
  player(lost, 100)->itUser = true;

  // Game 7, deleted by the user, appears in no list. Active games come with the latest start
  // first, from half a day ahead to three days ago, and finished ones with the latest end first. A
  // run made now fits only the open game: the user has already run in two, one has not begun and
  // two are over.
  EXPECT_THAT(Challenge::getAllChallenges(), ElementsAre(open, ran, later, lost));
  EXPECT_THAT(Challenge::getAllActiveChallenges(), ElementsAre(later, ran, open, overlong));
  EXPECT_THAT(Challenge::activeChallengeNotRan(), ElementsAre(open));
  EXPECT_THAT(Challenge::getValidChallengesForWorkout(*run(0)), ElementsAre(open));
  EXPECT_THAT(Challenge::getAllFinishedChallenges(true), ElementsAre(lapsed, lost));
  EXPECT_THAT(Challenge::getAllFinishedChallengeIds(), ElementsAre(u"4"_s));
  EXPECT_THAT(Challenge::getAllChallengesWhereCurrentUserIsIt(), ElementsAre(lost));

  // The banner lasts the host's 600 seconds, the last one excluded. It also disappears within that
  // time once the user owns the upcoming game.
  EXPECT_TRUE(Challenge::showITBanner(Date::now() - 599));
  EXPECT_FALSE(Challenge::showITBanner(Date::now() - 600));
  player(later, 100)->isOwner = true;
  EXPECT_FALSE(Challenge::showITBanner(Date::now() - 599));
}

// Progress is a share of the best distance: 4.1 of 8.2 km is 0.5. With nobody having run it is 0
// rather than a division by zero, and during a game the leader is shown at 0.8, not at the end.
TEST_F(TagRecords, ScoresThePlayers) {
  use(VLDistanceUnits::Kilometers);
  user();
  const auto race = game(1, VLTagMode::Distance);
  const auto idle = player(race, 1), me = player(race, 100);
  EXPECT_EQ(me->progress(), 0);
  const auto leader = player(race, 2, 8.2);
  EXPECT_EQ(leader->progressForGameInProgress(true), 0.8);
  const auto second = player(race, 3, 4.1), it = player(race, 4, 4.1);
  it->itUser = true;
  EXPECT_EQ(second->progress(), 0.5);
  // The player who is It comes before another with the same distance, and the longest distance is
  // last. Among those yet to run, the current user comes first, though added after idle.
  EXPECT_THAT(race->alreadyRan(), ElementsAre(it, second, leader));
  EXPECT_THAT(race->yetToRun(), ElementsAre(me, idle));
  EXPECT_EQ(leader->achievementString(), u"8.20 km"_s);

  // A blind game tells whether someone has run, but not how far.
  race->blind = true;
  EXPECT_EQ(leader->achievementString(), u"Ran"_s);
  EXPECT_EQ(idle->achievementString(), u"Waiting"_s);
  race->typeOfChallenge = VLTagMode::Time;
  EXPECT_EQ(second->progress(), 0);
}

TEST_F(TagRecords, DeletingAllTagDataForgetsTheUserAndKeepsTheRuns) {
  const auto kept = run(1);
  kept->challenge = game(1, VLTagMode::Time);
  kept->challenge()->addPeople({user()});
  // Without this check the later one would also pass if no user had ever been set.
  ASSERT_TRUE(Person::currentUser());
  deleteAllTagData();
  EXPECT_FALSE(Person::currentUser());
  EXPECT_THAT(Participant::fetch(), IsEmpty());
  // The run outlives its game, so its link to the game has to be cleared.
  EXPECT_FALSE(kept->isDeleted() || kept->challenge());
}

}  // namespace
}  // namespace velora::model
