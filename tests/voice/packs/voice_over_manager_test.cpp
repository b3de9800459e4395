/*
 * Drives the voice manager through simulated runs and compares the clips it plays with the
 * expected phrases. A test begins a run, feeds it summaries or prompts, and lets the simulated
 * clock play everything out before reading the log. Settings, installed packs and the preferred
 * language are shared state that outlives a single manager, so tests change them between calls and
 * begin again where a new manager must pick them up.
 */
#include "voice/voice_over_manager.h"

#include "model/settings/settings.h"
#include "platform/localization.h"
#include "tests/voice/packs/voice_fixture.h"

namespace velora::voice {
namespace {

engine::ActivitySummary after(double meters, double seconds) {
  return {.durationSec = seconds, .distanceMeters = meters};
}

class VoiceManager : public testing::Test, public test::VoiceFixture, public VoiceOverManagerDelegate {
protected:
  void SetUp() override {
    // The defaults are registered before the unit is chosen, and the expected phrases below rely
    // on kilometers and the English pack.
    model::registerDefaultSettings();
    set(model::kUDDistanceUnits, model::VLDistanceUnits::Kilometers);
    install(u"en"_s);
  }

  static void set(platform::DefaultsKey key, const platform::Value& value) {
    platform::UserDefaults::standard().set(key, value);
  }

  void begin(std::optional<engine::ActivitySummary> soFar = {}) {
    // Replaces the manager of an earlier run, if there is one. Advancing by zero lets work that is
    // already due run without moving the clock.
    manager.emplace(soFar, this);
    manager->loadTriggers();
    platform.loop.advance(0);
  }

  /// The phrases since the last call, parted by bars.
  QString heard() {
    // A minute is ample for the phrases here to end. The exchange hands over the old count and
    // stores the new one, so each call reports only the clips added since the last.
    platform.loop.advance(60);
    return audio.clipLog().phrasesSince(std::exchange(clipsHeard, audio.clipLog().entries().size())).join(u'|');
  }

  QString tick(double meters, double seconds) {
    manager->triggerWithSummary(after(meters, seconds));
    return heard();
  }

  void voiceoverManagerDidFinishPlaying(VoiceOverManager& /*manager*/) override { ++timesFinished; }

