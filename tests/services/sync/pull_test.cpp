/*
 * Checks what a pull of the service's run list may change on the phone. Most tests upload a run,
 * bring about a particular reply or fault, pull, and then compare the local runs with the stored
 * ones. Deletion is the risk throughout: a run missing from the list is removed locally, so the
 * list has to be complete and still current.
 */
#include "model/records/person.h"
#include "tests/services/sync/sync_test.h"

namespace velora::sync {

namespace {

using platform::Array;
using platform::Dictionary;
using standin::AccountService;

class Pull : public SyncTest {
protected:
  // The function runs when the request is answered, not when the route is added, so a test can
  // change local runs while the pull is under way.
  void answerWith(std::function<Dictionary()> reply) {
    service().addRoute(u"/v1.0/me/running/runs"_s, AccountService::Access::Member,
                       [reply](const AccountService::Call&) { return AccountService::json(reply()); });
  }
  // The count is separate from the runs so that the two can contradict each other.
  static Dictionary list(const platform::Value& runs, int count) {
    const Dictionary totals{{u"runs"_s, count}, {u"distance"_s, 0}, {u"duration"_s, 0}, {u"calories"_s, 0}};
    return {{u"runs"_s, runs}, {u"totals"_s, totals}};
  }
};

TEST_F(Pull, RemovesOnlyUploadedRunsAndOnlyOnAWholeList) {
  const Run uploaded = addRun(1000);
  upload();
  const Run waiting = addRun(2000);
  // In turn: an empty reply, no list, an empty list that claims one run, and an entry without
  // content. None of them may remove a run.
  for (const Dictionary& broken : {Dictionary(), list({}, 0), list(Array(), 1), list(Array{Dictionary()}, 1)}) {
    answerWith([broken] { return broken; });
    EXPECT_EQ(pull(), u"not pulled"_s);
    EXPECT_FALSE(uploaded->isDeleted());
  }
  answerWith([] { return list(Array(), 0); });
  EXPECT_EQ(pull(), u"pulled"_s);
  EXPECT_TRUE(uploaded->isDeleted());
  // A run not yet uploaded cannot be in the list, so its absence says nothing.
  EXPECT_FALSE(waiting->isDeleted());
}

TEST_F(Pull, AStaleListUndoesNothingThatHappenedMeanwhile) {
  const Run deleted = addRun(1000);
  upload();
  const Run uploaded = addRun(2000);
  answerWith([&] {
    // The list still holds the first run and lacks the second. The pull must neither bring back
    // the one nor delete the other.
    deleted->deleteObject();
    uploaded->serviceID = 77;
    return list(storedRuns(), 1);
  });
  EXPECT_EQ(pull(), u"pulled"_s);
  EXPECT_EQ(Workout::fetch(), std::vector{uploaded});
}

TEST_F(Pull, TagsThatDidNotGetThroughOutliveAPullAndARestart) {
  const Run run = addRun(1000);
  upload();
  run->tagEmotion = model::TagEmotion::SoSo;
  Workout::save();
  faults().add(kApp + "set_run_note", standin::Fault::Garbage, 1);
  synchronizer().uploadTagsForWorkout(run);
  EXPECT_EQ(outcome(), u"fail"_s);

  movePhone({});
  // The refresh token stays valid, so the pull can obtain a new access token. The unsent tag must
  // survive that pull and go up afterwards.
  service().members().revokeAll(standin::MemberDirectory::Credential::AccessToken);
  EXPECT_EQ(pull(), u"pulled"_s);
  EXPECT_EQ(upload(), u"complete"_s);
  EXPECT_EQ(storedRuns().at(0)[u"emotion"_s].toText(), u"SO_SO"_s);

  // Once the tag has arrived, a later change at the service wins.
  service().runs().update(run->serviceID(), {{u"emotion"_s, "INJURED"}});
  pull();
  EXPECT_EQ(Workout::lastWorkout()->tagEmotion(), model::TagEmotion::Injured);
}

TEST_F(Pull, SigningOutEndsWhatIsUnderWay) {
  addRun(1000);
  upload();
  synchronizer().syncRuns();
  synchronizer().syncRunsFromServer();
  VLSession::session().logout();
  EXPECT_EQ(outcome(), u"fail, not pulled"_s);
  EXPECT_EQ(Workout::count(), 0u);
  EXPECT_FALSE(model::Person::currentUser());
}

}  // namespace

}  // namespace velora::sync
