/*
 * Checks the exact tokens that each language's builder gives for numbers, distances, times, goals,
 * paces and summaries. The tokens are names of clips, not prose, so an underscore joins words
 * recorded together and a space parts two clips. A speaker holds the values of a run and the
 * builder that reads them, and each test lists pairs of spoken and expected text for one
 * comparison helper. The later tests cover rules that cross languages: rounding, slow paces, mixed
 * units and extreme input.
 */
#include <limits>

#include "support/platform/test_platform.h"
#include "voice/phrases/languages.h"

namespace velora::voice {
namespace {

using enum WorkoutProgress;
using model::VLDistanceUnits;

// Meters in a mile. Decimals are cut off rather than rounded, so a shorter value would turn one
// mile into 0.99.
constexpr double kMile = 1609.344;

/// Asks one language's builder for phrases, for a runner who counts in `units`.
class Speaker {
public:
  // The builder is made from `run`, which must therefore be declared before it: members are built
  // in the order of their declaration, and destroyed in reverse.
  explicit Speaker(const QString& language, VLDistanceUnits units = VLDistanceUnits::Kilometers)
      : run{.currentUnits = units, .runUnits = units}, builder_(makeVoiceConversion(language, run)) {}

  QString number(unsigned number) const { return builder_->stringsForUnsignedInteger(number).join(u' '); }
  QString distance(double meters) const { return builder_->distanceStringForMeters(meters); }
  QString distance(double meters, WorkoutProgress progress) const {
    return builder_->voiceoverStringForDistanceWithMeters(meters, progress);
  }
  QString time(double seconds) const { return builder_->durationStringForSeconds(seconds); }
  QString time(double seconds, WorkoutProgress progress) const {
    return builder_->voiceoverStringForDurationWithSeconds(seconds, progress);
  }
  QString distanceGoal(double meters) const { return builder_->stringForDistanceGoalWithMeters(meters); }
  QString timeGoal(double seconds) const { return builder_->stringForDurationGoalWithSeconds(seconds); }
  QString distanceRun(double meters) const { return builder_->wordsForDistance(meters).join(u' '); }
  // The builder takes a speed in meters per second, so seconds per unit are turned round: 330 s
  // per kilometer becomes 1000 / 330, about 3.03.
  QString pace(double secondsPerUnit) const {
    return builder_->wordsForPace(metersPerUnit(run.currentUnits) / secondsPerUnit).join(u' ');
  }
  QString summary(double meters, double seconds) const {
    return builder_->wordsForWorkoutDistance(meters, seconds).join(u' ');
  }

  /// On demand, ten minutes into a run of 5 km.
  QString atDistance(double meters) { return onDemand(WorkoutMode::Distance, 5000, meters, 600, meters / 5000); }
  /// On demand, 2 km into a run of half an hour.
  QString atTime(double seconds) { return onDemand(WorkoutMode::Time, 1800, 2000, seconds, seconds / 1800); }

  // Public so that a test can change the values after the builder is made, and the next phrase
  // follows them.
  RunValues run;

private:
  // The builder receives only the pace as an argument and reads the rest from `run`, so all five
  // fields are set first. They stay set for later calls. Progress is the share of the goal
  // reached: 7000 m of 5000 gives 1.4, which is spoken as two kilometers beyond it.
  QString onDemand(WorkoutMode mode, double goal, double meters, double seconds, double progress) {
    run.workoutMode = mode;
    run.workoutGoal = goal;
    run.currentMeters = meters;
    run.currentSeconds = seconds;
    run.currentProgress = progress;
    // With a pace of 0 the summary has no pace part, so the expected phrases end after the time or
    // distance.
    return builder_->wordsForOnDemandSummaryWithPace(0).join(u' ');
  }

