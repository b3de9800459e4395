/*
 * Plays four songs of ten seconds each through a silent output on a virtual clock, so playing
 * times come out exact and nothing waits for real. The observers write each playback state to
 * states_ and each change of song to heard_ as one letter. Notifications arrive on later turns of
 * the loop, so a test advances the clock before it reads either record.
 */
#include "platform/music/music_player.h"

#include "platform/audio/audio_session.h"
#include "platform/music/music_library.h"
#include "support/audio/audio_files.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

using testing::ElementsAre;

// The order of the members matters: observations_ comes last and so is destroyed first, before the
// player and the records that its callbacks use.
class MusicPlayerTest : public testing::Test {
protected:
  MusicPlayerTest() {
    for (const std::string name : {"a", "b", "c", "d"}) {
      test::writeAudioFile(platform_.folder / ("music/" + name + ".wav"), 10);
    }
    songs_ = library_.songs();
    observations_.add(kMusicPlaybackStateDidChange, [this] { states_.push_back(player_.playbackState()); });
    observations_.add(kMusicNowPlayingItemDidChange, [this] { heard_ += title(); });
  }

  // A dash stands for no song, so a record that ends in "-" shows that playback ran off the end of
  // the queue.
  QString title() const { return player_.nowPlayingItem() ? player_.nowPlayingItem()->title : u"-"_s; }
  void remove(const Song& song) { QFile::remove(library_.pathOf(song)); }

  test::TestPlatform platform_;
  AudioSession session_{makeSilentOutput()};
  MusicLibrary library_{test::toQString(platform_.folder / "music")};
  MusicPlayer player_;
  Songs songs_;
  std::vector<PlaybackState> states_;
  QString heard_;
  Observations observations_;
};

TEST_F(MusicPlayerTest, PlaysTheLibraryThroughAndTellsOfItOnLaterTurns) {
  player_.play();
  EXPECT_TRUE(states_.empty());
  // Song a takes 10 s and b has played 5 when the pause comes. The 100 s of pause add nothing, and
  // the last 25 s are the rest of b, then c and d.
  platform_.loop.advance(15);
  player_.pause();
  platform_.loop.advance(100);
  EXPECT_EQ(player_.currentPlaybackTime(), 5);
  player_.play();
  platform_.loop.advance(25);

  EXPECT_EQ(heard_, u"abcd-"_s);
  EXPECT_THAT(states_, ElementsAre(PlaybackState::Playing, PlaybackState::Paused, PlaybackState::Playing,
                                   PlaybackState::Stopped));
}

TEST_F(MusicPlayerTest, ShufflePlaysEverySongOnceARoundBeginningWithTheChosenOne) {
  QSet<QString> rounds;
  player_.setRepeatMode(RepeatMode::All);
  for (int i = 0; i < 10; ++i) {
    player_.setQueue(songs_);
    player_.setShuffleMode(ShuffleMode::Songs);
    player_.setNowPlayingItem(songs_[2]);
    heard_.clear();
    player_.play();
    // Four songs take 40 s, so 45 s reach into the next round and give five titles, the fifth
    // being the chosen song again.
    platform_.loop.advance(45);
    EXPECT_THAT(heard_.right(5).toStdString(), testing::MatchesRegex("c(abd|adb|bad|bda|dab|dba)c"));
    rounds.insert(heard_.right(5));
  }
  // Were the six orders equally likely, ten equal rounds would come about once in ten million runs
  // (6 to the 9th).
  EXPECT_GT(rounds.size(), 1);
}

TEST_F(MusicPlayerTest, PassesOverMissingSongsInBothDirectionsAndStopsWhenNoneIsLeft) {
  player_.setQueue(songs_);
  player_.setRepeatMode(RepeatMode::All);
  remove(songs_[1]);
  player_.play();
  player_.skipToNextItem();
  EXPECT_EQ(title(), u"c"_s);
  player_.skipToPreviousItem();
  EXPECT_EQ(title(), u"a"_s);

  // Repeating all would go round for ever here: once a ends, no song can be opened, and the player
  // has to notice that and stop.
  std::ranges::for_each(songs_, [this](const Song& song) { remove(song); });
  platform_.loop.advance(10);
  EXPECT_EQ(player_.playbackState(), PlaybackState::Stopped);
}

TEST_F(MusicPlayerTest, ASongThatTurnedUnreadableIsPassedOverAndTheRestKeepTheirLength) {
  // Unlike a removed song, this one still exists and fails only when it is read. It must take no
  // time: a ends at 10 s and c at 20, so at 25 s d stands at 5.
  QFile file(library_.pathOf(songs_[1]));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("RIFF not a song any more");
  file.close();
  player_.play();
  platform_.loop.advance(25);
  EXPECT_EQ(title(), u"d"_s);
  EXPECT_EQ(player_.currentPlaybackTime(), 5);
  platform_.loop.advance(10);
  EXPECT_EQ(heard_, u"acd-"_s);
}

TEST_F(MusicPlayerTest, SeekingWindsIntoTheNextSongAndReturnsToTheStateBefore) {
  player_.play();
  player_.pause();
  player_.beginSeekingForward();
  // Song a lasts 10 s, so being inside b after 1.5 s means winding at more than six times the
  // normal speed.
  platform_.loop.advance(1.5);
  EXPECT_EQ(player_.playbackState(), PlaybackState::SeekingForward);
  EXPECT_EQ(title(), u"b"_s);
  EXPECT_GT(player_.currentPlaybackTime(), 0);

  // Turns round without ending the first seek. The state to return to is still the pause before
  // both seeks, not SeekingForward.
  player_.beginSeekingBackward();
  platform_.loop.advance(5);
  player_.endSeeking();
  platform_.loop.advance(5);
  EXPECT_EQ(player_.playbackState(), PlaybackState::Paused);
  EXPECT_EQ(player_.currentPlaybackTime(), 0);
}

TEST_F(MusicPlayerTest, IsTurnedDownOnlyWhileADuckingSessionIsActive) {
  session_.setActive(true);
  EXPECT_EQ(player_.volume(), 1);
  session_.setDucksOthers(true);
  EXPECT_LT(player_.volume(), 0.5);
  session_.setActive(false);
  EXPECT_EQ(player_.volume(), 1);
}

}  // namespace
}  // namespace velora::platform
