/*
 * Plays clips through a silent output on the test platform's simulated clock, so playing times are
 * exact and can be compared for equality. Advancing the loop moves the time by a set amount, while
 * settling it lets what is playing come to its end.
 */
#include "platform/audio/clip_player.h"

#include "platform/audio/audio_session.h"
#include "support/audio/audio_files.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

using testing::ElementsAre;

class ClipPlayerTest : public testing::Test {
protected:
  QString clip(const std::string& name, double sec) { return test::writeAudioFile(platform_.folder / name, sec); }

  test::TestPlatform platform_;
  // Declared after platform_, so it is built once the platform stands and is destroyed before it.
  AudioSession session_{makeSilentOutput()};
};

TEST_F(ClipPlayerTest, RefusesWhatCannotBePlayed) {
  for (const QString& path : {QString(), u"/missing.m4a"_s, test::toQString(platform_.folder.path()),
                              clip("no_sound.wav", 0), test::toQString(platform_.folder.write("empty.mp3", "")),
                              test::toQString(platform_.folder.write("page.m4a", "<html>Not found</html>"))}) {
    EXPECT_FALSE(ClipPlayer::load(path)) << path.toStdString();
  }
}

TEST_F(ClipPlayerTest, StopsSeeksAndEndsInTheFilesOwnTime) {
  auto player = ClipPlayer::load(clip("praise.m4a", 4));
  // Finishing drops the player, so a player still there after stop() and 60 more seconds shows
  // that stopping does not count as finishing.
  player->onFinished = [&](bool) { player.reset(); };
  player->play();
  platform_.loop.advance(1);
  player->stop();
  platform_.loop.advance(60);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->currentTime(), 1);

  const Date resumed = Date::now();
  player->setCurrentTime(2.5);
  player->play();
  platform_.loop.settle();

  EXPECT_FALSE(player);
  // The 4-second clip resumed at 2.5 has 1.5 seconds left.
  EXPECT_EQ(Date::now() - resumed, 1.5);
}

TEST_F(ClipPlayerTest, TheLogKeepsAPhraseTogetherAcrossAClipPlayedOverIt) {
  const PhraseId phrase = session_.clipLog().newPhrase();
  const QString second = clip("kilometers.m4a", 1);
  auto player = ClipPlayer::load(clip("two.m4a", 1));
  player->setPhrase(phrase);
  player->onFinished = [&](bool) {
    player = ClipPlayer::load(second);
    player->setPhrase(phrase);
    player->play();
  };
  player->play();
  session_.prepare(second);
  session_.playAlertSound(clip("cheer.m4a", 1.5));
  session_.beep();
  platform_.loop.settle();

  // The clip "two" plays from 0 to 1 and "kilometers" from 1 to 2, while "cheer" runs alongside
  // until 1.5. The log joins both clips of the phrase although "cheer" began between them, and it
  // does not list the beep.
  EXPECT_EQ(platform_.loop.uptime(), 2);
  EXPECT_THAT(session_.clipLog().phrasesSince(), ElementsAre(u"two kilometers"_s, u"cheer"_s));
  EXPECT_THAT(session_.clipLog().phrasesSince(2), ElementsAre(u"kilometers"_s));
}

}  // namespace
}  // namespace velora::platform
