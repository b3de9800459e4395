#include "model/settings/settings_keys.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "services/tag/challenge_documents.h"
#include "services/tag/invitation_request.h"
#include "support/app/tag_test.h"
#include "tools/standin/game_service.h"

namespace velora::tag {
namespace {

using model::Challenge;
using model::Person;
using model::VLTagMode;
using platform::Date;
using platform::UserDefaults;
using standin::Fault;

const QStringList kBob{u"bob@example.com"_s};

class TagGameTest : public test::TagTest {
protected:
  TagGameTest() { become(u"ada"_s); }

  void updateCache() {
    // The update only sends its requests. Without `settle` a test would read the cache before the
    // replies are in.
    TagTrashCache::sharedInstance().update();
    settle();
  }
};

// Ada runs 5000 in 1200 s, Bob 4000 in 1500 s. Bob loses by distance (4000 < 5000), Ada by time
// (1200 < 1500), and Bob again in the last game because he runs after her.
TEST_F(TagGameTest, EachTypeNamesItsLoserOnBothPhones) {
  // Ada runs first, farther and for less time.
  for (const auto& [type, loser] : {std::pair(VLTagMode::Distance, u"bob"_s), std::pair(VLTagMode::Time, u"ada"_s),
                                    std::pair(VLTagMode::LastToRun, u"bob"_s)}) {
    const Game game = draft(type, kBob);
    const QString id = post(game);
    if (type == VLTagMode::LastToRun) {
      // This type starts in the future, between 43,100 s and 259,200 s after posting. The run of
      // 9000 uploaded before the start must not count, so the clock is moved one second past it
      // before the run that does.
      const double lead = game->created() - Date::now();
      EXPECT_TRUE(lead > 43'100 && lead < 259'200) << lead;
      uploadRun(id, 9000, 60);
      EXPECT_FALSE(fetch(id)->currentUserHasRun());
      putAwayFor(lead + 1);
    }
    uploadRun(id, 5000, 1200);

    become(u"bob"_s);
    updateCache();
    // Checked before Bob runs. The games of earlier rounds are over by now, so the number stays 1
    // in each round.
    EXPECT_EQ(Challenge::numberOfActiveChallengesNotRun(), 1);
    uploadRun(id, 4000, 1500);
    for (const QString& name : {u"bob"_s, u"ada"_s}) {
      become(name);
      updateCache();
      const Game listed = Challenge::getChallengeForID(id);
      ASSERT_TRUE(listed->hasItUser());
      EXPECT_EQ(listed->getItUser()->person()->screenName(), loser);
      EXPECT_EQ(listed->participants().size(), 2u);
      // Nobody waits for the time limit here: the game is over as soon as both have run.
      EXPECT_TRUE(listed->hasEndedByDate());
      EXPECT_EQ(fetch(id)->alreadyRan().front()->person()->screenName(), loser);
    }
  }
}

// Cy never runs, so he keeps the game open until its time is up, yet he cannot be the loser. That
// is Ada with 3000 against Bob's 4000. In the other game only Ada ran, and it ends as ignored.
TEST_F(TagGameTest, WhenTimeIsUpOnlyRunnersCanLoseAndGamesSurviveARestartOfTheService) {
  const QString lonely = post(draft(VLTagMode::Time, kBob));
  const Game attached = draft(VLTagMode::Distance, {kBob[0], u"cy@example.com"_s});
  const auto run = model::Workout::create();
  // An empty ID uploads the run outside any game. Posting the draft with this run attached is what
  // enters it for Ada.
  run->serviceID = uploadRun({}, 3000, 900);
  attached->workout = run;
  const QString id = post(attached);
  uploadRun(lonely, 1000, 300);
  become(u"bob"_s);
  uploadRun(id, 4000, 900);
  // A second, shorter run must not replace the first: with 100 instead of 4000, Bob would lose to
  // Ada's 3000.
  uploadRun(id, 100, 30);
  EXPECT_TRUE(fetch(id)->isActive());

  auto& accounts = standin.server.service<standin::AccountService>(u"account"_s);
  // The new game service shares the members and runs of the running account service, but can know
  // the games only from the state file.
  standin.server.mount<standin::GameService>(u"velora"_s, accounts.members(), accounts.runs(),
                                             standin.server.statePath(u"account/games.plist"_s));
  putAwayFor(standin::TagGame::kLengthSec + 1);
  EXPECT_EQ(fetch(id)->textWhosIT(), u"ada is IT."_s);
  EXPECT_TRUE(fetch(lonely)->ignoredState());
}

TEST_F(TagGameTest, TheNewGameDocumentIsAsTheServiceExpects) {
  // A comma separates the participants and also follows the last one, so the comma inside this
  // address has to appear as `%2C` to keep it one participant.
  const Game game = draft(VLTagMode::Distance, {kBob[0], u"a,b@example.com"_s});
  // The document carries a thousandth of the goal: 5000 becomes 5.000000.
  game->goal = 5000;
  const QByteArray document = generateXMLForPostingTagChallenge(*game);
  for (const char* part :
       {"encoding=\"ISO-8859-1\"", "<definition><type>tagMostDistance</type><comparatorValue>5.000000<",
        "<isBlind>0</isBlind><participants>bob@example.com,a%2Cb@example.com,</participants></definition>"
        "<greeting>don't be it!</greeting><name>ada's Distance Game</name><startTime>"}) {
    EXPECT_TRUE(document.contains(part)) << part << document.toStdString();
  }
  EXPECT_EQ(platform::readFile(platform::Folders::shared().caches(u"newchallenge.xml"_s)), document);

  postChallenge(game, *this);
  EXPECT_EQ(answers(), u"error"_s);
  // A refused game keeps the ID of a draft.
  EXPECT_EQ(game->serviceID(), Challenge::kComposingID);
}

TEST_F(TagGameTest, OnlyAcceptedCommentsAreStoredAndCounted) {
  const Game game = fetch(post(draft(VLTagMode::Distance, kBob)));
  // Holds markup characters, an entity that is already escaped and a character outside ISO-8859-1.
  // All must come back as typed, neither escaped twice nor unescaped once too often.
  const QString tricky = u"Tom & Zoë <3 &amp; 走"_s;
  for (const auto& [text, answer] :
       {std::pair(tricky, u"commented"_s), std::pair(tricky, u"commented"_s), std::pair(u" "_s, u"empty"_s),
        std::pair(QString(256, u'x'), u"long"_s), std::pair(u"Damn"_s, u"profane"_s)}) {
    postTrashTalk(game, text, *this);
    EXPECT_EQ(answers(), answer);
    EXPECT_EQ(game->challengeMessageCount(), 1);
    ASSERT_EQ(game->messages().size(), 1u);
    EXPECT_EQ(game->messages().front()->sanitizedMessageString(), tricky);
  }

  const QString id = QString::number(game->serviceID());
  become(u"eve"_s);
  // Eve is not in this game. She still gets an object to work with, but the service takes no
  // comment from her, and once the details are reported missing the ID is no longer known.
  const Game foreign = Challenge::getChallengeForID(id);
  postTrashTalk(foreign, u"Hello"_s, *this);
  EXPECT_EQ(answers(), u"notAdded"_s);
  retrieveChallengeInfo(foreign, *this);
  EXPECT_EQ(answers(), u"missing"_s);
  EXPECT_FALSE(Challenge::challengeExistsWithID(id));
}

TEST_F(TagGameTest, FailuresAreReportedOnceAndLoseNothing) {
  const QString id = post(draft(VLTagMode::Distance, kBob));
  const Game game = fetch(id);
  const auto since = UserDefaults::standard().date(model::kUDfinishedGamesSinceDate);
  // Moves the clock on, so that a date wrongly stored by a failed update would differ from
  // `since`.
  wait(100);
  for (const Fault fault : {Fault::Refuse, Fault::ServerError, Fault::NotFound, Fault::Garbage, Fault::CutBody}) {
    // Clearing first leaves exactly one kind of fault in force per round.
    standin.server.faults().clear();
    standin.server.faults().add("/velora", fault);
    retrieveChallengeInfo(game, *this);
    postTrashTalk(game, u"Hello"_s, *this);
    postChallenge(draft(VLTagMode::Time, kBob), *this);
    EXPECT_EQ(answers(), u"error error error"_s);
    ChallengeRequest::sharedChallengeRequest().queryForSingleChallenge(id, *this);
    ChallengeRequest::sharedChallengeRequest().pullAllChallengesForUser(*Person::currentUser(), *this);
    updateCache();
    // Two words for the two queries: the cache update fails as well, but silently.
    EXPECT_EQ(answers(), u"failed failed"_s);
    // Holds for `NotFound` too: a failed request is no proof that the game was deleted.
    EXPECT_TRUE(game->isActive() && !game->isDeleted());
    EXPECT_EQ(game->challengeMessageCount(), 0);
    // The date goes out with the request for active games, so a failure must not move it past
    // games that were never received.
    EXPECT_EQ(UserDefaults::standard().date(model::kUDfinishedGamesSinceDate), since);
  }
}

TEST_F(TagGameTest, OnlyAQueryForOneGameSaysThatItGaveWay) {
  struct Invitations : InvitationRequestDelegate {
    void invitationRequestDidStart(InvitationRequest&) override { heard << u"start"_s; }
    void invitationRequestDidFinish(InvitationRequest& request) override {
      heard << QString::number(request.challenges().size());
    }
    void invitationRequestDidFail(InvitationRequest&, const net::HTTPError&) override { heard << u"failed"_s; }
    QStringList heard;
  };
  const QString id = post(draft(VLTagMode::Distance, kBob));
  ChallengeRequest& request = ChallengeRequest::sharedChallengeRequest();
  request.queryForSingleChallenge(id, *this);
  request.queryForSingleChallenge(id, *this);
  // The second query displaces the first, which reports its failure before the second one
  // delivers.
  EXPECT_EQ(answers(), u"failed got"_s);

  int lists = 0;
  platform::Observations observations;
  observations.add(kDidGetMultipleChallenges, [&lists] { ++lists; });
  request.pullAllChallengesForUser(*Person::currentUser(), *this);
  request.pullAllChallengesForUser(*Person::currentUser(), *this);
  // Two list requests put no word in `answers()`, and observers are notified once for both.
  EXPECT_EQ(answers(), QString());
  EXPECT_EQ(lists, 1);

  Invitations invitations;
  InvitationRequest invites;
  for (const QString& address : {u"bob@example.com"_s, u"bob@example.com"_s}) {
    invites.pullAllInvitesForUserWithEmail(address, invitations);
  }
  settle();
  // Both requests start, but only one finishes, with one invitation, and none reports a failure.
  EXPECT_EQ(invitations.heard, (QStringList{u"start"_s, u"start"_s, u"1"_s}));
}

TEST_F(TagGameTest, RepliesBringNothingBackAfterSigningOut) {
  const QString id = post(draft(VLTagMode::Distance, kBob));
  ChallengeRequest& request = ChallengeRequest::sharedChallengeRequest();
  // Pasted into the address unescaped, this would add a second `challengeId` holding the real ID.
  // The answer `missing` shows that it travels as a single value.
  request.queryForSingleChallenge(u"1&challengeId="_s + id, *this);
  EXPECT_EQ(answers(), u"missing"_s);

  retrieveChallengeInfo(fetch(id), *this);
  request.queryForSingleChallenge(id, *this);
  TagTrashCache::sharedInstance().update();
  // Logging out before the loop runs again catches all three requests under way. The query and the
  // details request report it, the cache update does not, and no game may be stored afterwards.
  sync::VLSession::session().logout();
  EXPECT_EQ(answers(), u"failed error"_s);
  EXPECT_EQ(Challenge::getAllChallenges().size(), 0u);
}

TEST_F(TagGameTest, TheCacheKeepsTheOthersCommentsAcrossLaunchesAndWipes) {
  const QString id = post(draft(VLTagMode::Distance, kBob));
  uploadRun(id, 5000, 1500);
  postTrashTalk(fetch(id), u"Slowpoke"_s, *this);
  answers();
  become(u"bob"_s);
  uploadRun(id, 1000, 300);
  postTrashTalk(Challenge::getChallengeForID(id), u"Next time"_s, *this);
  answers();

  // Bob is it, with 1000 against 5000. The cache holds Ada's comment only, not his own.
  const auto expectBanner = [] {
    const TagTrashCache& cache = TagTrashCache::sharedInstance();
    EXPECT_TRUE(cache.shouldShowITBanner());
    ASSERT_EQ(cache.messages().size(), 1u);
    EXPECT_EQ(cache.messages().front()->messageString(), u"Slowpoke"_s);
  };
  UserDefaults::standard().set(model::kUDfinishedGamesSinceDate, Date::since1970(1'330'693'509));
  updateCache();
  expectBanner();
  // The stored moment is 13:05:09 UTC. It is sent with the hour as 01, directly after the day, and
  // with its colons as `%3A`.
  EXPECT_TRUE(standin.server.received("/velora/velora/v2/services/tag/get_active")
                  .back()
                  .target.endsWith("&date=2012-03-0201%3A05%3A09"));
  TagTrashCache::sharedInstance().clear();
  EXPECT_FALSE(TagTrashCache::sharedInstance().shouldShowITBanner());
  updateCache();
  // Set after the update has refilled the cache and before the restart, so that the banner can
  // only come from what was stored on the phone.
  standin.server.faults().add("/velora", Fault::ServerError);
  restart();
  expectBanner();
}

}  // namespace
}  // namespace velora::tag
