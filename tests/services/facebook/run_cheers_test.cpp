/*
 * Runs a workout with Facebook cheering switched on, plays the part of the friends on the test
 * network, and checks what is heard and recorded. The post made for the run supplies the ID to
 * which comments and likes are attached; the app collects them as time passes. The helpers read
 * the latest workout, so they are meaningful only once startRun() has been called.
 */
#include "model/records/workout.h"
#include "model/settings/settings_keys.h"
#include "platform/audio/audio_session.h"
#include "platform/device/network_monitor.h"
#include "screens/routes.h"
#include "services/facebook/cheer_records.h"
#include "support/app/facebook_test.h"

namespace velora::facebook {
namespace {

using testing::ElementsAre;

class RunCheersTest : public test::FacebookTest {
protected:
  RunCheersTest() {
    launch();
    connectFacebook();
    platform::UserDefaults::standard().set(model::kUDFacebookCheer, true);
  }

  void startRun() {
    screens::Routes::shared().presentRunController(true, false, 0);
    settle();
    wait(5);
    tap(u"Start"_s);
    wait(5);
  }

  static QString postId() { return model::Workout::lastWorkout()->facebookCheerRequestID(); }

  static std::vector<std::string> cheers() {
    std::vector<std::string> lines;
    for (const auto& cheer : model::Workout::lastWorkout()->socialCheers()) {
      lines.push_back(u"%1: %2"_s.arg(cheer->name(), sourceSpecificText(*cheer)).toStdString());
    }
    return lines;
  }

  // Counts from the beginning of the log, so the figures in a test are running totals.
  static qsizetype cheersPlayed() {
    return platform::AudioSession::shared().clipLog().phrasesSince(0).filter(u"cheer"_s, Qt::CaseInsensitive).size();
  }
};

TEST_F(RunCheersTest, FriendsAreHeardOnceEachAcrossPausesAndGapsInTheNetwork) {
  // The first two attempts to post fail, so the run gets its ID only through a further attempt.
  // The last check of the test makes sure that this left a single post.
  standin.server.faults().add("/facebook-graph/me/feed", standin::Fault::ServerError, 2);
  startRun();
  network().comment(postId(), u"Maya Okafor"_s, u"Go!"_s);
  network().comment(postId(), u"Kenji Mori"_s, u"Faster"_s);
  wait(45);
  EXPECT_EQ(cheersPlayed(), 1);

  tap(u"Pause"_s);
  // A like that arrives during a pause stays silent until the run is resumed, but is not lost.
  network().setLiked(postId(), u"Bea Fontaine"_s);
  wait(45);
  EXPECT_EQ(cheersPlayed(), 1);
  tap(u"Resume"_s);
  wait(45);
  EXPECT_EQ(cheersPlayed(), 2);
  EXPECT_THAT(cheers(), ElementsAre("Maya Okafor: Go!", "Kenji Mori: Faster", "Bea Fontaine: liked this run"));

  // Unreadable replies must not be taken for an empty list, which would wipe out the three cheers
  // already known.
  standin.server.faults().add("/facebook-graph", standin::Fault::Garbage, 2);
  wait(25);
  EXPECT_EQ(cheers().size(), 3U);

  platform::NetworkMonitor::shared().setLink(platform::NetworkLink::None);
  // Withdrawn while the app is offline, so the change can be noticed only after the link returns;
  // then three cheers become two.
  network().setLiked(postId(), u"Bea Fontaine"_s, false);
  wait(45);
  platform::NetworkMonitor::shared().setLink(platform::NetworkLink::WiFi);
  wait(25);
  EXPECT_EQ(cheers().size(), 2U);
  EXPECT_EQ(network().posts().size(), 1U);
}

TEST_F(RunCheersTest, ACancelledSignInIsNotOfferedAgain) {
  // Makes the start of the run ask for a sign-in, which is then closed. Resuming must not bring
  // the page back, and without a session no post is made.
  network().revokeAll();
  startRun();
  tap(u"Close"_s);
  wait(5);
  tap(u"Pause"_s);
  tap(u"Resume"_s);
  wait(5);
  EXPECT_FALSE(showsLoginPage());
  EXPECT_TRUE(postId().isEmpty());
}

}  // namespace
}  // namespace velora::facebook
