#include <QRegularExpression>

#include "services/analytics/life_cycle_tracker.h"
#include "services/analytics/page_tracking.h"
#include "services/analytics/usage_tracker_media.h"
#include "support/standin/test_standin.h"
#include "tools/standin/tracking_service.h"

namespace velora::analytics {
namespace {

using platform::Dictionary;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

class Analytics : public testing::Test, public test::OnlinePlatform {
protected:
  Analytics() { launch(); }

  void launch() {
    // emplace() destroys the old tracker before it builds the new one, so there are never two at
    // work on the same queue file.
    tracker.emplace(
        platform::DeviceFacts{.model = u"iPhone"_s, .systemVersion = u"5.1"_s, .uniqueIdentifier = u"A-B"_s});
    setupUsageTracking(true, u"77"_s);
  }

  std::vector<standin::Request> hits() {
    // Lets hits that are due go out first. The list holds all hits since the test began, not just
    // the new ones.
    platform.loop.advance(0);
    return standin.server.received("/analytics");
  }

  /// The last hit's pairs after its time.
  std::string lastQuery() {
    const QByteArray query = hits().back().rawQuery();
    // The search starts behind the & of the time pair and so finds the next one: from
    // AQB=1&ndh=1&t=...&vid=A0B...&AQE=1 this leaves &vid=A0B... There must be at least one hit,
    // or back() has nothing to return.
    return query.mid(query.indexOf('&', query.indexOf("&t=") + 1)).chopped(strlen("&AQE=1")).toStdString();
  }

  QString last(const QString& key) { return hits().back().query().value(key); }

  std::vector<std::string> every(const QString& key) {
    std::vector<std::string> values;
    for (const standin::Request& hit : hits()) {
      values.push_back(hit.query().value(key).toStdString());
    }
    return values;
  }

  std::filesystem::path queueFile() const { return platform.folder / "Documents/arraySafeFile"; }

