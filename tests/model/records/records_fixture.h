#pragma once

#include "model/records/run_database.h"
#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "platform/service_address.h"
#include "support/standin/test_standin.h"

namespace velora::model {

struct FakeRecordsHost : RecordsHost {
  void clearHistoryCache() override { ++historyClears; }
  QString veloraBasepath() const override { return platform::serviceAddress(u"velora"_s); }
  QString pin() const override { return u"the-pin"_s; }
  QString storedMemberId() const override { return u"100"_s; }
  platform::Value remoteSetting(const QString& key) const override { return settings[key]; }
  void downloadAvatar(const QString& url) override { avatarRequests << url; }

  int historyClears = 0;
  QStringList avatarRequests;
  // The lengths are in seconds: three days for a game and ten minutes for the banner after it.
  platform::Value settings = platform::Dictionary{{u"challengeLengthInSeconds"_s, 259200},
                                                  {u"itBannerLengthInSecondsPostChallenge"_s, 600},
                                                  {u"defaultAvatarURL"_s, "http://pictures/default.png"}};
};

struct RecordsFixture : testing::Test {
  RecordsFixture() {
    registerDefaultSettings();
    reopen();
  }

  // emplace destroys the old database before it builds the new one, so two are never open at once.
  void reopen() { database.emplace(host); }

  static void use(VLDistanceUnits units) { platform::UserDefaults::standard().set(kUDDistanceUnits, units); }

  static Ref<Workout> run(qint64 serviceID, double meters = 5000, double seconds = 1500) {
    const Ref<Workout> run = Workout::create();
    run->serviceID = serviceID;
    run->date = platform::Date::now();
    run->distance = meters;
    run->duration = seconds;
    return run;
  }

  // The order matters: members are destroyed in reverse, so the database goes before the host and
  // the platform it was opened on.
  test::OnlinePlatform online;
  FakeRecordsHost host;
  std::optional<RunDatabase> database;
};

}  // namespace velora::model
