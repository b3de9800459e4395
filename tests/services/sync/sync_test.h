/*
 * Gives the sync tests a signed-in application and a simple way to read how each sync ended.
 * Notifications from the synchronizer are gathered as words in the order they arrive, and
 * outcome() lets the application settle, then returns and empties them. Observations must be
 * renewed with listen() after a restart, while movePhone() does so itself.
 */
#pragma once

#include "model/records/workout.h"
#include "services/sync/run_synchronizer.h"
#include "support/app/app_test.h"
#include "tools/standin/account_service.h"

namespace velora::sync {

/// The launched application with Ada signed in.
class SyncTest : public test::AppTest {
protected:
  using Workout = model::Workout;
  using Run = model::Ref<Workout>;

  void SetUp() override {
    launch();
    signIn();
    listen();
  }

  /// Call it again after a restart.
  void listen() {
    // Replacing the old observations first keeps a second call from recording each event twice.
    observations_.emplace();
    observations_->add(kVLNotificationSyncDidComplete, [this] { heard_ << u"complete"_s; });
    observations_->add(kVLNotificationSyncDidFail, [this] { heard_ << u"fail"_s; });
    observations_->add(kVLNotificationServerSyncDidComplete, [this] { heard_ << u"pulled"_s; });
    observations_->add(kVLNotificationServerSyncDidFail, [this] { heard_ << u"not pulled"_s; });
  }
  void movePhone(const QString& name) {
    // The observations are dropped before the switch, so what happens during it is not recorded.
    observations_.reset();
    switchToPhone(name);
    listen();
  }

  /// How the uploads and pulls since the last call have ended.
  QString outcome() {
    settle();
    return std::exchange(heard_, {}).join(u", "_s);
  }
  QString upload() {
    synchronizer().syncRuns();
    return outcome();
  }
  QString pull() {
    synchronizer().syncRunsFromServer();
    return outcome();
  }

  Run addRun(double meters) {
    const Run run = Workout::create();
    // Runs of different length get different start times: 1000 and 2000 meters lie 1000 seconds
    // apart. Runs of equal length would nearly coincide.
    run->date = platform::Date::now() + meters;
    run->distance = meters;
    run->duration = meters / 4;
    Workout::save();
    return run;
  }

  static RunSynchronizer& synchronizer() { return RunSynchronizer::sharedSynchronizer(); }
  standin::AccountService& service() { return standin.server.service<standin::AccountService>(u"account"_s); }
  // This looks up Ada's runs whoever is signed in on the phone.
  platform::Array storedRuns() { return service().runs().runsOf(service().members().find(u"screenName"_s, u"ada"_s)); }
  standin::Faults& faults() { return standin.server.faults(); }

  static inline const QByteArray kApp = "/velora/velora/v2/services/app/";

private:
  QStringList heard_;
  std::optional<platform::Observations> observations_;
};

}  // namespace velora::sync
