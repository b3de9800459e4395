#include <QDirIterator>

#include "engine/activity_engine.h"
#include "engine/recording/activity_recorder.h"
#include "engine/recording/activity_recording.h"
#include "model/records/challenge.h"
#include "model/records/person.h"
#include "model/settings/settings_keys.h"
#include "model/store/sqlite.h"
#include "net/json/json.h"
#include "platform/device/network_monitor.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/service_address.h"
#include "services/sync/run_detail_request.h"
#include "tests/services/sync/sync_test.h"

namespace velora::sync {

namespace {

using platform::UserDefaults;
using platform::Value;
using standin::Fault;
using Credential = standin::MemberDirectory::Credential;

class Upload : public SyncTest {
protected:
  static Run startRun() {
    const Run run = Workout::currentOrNewWorkout();
    run->runMode = model::VLRunMode::Outdoors;
    // The ID links the run to its recording; run->recording() and the totals taken from it depend
    // on it.
    run->recordingID =
        QString::fromStdString(engine::ActivityEngine::getActivityRecorder()->startNewRecording()->getId());
    return run;
  }
  void logInFromThePanel() {
    // The panel opens with a choice of ways to log in, and the email field has the focus once its
    // form is shown, so the address is typed without a tap.
    tap(u"Sign In"_s);
    tap(u"Log In with Email"_s);
    type(u"ada@example.com"_s);
    tap(u"Password"_s);
    type(kPassword.toString());
    tap(u"Log In"_s);
  }
};

TEST_F(Upload, ARunReachesASecondPhoneWithItsTotalsTagsAndRoute) {
  EXPECT_EQ(model::Person::currentUser()->email(), u"ada@example.com"_s);
  const Run run = startRun();
  wait(420);
  // The totals are filled while the recording still runs, which makes the run look ready. The sync
  // reports success and yet must send nothing until the recording is finished.
  ASSERT_TRUE(run->fillTotalsFromRecording());
  synchronizer().syncWorkout(run);
  EXPECT_EQ(outcome(), u"complete"_s);
  EXPECT_TRUE(storedRuns().empty()) << "the run is still in progress";

  run->recording()->finish();
  run->fillTotalsFromRecording();
  run->tagTerrain = model::TagTerrain::Trail;
  // The note holds markup, the text that closes a CDATA section and a character outside ASCII, so
  // a missing escape on the way there or back would change it.
  run->notes = u"Wind & <rain> ]]> 走"_s;
  EXPECT_EQ(upload(), u"complete"_s);
  // The route is written to a temporary file for the upload, which must be gone afterwards.
  EXPECT_FALSE(QFile::exists(platform::Folders::shared().caches(u"runData.gpx"_s)));

  movePhone(u"second"_s);
  signIn();
  ASSERT_EQ(Workout::count(), 1u);
  const Run pulled = Workout::lastWorkout();
  // The second phone has no recording of this run, so the service's ID stands in its place.
  EXPECT_EQ(pulled->recordingID(), QString::number(run->serviceID()));
  EXPECT_NEAR(pulled->date() - run->date(), 0, 0.001);
  EXPECT_NEAR(pulled->distance(), run->distance(), 0.001);
  EXPECT_NEAR(pulled->fastest1KTime(), run->fastest1KTime(), 0.001);
  EXPECT_EQ(pulled->tagTerrain(), model::TagTerrain::Trail);
  EXPECT_EQ(pulled->notes(), run->notes());
  EXPECT_EQ(UserDefaults::standard().integer(model::kUDServerRuns), 1);
  EXPECT_NEAR(UserDefaults::standard().real(model::KUDServerAveragePace), run->averageSpeed(), 0.001);

  APIRunDetailRequest request(*pulled);
  request.start();
  settle();
  const QString path = platform::Folders::shared().caches(APIRunDetailRequest::fileNameForWorkout(*pulled));
  const Value detail = net::jsonValue(platform::readFile(path).value());
  const size_t points = detail[u"geo"_s][u"waypoints"_s].toArray().size();
  EXPECT_GT(points, 20u);
  // The interval values are speeds in km/h, and dividing by 3.6 gives the meters per second that
  // averageSpeed() uses. The tolerance is wide because one point in the middle is compared with an
  // average.
  EXPECT_NEAR(detail[u"details"_s][u"intervals"_s].at(0)[u"values"_s].at(points / 2).toDouble() / 3.6,
              run->averageSpeed(), 1.5);
}

TEST_F(Upload, NoFailureAtAnyStepLosesOrDoublesARun) {
  tap(u"History"_s);
  // LoseReply is the hardest of these: the service has done its part but the phone does not hear
  // of it, so the retry sends a run that is already stored.
  const std::pair<Fault, QString> failures[] = {
      {Fault::Refuse, u"could not be reached"_s},    {Fault::Stall, u"did not answer"_s},
      {Fault::ServerError, u"having trouble"_s},     {Fault::Garbage, u"unreadable"_s},
      {Fault::LoseReply, u"could not be reached"_s}, {Fault::CutBody, u"could not be reached"_s},
  };
  size_t runs = 0;
  // Three steps with six faults each make 18 rounds. Each adds one run, and its length, from 1001
  // to 1018 meters, also sets its start time, which keeps the runs apart.
  for (const char* step : {"check_pin", "upload_run", "sync_complete"}) {
    for (const auto& [fault, words] : failures) {
      SCOPED_TRACE(testing::Message() << step << ", fault " << static_cast<int>(fault));
      const Run run = addRun(1000.0 + static_cast<double>(++runs));
      faults().add(kApp + step, fault);
      loop.setPatience(std::chrono::seconds(fault == Fault::Stall ? 1 : 10));
      synchronizer().syncRuns();
      // A stalled request ends only when it times out, so time has to pass before the failure can
      // be heard.
      wait(fault == Fault::Stall ? 61 : 0);
      EXPECT_EQ(outcome(), u"fail"_s);
      EXPECT_TRUE(shows(words));

      faults().clear();
      loop.setPatience(std::chrono::seconds(10));
      // A pull between the failure and the retry must neither drop the waiting run nor add a
      // second copy of one that did arrive.
      EXPECT_EQ(pull(), u"pulled"_s);
      tap(u"Try Again"_s);
      EXPECT_EQ(outcome(), u"complete"_s);
      EXPECT_TRUE(shows(u"Sync complete"_s));
      EXPECT_TRUE(run->synced());
      // After round n both sides hold exactly n runs; a lost run would make it fewer and a doubled
      // one more.
      EXPECT_EQ(storedRuns().size(), runs);
      EXPECT_EQ(Workout::count(), runs);
    }
  }
}

TEST_F(Upload, ARefusedPinKeepsTheRunsAndAsksForANewSignIn) {
  tap(u"History"_s);
  addRun(5000);
  // The pin alone is revoked. The upload fails, and the run stays to be sent after a new sign-in.
  service().members().revokeAll(Credential::Pin);
  EXPECT_EQ(upload(), u"fail"_s);
  EXPECT_TRUE(shows(u"You are not signed in."_s));

  tap(u"Sign In"_s);
  tap(u"Cancel"_s);
  // Closing the panel counts as a failed try, so whoever waits for the sync still hears an end to
  // it.
  EXPECT_EQ(outcome(), u"fail"_s);
  logInFromThePanel();
  // The sign-in may cause a pull as well, so the outcome is searched for the word and not compared
  // as a whole.
  EXPECT_TRUE(outcome().contains(u"complete"));
  EXPECT_EQ(storedRuns().size(), 1u);
  EXPECT_EQ(Workout::count(), 1u);
}

TEST_F(Upload, AnExpiredSessionKeepsEveryRunUntilTheNextSignIn) {
  tap(u"History"_s);
  addRun(1000);
  upload();
  addRun(2000);
  service().members().revokeAll(Credential::AccessToken);
  // Without the refresh token the session cannot be renewed, so the pull signs the user out.
  // Unlike a logout the user asks for, this must keep the runs on the phone, the one not yet sent
  // above all.
  service().members().revokeAll(Credential::RefreshToken);
  EXPECT_EQ(pull(), u"not pulled"_s);
  EXPECT_FALSE(VLSession::session().loggedIn());
  EXPECT_EQ(Workout::count(), 2u);
  EXPECT_TRUE(shows(u"You are not signed in."_s));

  logInFromThePanel();
  EXPECT_TRUE(outcome().contains(u"complete"));
  EXPECT_EQ(storedRuns().size(), 2u);
  EXPECT_EQ(Workout::count(), 2u);
}

TEST_F(Upload, OfflineItSaysSoAndFails) {
  addRun(5000);
  platform::NetworkMonitor::shared().setLink(platform::NetworkLink::None);
  EXPECT_EQ(upload(), u"fail"_s);
  EXPECT_TRUE(shows(u"You are currently not connected to the internet."_s));
}

// Neither a try nor a sign-in could succeed, so none is begun, online or not, and the reason is the missing service.
TEST_F(Upload, WithNoServiceSetNothingIsBegunAndTheFailureSaysHowToSetOne) {
  const Run run = addRun(5000);
  options.service.clear();
  restart();
  listen();
  int started = 0;
  platform::Observations starts;
  // These observations count the syncs that begin, apart from how they end. The count has to stay
  // at zero through all the attempts below.
  starts.add(kVLNotificationSyncStarted, [&] { ++started; });
  const QString advice = platform::unsetServiceAdvice();

  ASSERT_TRUE(RunSynchronizer::hasNoService());
  EXPECT_EQ(upload(), u"fail"_s);
  EXPECT_EQ(synchronizer().lastError()->description, advice);
  synchronizer().uploadTagsForWorkout(run);
  EXPECT_EQ(outcome(), u"fail"_s);

  VLSession::session().logout();
  EXPECT_EQ(upload(), u"fail"_s);
  // An upload in the background fails without showing the sign-in panel or an alert. Asking to log
  // in is the user's own act, and the advice is shown in answer to it.
  EXPECT_FALSE(shows(u"Log In with Email"_s));
  EXPECT_FALSE(shows(advice));
  synchronizer().loginToVovizazUrorero();
  settle();
  EXPECT_FALSE(shows(u"Log In with Email"_s));
  EXPECT_TRUE(shows(advice));
  tap(u"OK"_s);

  // Being offline as well must not change the reason: a better connection would not help without a
  // service.
  platform::NetworkMonitor::shared().setLink(platform::NetworkLink::None);
  EXPECT_EQ(upload(), u"fail"_s);
  EXPECT_TRUE(shows(advice));
  EXPECT_FALSE(shows(u"connection"_s));
  EXPECT_EQ(started, 0);
}

TEST_F(Upload, ASyncedRunGoesAgainWithItsGameUntilItArrives) {
  const Run run = addRun(5000);
  upload();
  const auto game = model::Challenge::create();
  game->serviceID = 12;
  game->typeOfChallenge = model::VLTagMode::LastToRun;
  game->goal = 3000;
  // Attaching a game to a run that is already uploaded means it must go up again. The failed try
  // must not lose that need, so the plain upload() afterwards sends it, and it replaces the stored
  // copy: the count stays at one.
  run->challenge = game;

  faults().add(kApp + "upload_run", Fault::ServerError, 1);
  synchronizer().syncWorkout(run);
  EXPECT_EQ(outcome(), u"fail"_s);
  EXPECT_EQ(upload(), u"complete"_s);
  ASSERT_EQ(storedRuns().size(), 1u);
  EXPECT_EQ(storedRuns()[0][u"challengeId"_s].toInt(), 12);
  EXPECT_TRUE(game->goalCompleted);
}

TEST_F(Upload, FollowsWhatTheRunnerDoesToARunOnItsWay) {
  const Run tagged = addRun(1000);
  const Run deleted = addRun(2000);
  // The callback runs while the upload is still under way, after the service has the run but
  // before the phone has finished with it.
  service().runs().onUpload = [&](const Value& stored) {
    if (stored[u"distance"_s].toInt() == 1000) {
      tagged->tagWeather = model::TagWeather::Snowy;
    } else {
      deleted->deleteObject();
    }
  };
  EXPECT_EQ(upload(), u"complete"_s);
  // The tag added in the meantime must follow its run to the service, and the deleted run must be
  // removed there too, although it was stored a moment ago.
  ASSERT_EQ(storedRuns().size(), 1u);
  EXPECT_EQ(storedRuns()[0][u"weather"_s].toText(), u"SNOWY"_s);
}

// A run whose record was lost with a damaged database comes back from its recording, which starts later than the run's
// record did: by its start time it would be a new run to the service.
TEST_F(Upload, ARunBroughtBackFromItsRecordingTakesBackItsUploadedCopy) {
  const Run run = Workout::currentOrNewWorkout();
  // The runner chose the music on the ready screen before starting.
  wait(45);
  run->recordingID =
      QString::fromStdString(engine::ActivityEngine::getActivityRecorder()->startNewRecording()->getId());
  wait(600);
  run->recording()->finish();
  ASSERT_TRUE(run->fillTotalsFromRecording());
  run->notes = u"hills"_s;
  run->tagTerrain = model::TagTerrain::Trail;
  // Another phone's recording may have the same id, but not the same run.
  const auto ada = service().members().find(u"screenName"_s, u"ada"_s);
  // The decoy has the same recording ID in its key, starts one second earlier and is 30 seconds
  // shorter. Matching by the ID alone could pick it in place of the true copy.
  service().runs().store(ada, 0,
                         {{u"uploadKey"_s, run->recordingID() + u"@1"_s},
                          {u"startTime"_s, run->date().secondsSince1970() - 1},
                          {u"distance"_s, run->distance()},
                          {u"duration"_s, run->duration() - 30}});
  synchronizer().syncWorkout(run);
  ASSERT_EQ(outcome(), u"complete"_s);
  const qint64 id = run->serviceID();
  const platform::Date start = run->date();
  // The rows are deleted behind the application's back, while the recording and the uploaded copy
  // remain.
  model::SqliteDatabase(platform::Folders::shared().documents(u"merged_model.sqlite"_s)).execute("DELETE FROM Workout");
  quit();
  // Listening begins before the launch, because the pull made during the launch is part of what is
  // checked.
  listen();
  // Two failures are planned: the launch uses up the first, and the try on opening the history
  // uses up the second. The upload() after them is the first to get the list.
  faults().add("/account/v1.0/me/running/runs", Fault::ServerError, 2);
  launchAsInstalled();
  EXPECT_EQ(outcome(), u"not pulled"_s);
  tap(u"OK"_s);
  tap(u"History"_s);
  EXPECT_EQ(outcome(), u"not pulled, fail"_s) << "the upload waits for the service's list";
  ASSERT_EQ(Workout::count(), 1u);
  // The run is back from its recording but not yet matched. Sending it now would store a third
  // run, so the number stored must still be two.
  EXPECT_FALSE(Workout::lastWorkout()->synced());
  EXPECT_EQ(storedRuns().size(), 2u);

  EXPECT_EQ(upload(), u"pulled, complete"_s);
  EXPECT_EQ(storedRuns().size(), 2u);
  // One is the recovered run and the other is the decoy, pulled as a run of its own. Only the
  // recovered one has a recording, which is how it is found below.
  ASSERT_EQ(Workout::count(), 2u);
  const Run back = Workout::first([](const Workout& local) { return local.recording() != nullptr; });
  ASSERT_TRUE(back);
  EXPECT_EQ(back->serviceID(), id);
  EXPECT_EQ(back->recordingID(), run->recordingID());
  // The start comes from the uploaded copy. The recording by itself would put it about 45 seconds
  // later.
  EXPECT_NEAR(back->date() - start, 0, 0.001);
  EXPECT_EQ(back->notes(), u"hills"_s);
  EXPECT_EQ(back->tagTerrain(), model::TagTerrain::Trail);
}

TEST_F(Upload, OneRefusedRunDoesNotHoldUpTheOthers) {
  // The service refuses negative calories. The sync as a whole then counts as failed, but the run
  // after it must still be sent, leaving one to sync.
  addRun(1000)->calories = -1;
  const Run sound = addRun(2000);
  EXPECT_EQ(upload(), u"fail"_s);
  EXPECT_TRUE(sound->synced());
  EXPECT_EQ(synchronizer().numberOfRunsToSync(), 1);
}

TEST_F(Upload, NobodyReachesAnotherMembersRun) {
  const Run adas = addRun(5000);
  upload();
  const platform::Array before = storedRuns();
  movePhone(u"second"_s);
  signIn(u"bo"_s);
  EXPECT_EQ(outcome(), u"pulled"_s);
  EXPECT_EQ(Workout::count(), 0u);

  const Run forged = addRun(100);
  // The run on Bo's phone claims the ID of Ada's. Each path that uses the ID is then tried: tags,
  // upload, deletion and details.
  forged->serviceID = adas->serviceID();
  forged->notes = u"mine"_s;
  synchronizer().uploadTagsForWorkout(forged);
  EXPECT_EQ(outcome(), u"fail"_s);
  synchronizer().syncWorkout(forged);
  EXPECT_EQ(outcome(), u"fail"_s);
  Workout::deleteWorkoutFromServer(adas->serviceID());
  QString refusal;
  APIRunDetailRequest detail(*forged);
  detail.didFailWithError = [&](const account::ServiceError& error) { refusal = error.reason; };
  detail.start();
  // This also lets the deletion requested above finish before the stored runs are compared.
  settle();
  EXPECT_EQ(refusal, u"no_such_run"_s);
  EXPECT_EQ(storedRuns(), before);
}

TEST_F(Upload, SecretsLieInTheSecretStoreAlone) {
  addRun(5000);
  // The fault is set on the path that the application calls share and spoils one request, so the
  // first upload fails and the second goes through. Whatever a failure writes to disk is thus
  // searched as well.
  faults().add(kApp, Fault::ServerError, 1);
  upload();
  upload();
  const account::CCSession session = VLSession::session().storedSession().value();
  movePhone({});
  // The pin must be found again after the move, so the secrets were really stored and the search
  // below is not looking for values that were never kept.
  EXPECT_EQ(VLSession::session().pin(), session.pin);

  for (const auto& root : {folder.path(), standin.state.path()}) {
    for (QDirIterator file(test::toQString(root), QDir::Files, QDirIterator::Subdirectories); file.hasNext();) {
      const QByteArray bytes = platform::readFile(file.next()).value();
      const bool isSecretStore = file.fileName().contains(u"secrets", Qt::CaseInsensitive);
      EXPECT_FALSE(bytes.contains(kPassword.toUtf8())) << qPrintable(file.filePath());
      for (const QString& secret : {session.pin, session.accessToken, session.refreshToken}) {
        EXPECT_TRUE(isSecretStore || !bytes.contains(secret.toUtf8())) << qPrintable(file.filePath());
      }
    }
  }
}

}  // namespace

}  // namespace velora::sync
