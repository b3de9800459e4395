
/*
 * Checks how distances, times, body measures, settings and goals are written as text. The
 * functions under test read the units and goals from the user defaults, so a test first stores
 * what it needs with set() and then compares a table of results. Where a test stores no units, the
 * registered defaults apply, which give miles, feet and pounds.
 */
#include "model/format/number_text.h"

#include "model/format/goal_text.h"
#include "model/format/setting_names.h"
#include "model/settings/settings.h"
#include "platform/localization.h"
#include "tests/model/format/expect_texts.h"

namespace velora::model {
namespace {

class NumberText : public testing::Test {
protected:
  // Members are built before the constructor's body runs, so the platform is already in place when
  // the defaults are registered, although it is declared last.
  NumberText() { registerDefaultSettings(); }

  static void set(DefaultsKey key, const platform::Value& value) { platform::UserDefaults::standard().set(key, value); }
  static QString distance(double meters) { return distanceStringConvertedForCurrentVLDistanceUnits(meters, true); }

  test::TestPlatform platform;
};

TEST_F(NumberText, DistancesLoseDecimalsButNeverLeadingDigits) {
  set(kUDDistanceUnits, VLDistanceUnits::Kilometers);
  // The expected texts differ in how they shorten a number. 9.996 km rounds up to 10.0, but gives
  // 9.99 with Rounding::Floor; the two InCurrentUnits functions cut digits off, so 4.999 gives
  // 4.99 and 123.49 gives 123.4. With true as its last argument stringWithDivisor rounds up: 61 /
  // 60 gives 2.
  expectTexts({
      {distance(5000), "5.00"},
      {distance(9996), "10.0"},
      {distance(12345), "12.3"},
      {distance(99960), "100.0"},
      {distance(123456), "123"},
      {distanceStringConvertedForCurrentVLDistanceUnits(9996, true, platform::Rounding::Floor), "9.99"},
      {shortDistanceStringConvertedForUnits(9960, true), "10.0"},
      {distanceStringInCurrentUnits(1150), "1.15"},
      {distanceStringInCurrentUnits(4999), "4.99"},
      {distanceStringInCurrentUnits(100500), "100.50"},
      {roundedDistanceStringInCurrentUnits(87659), "87.65"},
      {roundedDistanceStringInCurrentUnits(123490), "123.4"},
      {roundedDistanceStringInCurrentUnits(123456789), "123456"},
      {stringWithDivisor(7230, 60, false), "120.5"},
      {stringWithDivisor(61, 60, true), "2"},
  });
}

// Rounding first keeps a 60 out of the last place: 59.6 s becomes 60 s and then 01:00, and 7190 s
// is 119.8 minutes, so 120, so 2 hr 0 min. A pace is the time for one mile: 1609.344 m at 3 m/s
// take 536 s, or 8'56". NaN and a crawl of 0.05 m/s give zeros.
TEST_F(NumberText, TimesAreRoundedBeforeTheyAreSplit) {
  expectTexts({
      {stringWithTime(59.6), "01:00"},
      {stringWithTime(3599.6), "1:00:00"},
      {stringWithTime(3725), "1:02:05"},
      {stringWithTime(std::nan("")), "00:00"},
      {stringWithTimeMSTicks(3725), "62'05\""},
      {stringValueForMinutesWithFormat(8.5, u"%@:%@"_s), "8:30"},
      {paceStringWithSuffixFromSpeed(3), "8'56\"/mi"},
      {paceStringFromSpeed(0.05), "0'00\""},
      {shortStringForDurationSeconds(0), "0 min"},
      {shortStringForDurationSeconds(90), "2 min"},
      {shortStringForDurationSeconds(3600), "1 hr 0 min"},
      {shortStringForDurationSeconds(7190), "2 hr 0 min"},
  });
}

// Heights come in centimeters and weights in grams. 182.5 cm are 71.85 inches, rounded to 72
// before the feet are split off, hence 6 ft 0 in.
TEST_F(NumberText, FollowsTheUnitsAndTheLocale) {
  expectTexts({
      {stringForNumberWithType(180, VLNumberType::Height), "5 ft 11 in"},
      {stringForNumberWithType(182.5, VLNumberType::Height), "6 ft 0 in"},
      {stringForNumberWithType(70000, VLNumberType::Weight), "154.3 lbs"},
      {stringForNumberWithType(5400, VLNumberType::Duration), "1 hr 30 min"},
      {stringConvertedForCurrentVLDistanceUnitsForVoiceover(5000), "3 point 11"},
  });
  set(kUDUnits, VLUnits::Metric);
  // Metric units change height and weight, while distances follow kUDDistanceUnits and stay in
  // miles; the locale adds the decimal comma.
  platform::Localization::shared().setLocale(u"de_DE"_s);
  expectTexts({
      {stringForNumberWithType(180, VLNumberType::Height), "180,0 cm"},
      {stringForNumberWithType(70000, VLNumberType::Weight), "70,0 kg"},
      {stringForNumberWithTypeLong(3.1, VLNumberType::Distance, true), "3,10 mi"},
      {distance(5000), "3,11"},
  });
}

TEST_F(NumberText, NamesSettingsAndGoals) {
  set(kUDDoMoreMode, VLDoMoreMode::Faster);
  set(kUDDoMoreFasterSpeed, 3.0);
  set(kUDReminderSettings,
      platform::Dictionary{{kUDDoMoreMode, 3}, {kUDBeatRunRow, 2}, {kUDDoMoreLongerSeconds, 5400}});
  // The reminder takes its goal from its own dictionary, 5400 s, and not from the current goal,
  // which is a speed of 3 m/s. A key without a title is returned as it is, and an unknown gender
  // gives an empty text.
  expectTexts({
      {titleForUserDefaultsKey(kUDCalibration), "Height, Weight, Gender "},
      {titleForUserDefaultsKey(kUDShouldAutoSync), "kUDShouldAutoSync"},
      {stringForVLWorkoutMode(VLWorkoutMode::TagTime), "Time Game"},
      {stringForVLGender(static_cast<VLGender>(3)), ""},
      {fastestKeyForBeatMode(VLDoMoreBeatMode::FastestMarathon), "fastestMarathonTime"},
      {stringForVLDistance(VLDistance::Custom), "3.11 mi"},
      {stringForVLDuration(VLDuration::Custom), "30 min"},
      {facebookStringForVLDistance(u"Going for %@."_s, VLDistance::FiveK), "Going for 5K."},
      {stringForCurrentDoMoreGoal(), "8'56\""},
      {reminderAlertMessage(), "1 hr 30 min"},
  });
}

}  // namespace

}  // namespace velora::model