  std::optional<UsageTracker> tracker;
};

TEST_F(Analytics, APageViewArrivesByteForByte) {
  // A fixed time for the t pair below: months count from 0, so 11 is December, and the 6 after the
  // clock time is Saturday. The ts pair carries the same moment in seconds.
  tracker->timestamp = 1796484485;
  trackPageName(u"home~"_s);
  const standin::Request hit = hits().at(0);
  // The number after /s differs from hit to hit, so it is replaced before the comparison.
  EXPECT_EQ(QString::fromLatin1(hit.target).replace(QRegularExpression(uR"(/s\d{1,9}\?)"_s), u"/sN?"_s),
            u"/analytics/b/ss/veloramobileapp,talomobileall/0/VUT-1.0.0/sN?AQB=1&ndh=1"
            "&t=5/11/2026%2015%3A28%3A5%206%200&vid=A0B&ce=UTF-8&ns=talo&pageName=Zumtra%3Ehome%7E&cc=USD"
            "&ts=1796484485&ch=velora&server=veloramobileapp&c12=velora&c21=brand&c50=77&v4=logged%20in"
            "&v48=Zumtra%3Ehome%7E&s=320x480&c=24&AQE=1"_s);
  EXPECT_EQ(hit.header("User-Agent"), "Mozilla/5.0 (iPhone; U; CPU iPhone OS 5_1 like Mac OS X; en-US) Velora/1.0");
  EXPECT_FALSE(std::filesystem::exists(queueFile()));
}

TEST_F(Analytics, EventsStickWhilePropsAndOverridesDoNot) {
  trackPageNameWithEvents(u"login>success"_s, u"event5"_s);
  trackPageName(u"go_run"_s, {{4, u"basic"_s}});
  EXPECT_EQ(last(u"c4"_s), u"basic"_s);
  // These values hold for one hit. Without a page name the app's name and version go out, and the
  // 300 letters are cut to 255.
  tracker->track({{var::kPageName, ""}, {u"!pageName"_s, "1"}, {var::hier(1), QString(300, u'h')}});
  EXPECT_EQ(last(u"pageName"_s), u"Velora/1.0"_s);
  EXPECT_EQ(last(u"h1"_s).size(), 255);
  // A plain hit afterwards shows what is left: the page name and the events are back, while the
  // property and the hierarchy are gone.
  tracker->track();
  EXPECT_THAT(lastQuery(), AllOf(HasSubstr("pageName=Zumtra%3Ego_run"), HasSubstr("&events=event5&"),
                                 Not(HasSubstr("&c4=")), Not(HasSubstr("&h1="))));
}

TEST_F(Analytics, LinkAndLightHitsCarryOnlyWhatTheirFiltersName) {
  tracker->setAccountVar(var::prop(1), u"one"_s);
  tracker->setAccountVar(var::kEvents, u"event1,event2"_s);
  tracker->contextData = {{u"kept"_s, u"1"_s}, {u"dropped"_s, u"2"_s}};
  // The filters let through prop1, event2 and one of the two context values. The address loses
  // everything from the question mark on, so secret must not show up in the hit.
  tracker->trackLink(u"http://x/a b?secret"_s, u"D"_s, u"50%"_s,
                     {{var::kLinkTrackVars, "prop1,events,contextData.kept"}, {var::kLinkTrackEvents, "event2"}});
  EXPECT_EQ(lastQuery(),
            "&vid=A0B&ce=UTF-8&ns=talo&pageName=Velora/1.0&cc=USD&pe=lnk_d&pev1=http%3A//x/a%20b&pev2=50%25"
            "&events=event2&c1=one&s=320x480&c=24&c.&kept=1&.c");
  tracker->setAccountVar(var::kLightTrackVars, u"prop1"_s);
  // A light hit follows a filter of its own and leaves out the visitor, the page name and the
  // currency.
  tracker->trackLight(u"profile"_s, 60);
  EXPECT_EQ(lastQuery(), "&ce=UTF-8&ns=talo&mtp=profile&mtss=60&c1=one");
}

TEST_F(Analytics, ContextDataNestsAndCannotForgePairs) {
  tracker->retrieveLightData = {{u"k"_s, u"v"_s}};
  // Dots in a key open nested groups, and a leading contextData is dropped, so a.b and a.c share
  // one group. Signs such as = and & are encoded, so a key or value can't start a pair of its own.
  tracker->track(
      {{var::kContextData, Dictionary{{u"a.b"_s, 1}, {u"contextData.a.c"_s, 2}, {u"x=y"_s, "contextData&#%"}}}});
  EXPECT_THAT(lastQuery(), EndsWith("&c=24&mts.&k=v&.mts&c.&a.&b=1&c=2&.a&x%3Dy=contextData%26%23%25&.c"));
}

TEST_F(Analytics, AFailedHitIsLostButAnErrorStatusIsDelivery) {
  // Offline tracking is still off here, so the hit is given up and not queued.
  online = false;
  trackPageName(u"lost"_s);
  platform.loop.advance(60);
  EXPECT_TRUE(tracker->isOffline());
  online = true;
  tracker->trackOffline = true;
  // The server's error still counts as an answer. If the tracker sent the hit again, the list
  // below would have two entries.
  standin.server.faults().add("/analytics", standin::Fault::ServerError);
  trackPageName(u"sent"_s);
  platform.loop.advance(60);
  EXPECT_THAT(every(u"pageName"_s), ElementsAre("Zumtra>sent"));
}

TEST_F(Analytics, OfflineHitsSurviveARestartAndArriveOnceInOrder) {
  online = false;
  tracker->trackOffline = true;
  for (const QString& page : {u"a"_s, u"b"_s, u"c"_s, u"d"_s}) {
    trackPageName(page);
    platform.loop.advance(100);
  }
  // When e comes in, the five pages have to fit into three places. The oldest, a and b, are
  // dropped.
  tracker->offlineLimit = 3;
  trackPageName(u"e"_s);

  launch();
  online = true;
  // The new tracker does not remember this setting, so it has to be switched on again before the
  // queue is sent.
  tracker->trackOffline = true;
  tracker->forceOnline();
  platform.loop.advance(100);
  EXPECT_THAT(every(u"pageName"_s), ElementsAre("Zumtra>c", "Zumtra>d", "Zumtra>e"));
  // These are the times of tracking, not of sending: c was tracked 200 seconds after the start,
  // with d and e 100 seconds apart.
  EXPECT_THAT(every(u"ts"_s), ElementsAre("1335863000", "1335863100", "1335863200"));
}

TEST_F(Analytics, AQueuedHitReachesTheFileSoonAfterNotWhileItsScreenOpens) {
  online = false;
  tracker->trackOffline = true;
  trackPageName(u"home"_s);
  // The hit is in memory at this point. Saving waits for the loop, so tracking a page does not
  // hold up the screen.
  EXPECT_FALSE(std::filesystem::exists(queueFile()));
  platform.loop.advance(1);
  EXPECT_TRUE(std::filesystem::exists(queueFile()));
}

TEST_F(Analytics, ADamagedQueueFileCountsAsEmpty) {
  // Written before launch(), so that the new tracker finds the damaged file when it starts.
  platform.folder.write("Documents/arraySafeFile", "bplist00\xff\xff torn");
  launch();
  trackPageName(u"home"_s);
  EXPECT_EQ(hits().size(), 1);
}

TEST_F(Analytics, TheStandInKeepsWholeHitsAndRefusesTornOnes) {
  trackPageName(u"home"_s);
  const QByteArray whole = hits().at(0).target;
  auto& tracking = standin.server.service<standin::TrackingService>(u"analytics"_s);
  const auto answer = [&](const QByteArray& target) { return tracking.handle({.method = "GET", .target = target}); };
  // A query without its closing pair was cut off on the way. It is refused and does not appear in
  // the list of hits below.
  EXPECT_EQ(answer(whole.left(whole.indexOf("&AQE=1"))).status, 400);
  EXPECT_EQ(answer("/analytics/hits").body, whole + '\n');
}

TEST_F(Analytics, LifeCycleTellsInstallLaunchCrashAndUpgradeApart) {
  LifeCycleTracker lifeCycle(*tracker);
  const auto start = [&] {
    lifeCycle.start();
    return (last(u"pageName"_s) + u' ' + last(u"events"_s)).toStdString();
  };
  EXPECT_EQ(start(), "Velora (1.0) Install event1,event3,event4,event5");
  EXPECT_THAT(lastQuery(), AllOf(HasSubstr("&c1=D%3Dv2&"), HasSubstr("&v1=5/1/2012&"), HasSubstr("&v8=Tuesday&")));
  // Marks a proper end, so the next start has no event7. The third start comes without it and does
  // carry that event.
  LifeCycleTracker::quit();
  EXPECT_EQ(start(), "Velora (1.0) Launch event5,event6");
  platform.loop.advance(40 * 86400);
  // Sets the stored version back, which makes the next start an upgrade. The 40 days that passed
  // appear in v4 and v5, and v6 counts the third start.
  platform::UserDefaults::standard().set(u"LCTK2"_s, "0.9");
  EXPECT_EQ(start(), "Velora (1.0) Upgrade event2,event3,event4,event7,event5,event6");
  EXPECT_THAT(lastQuery(), AllOf(HasSubstr("&v4=40&v5=40&v6=3&"), HasSubstr("&v11=1&")));

  // event60 begins with event6. Taking the launch event out of a link hit must go by whole names,
  // or a stray 0 would be left.
  tracker->setAccountVar(var::kEvents, u"event60,event6"_s);
  tracker->trackLink({}, u"o"_s, u"link"_s);
  EXPECT_EQ(last(u"events"_s), u"event60"_s);
}

TEST_F(Analytics, MediaHitsCarryThePlaybackSinceTheLastOne) {
  UsageTrackerMedia& media = tracker->media();
  // The name contains the separator used inside pev3, as well as a line break. Both are removed,
  // or the fields could not be told apart.
  const QString song = u"My\n--**-- Song"_s;
  media.trackMilestones = u"25,50"_s;
  media.trackAtCuePoints = true;
  media.open(song, 100, u"P"_s, u"10:verse"_s);
  media.play(song, 0);
  // The song is already playing, so a second call must not add another start.
  media.play(song, 0);
  platform.loop.advance(30);
  // Stopping sends no hit. The stretch up to 30 goes out with the last hit, together with the one
  // from 35 to 37.
  media.stop(song, 30);
  media.play(song, 35);
  platform.loop.advance(2);
  // The last hit reports 32 seconds played, 30 and 2: the jump from 30 to 35 does not count. The
  // milestone at 50 was not reached, so it has no hit.
  media.close(song);

  EXPECT_FALSE(media.isOpen(song));
  EXPECT_THAT(every(u"pe"_s), ElementsAre("m_s", "m_o", "m_o", "m_o"));
  EXPECT_THAT(every(u"pev3"_s),
              ElementsAre("My Song--**--100--**--P--**--0--**--1335862800--**--S0L0", EndsWith("-L0L10"),
                          EndsWith("-L10L24"), EndsWith("-32--**--1335862800--**--L24E30S35E37")));
}

}  // namespace
}  // namespace velora::analytics