  std::optional<VoiceOverManager> manager;
  size_t clipsHeard = 0;
  int timesFinished = 0;
};

TEST_F(VoiceManager, FiresOneTriggerATickOnceItsPointIsPassed) {
  begin();
  EXPECT_EQ(tick(1000, 300), QString());
  // At exactly 1000 m nothing fires, since the point must be passed. At 2001 m both the first and
  // the second kilometer are due, but one tick speaks only the first, and the next tick with the
  // same values speaks the second.
  EXPECT_EQ(tick(2001, 600), u"one kilometer completed time ten minutes average_pace five per_kilometer"_s);
  set(model::kUDTimeFeedbackAudioOn, false);
  set(model::kUDPaceFeedbackAudioOn, false);
  EXPECT_EQ(tick(2001, 600), u"two kilometers completed"_s);
  set(model::kUDDistanceFeedbackAudioOn, false);
  EXPECT_EQ(tick(3001, 900), QString());
  // With distance feedback off the third kilometer is silent but still used up, so the next point
  // is 4000. Only the two spoken phrases count as finished.
  EXPECT_EQ(manager->distanceTriggers().front().triggerPoint, 4000);
  EXPECT_EQ(timesFinished, 2);
}

TEST_F(VoiceManager, AReopenedRunWithOneTriggerLeftKeepsSpeaking) {
  set(model::kUDFeedbackIntervalForDistance, 0.0);
  set(model::kUDFeedbackIntervalForTime, 10.0);
  set(model::kUDPaceFeedbackAudioOn, false);
  // At 700 s the ten-minute point is already behind, so the single trigger left is the one at 1200
  // s. It has to move on to 1800 s after firing, or the second tick would be silent.
  begin(after(2000, 700));
  ASSERT_EQ(manager->durationTriggers().size(), 1U);
  EXPECT_EQ(tick(4000, 1201), u"twenty minutes completed distance four kilometers"_s);
  EXPECT_EQ(tick(6000, 1801), u"thirty minutes completed distance six kilometers"_s);
}

TEST_F(VoiceManager, WithFeedbackOffOnlyPromptsAndRequestsAreSpoken) {
  set(model::kUDGlobalAudioFeedbackOn, false);
  begin();
  EXPECT_EQ(tick(1500, 480), QString());
  // Unlike the switch for distance alone, the global switch leaves the trigger where it was,
  // although 1500 m has passed it.
  EXPECT_EQ(manager->distanceTriggers().front().triggerPoint, 1000);
  manager->triggerOnDemandWithSummary(after(2000, 600), {}, 0);
  EXPECT_EQ(heard(), u"ten minutes completed distance two kilometers"_s);
  manager->summarizeWorkout();
  EXPECT_EQ(heard(), u"workout_completed"_s);
}

TEST_F(VoiceManager, APromptDropsAPhraseAndACheerHoldsItBack) {
  begin();
  manager->speakString(u"one two three"_s);
  platform.loop.advance(0);
  EXPECT_TRUE(manager->currentlyPlaying() && audio.isActive());
  manager->pausingWorkout();
  // The prompt lets the clip "one" stand in the log and discards "two three" for good.
  EXPECT_EQ(heard(), u"one|pausing_workout"_s);

  manager->speakString(u"one two three"_s);
  platform.loop.advance(0);
  manager->cheer(1);
  // After a cheer the rest of the phrase is kept, not discarded. It stays silent for the whole
  // minute and comes out ahead of the next phrase, as "two three|four".
  EXPECT_EQ(heard(), u"one|generic_cheer"_s);
  EXPECT_FALSE(audio.isActive());
  manager->speakString(u"four"_s);
  EXPECT_EQ(heard(), u"two three|four"_s);
}

TEST_F(VoiceManager, SkipsMissingClipsAndGivesTheMusicBackWhenDropped) {
  begin();
  manager->speakString(u"nonsense one nonsense two"_s);
  EXPECT_EQ(heard(), u"one two"_s);
  manager->speakString(u"one two"_s);
  platform.loop.advance(0);
  manager.reset();
  EXPECT_FALSE(audio.isActive());
}

TEST_F(VoiceManager, SpeaksEnglishUntilThePreferredLanguageIsInstalled) {
  // In the first round only English is installed, so neither "pt" nor "de" can be used. In the
  // second, "de-AT" is served by the "de" pack. The token is the same in both languages, so only
  // the clip's path shows which pack spoke.
  platform::Localization::shared().setPreferredLanguages({u"pt-BR"_s, u"de-AT"_s, u"en"_s});
  for (const QString& language : {u"en"_s, u"de"_s}) {
    install(language);
    begin();
    EXPECT_EQ(engine.getActiveLanguage(), language);
    manager->beginningWorkout();
    ASSERT_EQ(heard(), u"beginning_workout"_s);
    EXPECT_TRUE(audio.clipLog().entries().back().path.contains(u"/assets/%1/"_s.arg(language)));
  }
}

TEST_F(VoiceManager, KeepsItsVoiceWhenAPackIsOfferedDuringTheRun) {
  platform::Localization::shared().setPreferredLanguage(u"de"_s);
  begin();
  assets.requiresLanguageForCode(u"de"_s);
  // The tokens tell the languages apart: English says the distance in separate clips, while German
  // has the single clip "one_kilometer_completed".
  EXPECT_THAT(tick(1001, 300).toStdString(), testing::StartsWith("one kilometer completed"));

  install(u"de"_s);
  begin();
  assets.postponeOffer();
  EXPECT_THAT(tick(1001, 300).toStdString(), testing::StartsWith("one_kilometer_completed"));
}

}  // namespace
}  // namespace velora::voice
