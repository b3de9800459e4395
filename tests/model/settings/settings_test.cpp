
/*
 * Checks how raw stored defaults turn into the units, goals and names that the app uses. Tests
 * write a key through set() and read the answer through the typed functions, which share the one
 * standard UserDefaults. Registered defaults fill in for keys that were never set, so registration
 * has to come before any reading.
 */
#include "model/settings/settings.h"

#include "model/settings/calculations.h"
#include "model/settings/feature_supression_filter.h"
#include "model/settings/goals.h"
#include "platform/localization.h"
#include "support/platform/test_platform.h"

namespace velora::model {
namespace {

void set(DefaultsKey key, const platform::Value& value) {
  platform::UserDefaults::standard().set(key, value);
}

class Settings : public testing::Test {
protected:
  // The platform member is already built when this body runs, so the defaults are registered with
  // the test's own platform in place.
  Settings() { registerDefaultSettings(); }

  test::TestPlatform platform;
};

TEST(DefaultSettings, UnitsFollowTheRegion) {
  // es_US sets the region apart from the language: Spanish in the United States still gets miles,
  // and English in Britain gets metric units.
  for (const auto& [locale, metric] : {std::pair{"en_US", false}, {"es_US", false}, {"en_GB", true}, {"de_DE", true}}) {
    test::TestPlatform platform({.locale = QString::fromUtf8(locale)});
    registerDefaultSettings();
    EXPECT_EQ(currentUnits() == VLUnits::Metric, metric) << locale;
    EXPECT_EQ(feedbackIntervalDistanceInMeters(), metric ? 1000 : 1609.344) << locale;
  }
}

TEST_F(Settings, ChoicesOutliveARestartAndDefaultsAreNotStored) {
  set(kUDDistanceUnits, VLDistanceUnits::Kilometers);
  // Registered defaults are not in the stored values, so they are registered anew after the
  // restart. Only the chosen unit comes from the file.
  platform.restart();
  registerDefaultSettings();
  EXPECT_EQ(currentDistanceUnits(), VLDistanceUnits::Kilometers);
  EXPECT_TRUE(globalAudioFeedbackOn());
  EXPECT_FALSE(platform::UserDefaults::standard().storedValues().contains(kUDGlobalAudioFeedbackOn));
}

TEST_F(Settings, NonsenseInTheFileReadsAsTheUsualChoice) {
  set(kUDDistanceUnits, 9);
  set(kUDRunDuration, -1);
  set(kUDRunDistance, 80);
  // Values outside the known choices fall back instead of being used: unit 9 reads as miles,
  // duration -1 as 1800 s and distance 80 as 5000 m.
  EXPECT_EQ(metersPerCurrentUnits(), kMetersPerMile);
  EXPECT_EQ(currentGoalDurationInSeconds(), 1800);
  EXPECT_EQ(currentGoalDistanceInMeters(), 5000);
}

TEST_F(Settings, TheKindOfGoalFollowsTheSetUp) {
  struct Case {
    int workout, doMore, beat;
    bool distance, time;
  };
  // The second and third numbers count only under workout 3, and the third only when the second is
  // 3. So {1, 2, 0} has a distance goal although 2 would mean time in a challenge, and {3, 3, 6}
  // has neither goal.
  for (const Case& run : {Case{0, 0, 0, false, false},
                          {1, 2, 0, true, false},
                          {2, 0, 0, false, true},
                          {3, 0, 0, true, false},
                          {3, 1, 0, true, false},
                          {3, 2, 0, false, true},
                          {3, 3, 1, true, false},
                          {3, 3, 2, false, true},
                          {3, 3, 6, false, false},
                          {4, 0, 0, false, false}}) {
    SCOPED_TRACE(testing::Message() << run.workout << run.doMore << run.beat);
    set(kUDWorkoutMode, run.workout);
    set(kUDDoMoreMode, run.doMore);
    set(kUDBeatRunRow, run.beat);
    EXPECT_EQ(currentRunHasDistanceGoal(), run.distance);
    EXPECT_EQ(currentRunHasTimeGoal(), run.time);
  }
}

TEST_F(Settings, GoalsComeFromThePresetOrTheChallenge) {
  set(kUDWorkoutMode, VLWorkoutMode::Distance);
  EXPECT_EQ(goalDistanceUnitsForFeedback(true), VLDistanceUnits::Kilometers);
  EXPECT_EQ(goalDistanceUnitsForFeedback(false), VLDistanceUnits::Miles);

  set(kUDRunDistance, VLDistance::HalfMarathon);
  // The preset is 13.1 miles of 1609.344 m each, which is why the unit asked for with true changes
  // to miles.
  EXPECT_DOUBLE_EQ(currentGoalDistanceInMeters(), 21082.4064);
  EXPECT_EQ(goalDistanceUnitsForFeedback(true), VLDistanceUnits::Miles);

  set(kUDWorkoutMode, VLWorkoutMode::ChallengeMe);
  set(kUDDoMoreFartherDistance, 5250.0);
  set(kUDDoMoreLongerSeconds, 1890.0);
  // The same two functions now answer from the challenge's own keys, and the half marathon stored
  // above no longer counts.
  EXPECT_EQ(currentGoalDistanceInMeters(), 5250);
  EXPECT_EQ(currentGoalDurationInSeconds(), 1890);
}

TEST_F(Settings, TheFacebookNameIsMadeOfWhatIsKnown) {
  setFacebookProfileName(u"Ann"_s, std::nullopt);
  // The space between the names stays even when the last name is missing.
  EXPECT_EQ(facebookProfileName(), u"Ann "_s);
  setFacebookProfileName(u"Ann"_s, u"Lee"_s);
  // Two missing names leave the stored name as it was; only clearing removes it.
  setFacebookProfileName(std::nullopt, std::nullopt);
  EXPECT_EQ(facebookProfileName(), u"Ann Lee"_s);
  clearFacebookUserDefaults();
  EXPECT_EQ(facebookProfileName(), u""_s);
}

TEST_F(Settings, AReleaseCanBeClosedToOtherLanguages) {
  const FeatureSupressionFilter filter(platform::Dictionary{{u"3_0"_s, 0}, {u"4_0"_s, true}});
  EXPECT_TRUE(filter.isAvailable());
  platform::Localization::shared().setPreferredLanguage(u"de"_s);
  // The entry of 0 closes a release only after the language has changed. A release mapped to true,
  // or not listed at all, stays open.
  EXPECT_FALSE(filter.isAvailable());
  EXPECT_TRUE(filter.isAvailableForRelease(u"4_0"_s));
  EXPECT_TRUE(filter.isAvailableForRelease(u"10_0"_s));
}

TEST(Units, HalvesRoundTowardsPlusInfinity) {
  EXPECT_EQ(roundDouble(0.125, 2), 0.13);
  // 1.005 is stored as slightly less than that, so it is no half and rounds down, whereas 0.125 is
  // exact and goes up.
  EXPECT_EQ(roundDouble(1.005, 2), 1.0);
  EXPECT_EQ(roundDouble(-1.5, 0), -1.0);
}

}  // namespace

}  // namespace velora::model
