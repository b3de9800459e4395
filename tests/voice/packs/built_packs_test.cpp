/*
 * Checks the built language packs and bundled sounds against the real disk, decoder and speaker
 * output. For each voice language the suite installs the pack through the fixture, gathers the
 * path of every clip its phrases and lists can name, and reports those that cannot be read. A
 * second test builds one phrase with the engine and plays its clips one after another. Playback
 * and loudness are checked separately, since a silent clip can still play to its end. The bundled
 * sounds need no pack and go through the same helpers.
 */
#include <numeric>
#include <span>

#include <QProcess>
#include <QTest>

#include "platform/audio/audio_file.h"
#include "platform/property_list.h"
#include "support/voice/token_sweep.h"
#include "tests/voice/packs/voice_fixture.h"
#include "voice/phrases/languages.h"

namespace velora::voice {
namespace {

using model::VLGender;

bool isClip(const QString& path) {
  return platform::readAudioFile(path).has_value();
}

/// The root mean square, from 0 to 1.
double loudnessOf(const QString& clip) {
  // The clip is decoded to raw 32-bit floats on standard output, with no limit on the wait. If
  // nothing is decoded the sum 0.0 is divided by a size of 0, which gives NaN, and NaN fails both
  // loudness bounds of the caller.
  QProcess decoder;
  decoder.start(u"ffmpeg"_s, {u"-i"_s, clip, u"-f"_s, u"f32le"_s, u"-"_s});
  decoder.waitForFinished(-1);
  const QByteArray bytes = decoder.readAllStandardOutput();
  const std::span samples(reinterpret_cast<const float*>(bytes.constData()), bytes.size() / sizeof(float));
  return std::sqrt(std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0) / samples.size());
}

void expectToBeHeard(const QString& clip) {
  SCOPED_TRACE(clip.toStdString());
  const auto stream = platform::makeSpeakerOutput()->open(clip);
  ASSERT_TRUE(stream);
  // Stays empty until the stream reports its end, so a clip that never ends is told apart from one
  // that ends in failure.
  std::optional<bool> outcome;
  stream->onEnd = [&](bool successfully) { outcome = successfully; };
  stream->play();
  EXPECT_THAT(loudnessOf(clip), testing::AllOf(testing::Gt(0.04), testing::Lt(0.2)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30'000));
  EXPECT_EQ(outcome, true);
}

class BuiltPack : public testing::TestWithParam<QString>, public test::VoiceFixture {
protected:
  void SetUp() override {
    install(GetParam());
    assets.setLangCode(GetParam());
  }

  platform::Value list(const QString& name) const {
    return platform::readPropertyList(assets.pathForAsset(AssetCategory::Plists, {}, name));
  }
};

// A token without a clip is skipped in silence, so nothing else would show one missing.
TEST_P(BuiltPack, HasAClipForEverythingThatCanBeSaid) {
  std::set<QString> tokens = test::sweepPhraseTokens(GetParam());
  tokens.merge(test::promptTokens());
  QStringList clips;
  for (const QString& token : tokens) {
    clips << assets.voiceoverAsset(VLGender::Male, token) << assets.voiceoverAsset(VLGender::Female, token);
  }
  // The voice of these is drawn at random, so each one is looked for.
  const platform::Value alternatives = list(u"InRunPraises.plist"_s);
  EXPECT_EQ(alternatives.toDictionary().size(), 6U);
  for (const auto& [token, voices] : alternatives.toDictionary()) {
    for (const platform::Value& voice : voices.toArray()) {
      // The path is put together from the listed voice, because voiceoverAsset would return one
      // pick and leave the other voices unchecked.
      clips << assets.pathForAsset(AssetCategory::Audio, u"voiceover/"_s + voice.toText(), token + u".m4a"_s);
    }
  }
  const platform::Value talents = list(u"PraiseTalents.plist"_s);
  EXPECT_EQ(talents.toDictionary().size(), 14U);
  for (const auto& [praise, names] : talents.toDictionary()) {
    EXPECT_EQ(names, platform::Value(platform::Array{"Dario", "Mira"}));
    clips << assets.praiseAsset(u"Dario"_s, praise) << assets.praiseAsset(u"Mira"_s, praise);
  }
  const platform::Value encouragements = list(u"Encouragements.plist"_s);
  EXPECT_FALSE(encouragements.toArray().empty());
  for (const platform::Value& name : encouragements.toArray()) {
    clips << assets.audioAsset(AudioType::Encouragements, name.toText());
  }
  // Only the unreadable paths remain, so a failed comparison with the empty string prints all of
  // them at once.
  clips.removeIf(isClip);
  EXPECT_EQ(clips.join(u'\n'), QString());
}

TEST_P(BuiltPack, SpeaksAPhraseThroughTheRealBackend) {
  engine.setActiveLanguage(GetParam());
  // Three whole units in whichever unit the engine counts, so the phrase needs no decimals.
  const QString phrase = engine.localizedConversion().voiceoverStringForDistanceWithMeters(
      3 * metersPerUnit(engine.runValues().currentUnits), WorkoutProgress::Completed);
  for (const QString& token : phrase.split(u' ')) {
    expectToBeHeard(assets.voiceoverAsset(VLGender::Female, token));
  }
}

// Test names may not contain a hyphen, so "zh-Hans" becomes "zh". Two languages with the same
// first two letters would clash here.
INSTANTIATE_TEST_SUITE_P(, BuiltPack, testing::ValuesIn(voiceLanguages()),
                         [](const auto& info) { return info.param.left(2).toStdString(); });

TEST(BuiltSounds, TheCheerAndTheNotificationSoundsPlay) {
  expectToBeHeard(platform::resourcePath(u"generic_cheer.m4a"_s));
  expectToBeHeard(platform::resourcePath(u"pausing_workout_male.caf"_s));
  for (const QString& name : {u"pausing_workout_female"_s, u"resuming_workout_male"_s, u"resuming_workout_female"_s}) {
    EXPECT_TRUE(isClip(platform::resourcePath(name + u".caf"_s)));
  }
}

}  // namespace
}  // namespace velora::voice
