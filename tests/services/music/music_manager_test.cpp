/*
 * Plays real audio files from a temporary folder on a clock the test moves forward, and checks
 * what follows boost songs, button presses and files that have gone. The fixture writes its choice
 * of music to the defaults, and the manager takes it up when play() updates its settings. Changes
 * made before play() therefore test the loading, and later ones test a manager already at work.
 * The fixture is also the delegate and counts reported pauses.
 */
#include "services/music/music_manager.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/hardware/hardware_services.h"
#include "platform/music/music_archive.h"
#include "platform/music/music_library.h"
#include "platform/text.h"
#include "services/music/stored_music.h"
#include "support/audio/audio_files.h"
#include "support/platform/test_platform.h"
#include "support/temporary_folder.h"

namespace velora::music {
namespace {

using model::VLMusicMode;
using platform::MusicPlayer;

/// A playlist of the songs A, B and C, a minute each, and a boost song of ten seconds.
class MusicManagerTest : public testing::Test, public MusicManagerDelegate {
protected:
  MusicManagerTest() {
    for (const std::string name : {"A", "B", "C"}) {
      test::writeAudioFile(music / (name + ".wav"), 60);
    }
    test::writeAudioFile(music / "Boost.wav", 10);
    std::ofstream(music / "Long Run.m3u") << "A.wav\nB.wav\nC.wav\n";
    defaults.set(model::kUDMusicMode, static_cast<int>(VLMusicMode::Playlist));
    defaults.set(model::kUDPlaylist, dataForPlaylist(allPlaylists().at(0)));
    defaults.set(model::kUDBoostsongs, platform::archiveSongs({{.file = u"Boost.wav"_s, .title = u"Boost"_s}}));
  }

  void play() {
    manager.updateMusicSettings();
    manager.play();
    wait(1);
  }
  void wait(double sec) { services.loop.advance(sec); }
  std::string title() const { return manager.nowPlayingTitle().toStdString(); }
  void musicManagerDidPause() override { ++pauses; }

  // Members are built in this order: the folder has to exist before the hardware services are
  // given its path, and the manager comes after the services it plays through.
  test::TemporaryFolder music;
  test::TestPlatform services;
  platform::HardwareServices hardware{{.musicDir = QString::fromStdString(music.path())}};
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  MusicManager manager{this};
  int pauses = 0;
};

TEST_F(MusicManagerTest, AfterABoostSongComesTheNextSongEvenInTheBackground) {
  play();
  for (const char* next : {"B", "C"}) {
    manager.beginBoostsong();
    wait(1);
    EXPECT_EQ(title(), "Boost");
    manager.unregisterForNotifications();
    // One of the boost song's ten seconds has passed, so this ends about a second into the next
    // song. The manager must move on although it is unregistered for notifications.
    wait(10);
    EXPECT_EQ(title(), next);
    EXPECT_TRUE(manager.isPlaying());
    manager.registerForNotifications();
  }
  // Switching to a boost song and back must not be reported as a pause.
  EXPECT_EQ(pauses, 0);
}

TEST_F(MusicManagerTest, ABoostSongThatHasGoneDoesNotSilenceTheMusic) {
  play();
  // Removed after the settings were loaded, so the manager still expects to find the file.
  std::filesystem::remove(music / "Boost.wav");
  manager.beginBoostsong();
  wait(1);
  EXPECT_TRUE(manager.isPlaying());
  manager.pause();
  wait(1);
  EXPECT_EQ(pauses, 1);
}

TEST_F(MusicManagerTest, AShortPressSkipsAndALongOneWinds) {
  play();
  manager.seekForward();
  // Follows the start of seeking at once, which makes it a short press: A gives way to B.
  manager.next();
  wait(3);
  // Three seconds into a song this returns to its beginning, so B stays; after 1.5 seconds the
  // same call goes back to A.
  manager.previous();
  EXPECT_EQ(title(), "B");
  wait(1.5);
  manager.previous();
  EXPECT_EQ(title(), "A");

  manager.seekForward();
  wait(2);
  // After two seconds of holding, the release only ends the winding. A is still playing, but
  // beyond ten seconds, much further than normal playback would have come.
  manager.next();
  EXPECT_EQ(title(), "A");
  EXPECT_GT(MusicPlayer::shared().currentPlaybackTime(), 10);
  EXPECT_TRUE(manager.isPlaying());
}

TEST_F(MusicManagerTest, ADeletedPlaylistIsForgottenAndMusicStartedElsewhereIsTakenUp) {
  std::filesystem::remove(music / "Long Run.m3u");
  play();
  EXPECT_FALSE(manager.isPlaying());
  EXPECT_TRUE(defaults.value(model::kUDPlaylist).isNull());

  // Starts the player behind the manager's back; the manager has to notice and store the matching
  // mode.
  MusicPlayer::shared().play();
  wait(1);
  EXPECT_EQ(defaults.integer(model::kUDMusicMode), static_cast<int>(VLMusicMode::NowPlaying));
}

}  // namespace
}  // namespace velora::music
