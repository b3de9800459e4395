/*
 * Checks the titles of Facebook posts about runs. A table pairs the properties of a finished run
 * with the title expected, and a sweep over the stored workout settings checks that the title
 * asking for cheers is always complete. A missing title reads as "none" in the table, while in the
 * sweep it becomes an empty text and fails the pattern.
 */
#include "services/facebook/post_texts.h"

#include "model/records/challenge.h"
#include "model/records/workout.h"
#include "model/settings/settings_keys.h"
#include "support/app/facebook_test.h"

namespace velora::facebook {
namespace {

using PostTextsTest = test::FacebookTest;

TEST_F(PostTextsTest, TitlesARunByItsMode) {
  launch();
  platform::UserDefaults::standard().set(model::kUDDistanceUnits, 1);
  platform::UserDefaults::standard().set(model::kUDPaceShare, true);
  struct Case {
    int mode;
    int doMoreMode;
    bool cheered;
    const char* title;
  };
  // Cheers are mentioned only in some modes: 0 and 6 are both cheered here, yet only 0 says so. In
  // mode 3 the second number matters too, as 9 yields no title.
  const Case kCases[] = {
      {0, 0, true, "Distance: 5.99 km  |  Pace: 4'10\"/km  |  Cheered on by friends"},
      {2, 0, false, "Time: 25:00  |  Pace: 4'10\"/km"},
      {3, 1, false, "Pace: 4'10\"/km"},
      {3, 9, false, "none"},
      {4, 0, true, "Cheered on by friends"},
      {5, 0, false, "Ran my leg of a game of Tag"},
      {6, 0, true, "Distance: 5.99 km  |  Pace: 4'10\"/km"},
      {7, 0, true, "none"},
  };
  for (const Case& c : kCases) {
    const auto run = model::Workout::create();
    // Distance is cut off, not rounded: 5999 m gives 5.99 km, not 6.00. The 1500 s read as 25:00,
    // and 1000 / 3.999 is about 250 s per kilometre, hence 4'10".
    run->distance = 5999;
    run->duration = 1500;
    run->averageSpeed = 3.999;
    run->workoutMode = model::VLWorkoutMode{c.mode};
    run->doMoreMode = model::VLDoMoreMode{c.doMoreMode};
    run->challenge = model::Challenge::create();
    run->challenge()->blind = true;
    if (c.cheered) {
      run->socialCheers.add(model::SocialCheer::create());
    }
    EXPECT_EQ(facebookPostTitleForWorkout(*run).value_or(u"none"_s).toStdString(), c.title);
  }
}

TEST_F(PostTextsTest, EverySetUpHasAFilledInCheerMeOnTitle) {
  for (int mode = 0; mode <= 6; ++mode) {
    for (int doMoreMode = 0; doMoreMode <= 3; ++doMoreMode) {
      platform::UserDefaults::standard().set(model::kUDWorkoutMode, mode);
      platform::UserDefaults::standard().set(model::kUDDoMoreMode, doMoreMode);
      // The whole title must match, so a leftover placeholder such as %1 fails, as does a text
      // without its closing full stop.
      EXPECT_THAT(cheerMeOnTitle().value_or(QString()).toStdString(), testing::MatchesRegex("[^%]+\\."));
    }
  }
}

}  // namespace
}  // namespace velora::facebook