  std::unique_ptr<VoiceConversion> builder_;
};

// The rows are all built, from first to last, before any is compared, so a call that changes a
// speaker's run affects the rows after it but not those before. One failing row does not stop the
// others.
void expectPhrases(std::initializer_list<std::pair<QString, const char*>> rows) {
  for (const auto& [spoken, expected] : rows) {
    EXPECT_EQ(spoken.toStdString(), expected);
  }
}

TEST(VoiceConversion, SpeaksEnglish) {
  Speaker km(u"en"_s);
  Speaker mi(u"en"_s, VLDistanceUnits::Miles);
  // Distances keep two decimals without trailing zeros: 1050 m is "one point zero five", and 1004
  // m is plain "one kilometer" in the singular. Below one, the leading zero is left out. Paces
  // read like a clock, so 485 s is 8:05 with its zero spoken, while 480 s is just "eight". On
  // demand, 2500 m of 5000 still counts what is completed, but 4000 m counts what is left. 4999 m
  // stays at 4.99.
  expectPhrases({
      {km.number(1005), "one thousand five"},
      {km.distance(3250), "three point two five kilometers"},
      {km.distance(800), "point eight kilometers"},
      {km.distance(1050), "one point zero five kilometers"},
      {km.distance(1004), "one kilometer"},
      {km.distance(0), "zero kilometers"},
      {mi.distance(kMile), "one mile"},
      {km.time(3900), "one hour five minutes"},
      {km.time(61), "one minute one second"},
      {km.time(0.4), "zero"},
      {mi.pace(485), "current_pace eight zero five per_mile"},
      {mi.pace(480), "current_pace eight per_mile"},
      {km.distance(2500, Halfway), "halfway_point two point five kilometers to_go"},
      {km.time(300, ToGo), "five minutes remaining"},
      {km.timeGoal(3600), "congratulations youve_reached_your_goal_of one hour"},
      {km.atDistance(2500), "two point five kilometers completed time ten minutes"},
      {km.atDistance(4000), "one kilometer to_go time ten minutes"},
      {km.atDistance(7000), "seven kilometers completed two kilometers beyond_your_goal time ten minutes"},
      {km.atTime(1500), "five minutes remaining distance two kilometers"},
      {km.summary(4999, 1500),
       "workout_completed distance four point nine nine kilometers time twenty five minutes average_pace five "
       "per_kilometer"},
  });
}

TEST(VoiceConversion, SpeaksSpanish) {
  Speaker km(u"es"_s);
  Speaker mi(u"es"_s, VLDistanceUnits::Miles);
  // Numbers agree with the gender of their unit: hours and miles take the feminine forms, as in
  // "one_fem mile" and "hundred_plural_fem". Decimals are read as one number, so 3.25 ends in
  // "twenty_five", not "two five". Whatever ends a phrase is often part of the unit's clip, and a
  // single unit has one clip for the lot, such as "one_hour_completed". The word for what remains
  // also has a singular and a plural.
  expectPhrases({
      {km.number(100), "hundred_neuter"},
      {km.distance(3250), "three point twenty_five kilometers"},
      {km.distance(800), "zero point eight kilometers"},
      {km.distance(1500), "one_masc point five kilometers"},
      {km.distance(31000), "thirty and_one kilometers"},
      {km.distance(101000), "hundred_masc one kilometers"},
      {mi.distance(kMile), "one_fem mile"},
      {mi.distance(21 * kMile), "twenty_one_fem miles"},
      {mi.distance(200 * kMile), "two hundred_plural_fem miles"},
      {km.time(3900, Completed), "one_fem hour five minutes_completed"},
      {km.time(3600, Completed), "one_hour_completed"},
      {km.distance(5000, Halfway), "halfway_point five kilometers_to_reach_your_goal"},
      {km.time(1800, Halfway), "halfway_point remaining_(multiple) thirty minutes"},
      {km.time(60, ToGo), "remaining_(singular) one minute"},
      {km.pace(330), "current_pace five minutes thirty seconds per_kilometer"},
      {km.atDistance(6000), "six kilometers_completed one_kilometer_beyond_your_goal time_hr_min_sec ten minutes"},
      {km.atTime(1500), "remaining_(multiple) five minutes distance two kilometers"},
      {km.distance(1000), "one kilometer"},
      {km.time(3900), "one_fem hour five minutes"},
      {km.time(60, Completed), "one_minute_completed"},
      {km.number(1000), "thousand"},
  });
}

TEST(VoiceConversion, SpeaksGerman) {
  Speaker km(u"de"_s);
  Speaker mi(u"de"_s, VLDistanceUnits::Miles);
  // Units come before tens, so 21 is "one_and twenty". A reached goal takes the dative, which has
  // its own clips for kilometers and for one mile, while three miles keep the plain plural. One
  // minute beyond the goal has two forms: alone it is "one_minute_beyond_your_goal", but after a
  // completed time, as at 1860 s of 1800, it follows "you_have_your_goal_by" as
  // "one_minute_exceeded".
  expectPhrases({
      {km.distance(500), "zero point five kilometer"},
      {km.distance(21000), "one_and twenty kilometer"},
      {km.time(3900, Completed), "one_fem hour five minutes_completed"},
      {km.time(60, Completed), "one_minute_completed"},
      {km.distance(1000, Completed), "one_kilometer_completed"},
      {km.distanceGoal(10000), "congratulations you_have_your_goal_of ten kilometer_dat reached"},
      {mi.distanceGoal(3 * kMile), "congratulations you_have_your_goal_of three miles reached"},
      {mi.distanceGoal(kMile), "congratulations you_have_your_goal_of one_mile_dat reached"},
      {km.distance(1000, Halfway), "halfway_point still_to_go_remaining one_kilometer"},
      {km.distance(2000, BeyondGoal), "you_have_your_goal_by two kilometer_exceeded"},
      {km.time(300, BeyondGoal), "you_have_your_goal_by five minutes_exceeded"},
      {km.time(60, BeyondGoal), "one_minute_beyond_your_goal"},
      {km.atDistance(4000), "still_to_go_remaining one kilometer time_hr_min_sec ten minutes"},
      {km.atTime(1860),
       "one_and thirty minutes_completed you_have_your_goal_by one_minute_exceeded distance two kilometer"},
      {km.distance(3250), "three point two five kilometer"},
      {km.distance(1000), "one kilometer"},
      {mi.distance(kMile), "one mile"},
      {km.time(3900), "one_fem hour five minutes"},
      {km.distanceGoal(1000), "congratulations you_have_your_goal_of one_kilometer_dat reached"},
      {km.distance(5000, Halfway), "halfway_point still_to_go_remaining five kilometer"},
      {km.pace(330), "current_pace five minutes thirty seconds per_kilometer"},
  });
}

TEST(VoiceConversion, SpeaksJapanese) {
  Speaker km(u"ja"_s);
  // The ending of the minute follows the number before it: 5 takes "_hun", while 3, 10, 21 and 30
  // take "_pun". Some numbers change as well, so 10 is "ten_+pun" but 20 stays plain, and the
  // digit before "point" has such a form too, as in "one_+pun point". A completed 21 minutes
  // merges its last digit into "one_minute_completed". A pace names the unit first and the time
  // after it.
  expectPhrases({
      {km.number(305), "three_hundred five"},
      {km.distance(500), "zero_+hun point five kilometer"},
      {km.distance(1050), "one_+pun point zero_+hun five kilometer"},
      {km.distance(20000), "twenty kilometer"},
      {km.time(3900), "one hour five minute_hun"},
      {km.time(180), "three minute_pun"},
      {km.time(1260), "twenty one_+pun minute_pun"},
      {km.time(300, Completed), "five minute_completed_hun"},
      {km.time(1260, Completed), "twenty one_minute_completed"},
      {km.time(3600, Completed), "one_hour_completed"},
      {km.distance(2000, Completed), "two kilometer_completed"},
      {km.pace(330), "current_pace one per_kilometer five minute_hun thirty second"},
      {km.distanceGoal(10000), "congratulations_1 your_goal_of ten_+pun kilometer reached"},
      {km.atTime(2100), "thirty five minute_completed_hun five minute_beyond_your_goal_2_hun distance two kilometer"},
      {km.summary(2000, 600),
       "workout_completed distance two kilometer time_hr_min_sec ten_+pun minute_pun average_pace one per_kilometer "
       "five minute_hun"},
      {km.distance(3250), "three point two five kilometer"},
      {km.distance(10000), "ten_+pun kilometer"},
      {km.time(60), "one_+pun minute_pun"},
      {km.time(1800), "thirty_+pun minute_pun"},
      {km.time(5), "five second"},
      {km.time(60, Completed), "one_minute_completed"},
  });
}

TEST(VoiceConversion, SpeaksFrench) {
  Speaker km(u"fr"_s);
  Speaker mi(u"fr"_s, VLDistanceUnits::Miles);
  // The mile stays singular below two, so 1.5 is "one point five mile", while kilometers are
  // plural at 1.5 already. Past the goal the merged clip "miles_beyond_your_goal" is plural even
  // so. 21 differs by gender between kilometers and minutes, and some numbers change with what
  // follows: 18 before "point", 20 before "five", and 10 before "minutes".
  expectPhrases({
      {km.distance(3250), "three point twenty_pronounce_T five kilometers"},
      {km.distance(6500), "six point five kilometers"},
      {km.distance(18500), "eighteen_final point five kilometers"},
      {km.distance(21000), "twenty_one_masculine kilometers"},
      {km.distance(71000), "sixty and eleven kilometers"},
      {km.distance(1500), "one point five kilometers"},
      {km.time(1260), "twenty_one_feminine minutes"},
      {km.time(60, Completed), "one_minute_completed"},
      {mi.distance(kMile, Completed), "one_mile_completed"},
      {mi.distance(1.5 * kMile, Completed), "one point five mile completed"},
      {mi.distance(1.5 * kMile, BeyondGoal), "one point five miles_beyond_your_goal"},
      {km.distanceGoal(1000), "congratulations youve_reached_your_goal_of one_kilometer"},
      {km.atDistance(4000), "one_kilometer_to_go time_hr_min_sec dix_di minutes"},
      {km.distance(500), "zero point five kilometers"},
      {mi.distance(1.5 * kMile), "one point five mile"},
      {km.time(3900), "one_fem hour five minutes"},
      {km.distance(1000, Completed), "one_kilometer_completed"},
      {km.distance(5000, Completed), "five kilometers_completed"},
  });
}

TEST(VoiceConversion, SpeaksItalian) {
  Speaker km(u"it"_s);
  // Where the status goes depends on the last part of the time. 90 s ends in a plural that carries
  // it, "seconds_completed", but 61 s ends in "one_second", so "you_have_completed" goes in front,
  // or "remaining_plur" behind. A lone unit has a clip of its own, "one_minute_completed". Units
  // that close a phrase take "_final", as in the summary at 1801 s. 21 is a single clip named by
  // its digits.
  expectPhrases({
      {km.distance(3250), "three point twenty five kilometers"},
      {km.distance(21000), "21 kilometers"},
      {km.time(90, Completed), "one_minute thirty seconds_completed"},
      {km.time(3600, Completed), "one_hour_completed"},
      {km.time(3660, Completed), "you_have_completed one_hour one_minute"},
      {km.time(61, ToGo), "one_minute one_second remaining_plur"},
      {km.time(300, ToGo), "five minutes_remaining"},
      {km.distance(1000, Completed), "one_kilometer_completed"},
      {km.distanceGoal(10000), "congratulations youve_reached_your_goal_of ten kilometers_final"},
      {km.distanceGoal(1000), "congratulations youve_reached_your_goal_of one_kilometer_final"},
      {km.atDistance(2000), "two kilometers_completed time_hr_min_sec ten minutes_final"},
      {km.atTime(1801),
       "you_have_completed thirty minutes one_second_final one_second_beyond_your_goal distance two kilometers_final"},
      {km.distance(500), "zero point five kilometers"},
      {km.distance(1000), "one kilometer"},
      {km.time(300, Completed), "five minutes_completed"},
      {km.time(60, Completed), "one_minute_completed"},
      {km.time(61, Completed), "you_have_completed one_minute one_second"},
      {km.time(90, ToGo), "one_minute thirty seconds_remaining"},
      {km.distance(5000, Completed), "five kilometers_completed"},
  });
}

TEST(VoiceConversion, SpeaksChinese) {
  Speaker km(u"zh-Hans"_s);
  // The status comes before the amount, as in "completed five kilometers", and the unit of a pace
  // before its time. An empty place for tens is spoken, so 105 is "hundred zero five", and 215
  // says "one" ahead of "fifteen". A reached goal is wrapped from both sides, by
  // "you_have_reached" and "goal_2".
  expectPhrases({
      {km.number(91), "ninety one"},
      {km.number(105), "hundred zero five"},
      {km.number(215), "two hundred_plural one fifteen"},
      {km.distance(500), "zero point five kilometers"},
      {km.distance(75000), "seventy five kilometers"},
      {km.distance(1000, Completed), "completed one_kilometer"},
      {km.time(3900, Completed), "completed one hour five minutes"},
      {km.distance(5000, Halfway), "halfway_point to_go five kilometers"},
      {km.pace(330), "current_pace per_kilometer five minutes thirty seconds"},
      {km.distanceGoal(10000), "congratulations you_have_reached ten kilometers goal_2"},
      {km.atTime(1500), "to_go five minutes distance two kilometers"},
      {km.atDistance(7000), "completed seven kilometers beyond_your_goal two kilometers time_hr_min_sec ten minutes"},
      {km.distance(3250), "three point two five kilometers"},
      {km.distance(21000), "twenty one kilometers"},
      {km.distance(5000, Completed), "completed five kilometers"},
      {km.number(75), "seventy five"},
  });
}

TEST(VoiceConversion, TheUnitAgreesWithTheNumberThatIsSpoken) {
  // Singular or plural is chosen after the decimals are cut: 1006 m is spoken as 1.00 and so takes
  // "kilometer", though the true value is above one. 999 m stays at 0.99 and takes the plural. In
  // French 1.999 miles are spoken as 1.99, which is below two and thus singular.
  expectPhrases({
      {Speaker(u"en"_s).distanceRun(1006), "distance one kilometer"},
      {Speaker(u"en"_s).distanceRun(999), "distance point nine nine kilometers"},
      {Speaker(u"fr"_s, VLDistanceUnits::Miles).distanceRun(1.999 * kMile), "distance one point eighty nineteen mile"},
  });
}

TEST(VoiceConversion, SlowPacesKeepTheirHoursUntilTheRunnerStandsStill) {
  // 4000 s is 1:06:40. German names the hour, while English, which gives no units, says 66 minutes
  // and 40 seconds. A speed of 0.09 m/s counts as standing still and gives no words. A summary
  // without distance or without time leaves out the average pace, which could not be divided out.
  expectPhrases({
      {Speaker(u"de"_s).pace(4000), "current_pace one_fem hour six minutes forty seconds per_kilometer"},
      {Speaker(u"en"_s).pace(4000), "current_pace sixty six forty per_kilometer"},
      {Speaker(u"en"_s).pace(1000 / 0.09), ""},
      {Speaker(u"en"_s).summary(0, 60), "workout_completed distance zero kilometers time one minute"},
      {Speaker(u"en"_s).summary(2000, 0), "workout_completed distance two kilometers time zero"},
  });
}

TEST(VoiceConversion, TheGoalAndItsHalfAreSpokenInTheUnitOfTheGoal) {
  Speaker speaker(u"en"_s, VLDistanceUnits::Miles);
  // Now the goal is set in kilometers while the runner counts in miles. The goal and its halfway
  // point follow `runUnits`, but the distance still to go follows `currentUnits`, so one mile
  // stays a mile.
  speaker.run.runUnits = VLDistanceUnits::Kilometers;
  expectPhrases({
      {speaker.distanceGoal(5000), "congratulations youve_reached_your_goal_of five kilometers"},
      {speaker.distance(2500, Halfway), "halfway_point two point five kilometers to_go"},
      {speaker.distance(kMile, ToGo), "one mile to_go"},
  });
}

TEST(VoiceConversion, AbsurdValuesStillGiveAPhrase) {
  using Limits = std::numeric_limits<double>;
  for (const QString& language : voiceLanguages()) {
    const Speaker speaker(language);
    // Each value is tried both as a distance and as a time. Converting a negative, infinite, NaN
    // or oversized double to an unsigned integer is undefined in C++, so the builders have to
    // bound their input before they split it into words. Only the presence of a phrase is checked,
    // not its wording.
    for (const double value : {-5.0, 1e-9, 999'999.0, 1e300, Limits::infinity(), Limits::quiet_NaN()}) {
      EXPECT_FALSE(speaker.summary(value, 600).isEmpty());
      EXPECT_FALSE(speaker.summary(600, value).isEmpty());
      EXPECT_FALSE(speaker.distance(value, Completed).isEmpty());
      EXPECT_FALSE(speaker.time(value, BeyondGoal).isEmpty());
    }
  }
}

}  // namespace
}  // namespace velora::voice
