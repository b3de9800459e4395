#pragma once

#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "platform/audio/audio_session.h"
#include "screens/routes.h"
#include "services/facebook/run_posts.h"
#include "support/app/twitter_test.h"

namespace velora::screens {

class ShareTest : public test::TwitterTest {
protected:
  ShareTest() {
    defaults().set(model::kUDLastRunCalibrationID, "earlier");
    launch();
  }

  static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
  static model::Ref<model::Workout> lastRun() { return model::Workout::lastWorkout(); }

  void connectFacebookUser() {
    connectFacebook();
    facebook::saveUserId();
    settle();
  }

  void startRun() {
    Routes::shared().presentRunController(true, false, 0);
    settle();
    wait(5);
    tap(u"Start"_s);
  }

  /// Leaves the summary in front.
  void endRunAfter(double seconds) {
    wait(seconds);
    tap(u"Pause"_s);
    tap(u"End Workout"_s);
    wait(2);
  }

  void goForARun() {
    startRun();
    endRunAfter(300);
  }

  void openShareSettings() {
    tap(u"Settings"_s);
    tap(u"Share Settings"_s);
  }

  void openComposer() {
    tap(u"Share run"_s);
    tap(u"Post to Facebook"_s);
  }

  void failNext(const QByteArray& targetPrefix) {
    standin.server.faults().add(targetPrefix, standin::Fault::ServerError, 1);
  }

  static bool hasPlayed(const QString& clip) {
    return platform::AudioSession::shared().clipLog().phrasesSince(0).join(u' ').contains(clip);
  }
};

}  // namespace velora::screens
