#include "platform/music/music_library.h"

#include "platform/music/music_archive.h"
#include "support/audio/audio_files.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

QString titlesOf(const Songs& songs) {
  QStringList titles;
  for (const Song& song : songs) {
    titles.append(song.title);
  }
  return titles.join(u'|');
}

class MusicLibraryTest : public testing::Test {
protected:
  MusicLibraryTest() {
    test::writeAudioFile(folder_ / "music/album/01.WAV", 3, {u"Zügig"_s, u"The Pacers"_s, u"Splits"_s});
    test::writeAudioFile(folder_ / "music/café.wav", 2);
    folder_.write("music/broken.mp3", "not a song");
  }

  test::TemporaryFolder folder_;
  std::optional<MusicLibrary> library_{test::toQString(folder_ / "music")};
};

TEST_F(MusicLibraryTest, ListsPlayableSongsByTitleAndFollowsTheFolder) {
  library_->readAhead();
  const Songs songs = library_->songs();
  ASSERT_EQ(titlesOf(songs), u"café|Zügig"_s);
  EXPECT_THAT(songs[1], testing::FieldsAre(u"album/01.WAV"_s, u"Zügig"_s, u"The Pacers"_s, u"Splits"_s, 3));

  std::filesystem::remove(folder_ / "music/café.wav");
  test::writeAudioFile(folder_ / "music/album/01.WAV", 1, {u"Retagged"_s});
  EXPECT_EQ(titlesOf(library_->songs()), u"Retagged"_s);
}

TEST_F(MusicLibraryTest, ReadsPlaylistsAsOtherPlayersWriteThem) {
  const std::string url = "file://" + (folder_ / "music/caf%C3%A9.wav").string();
  folder_.write("music/lists/Long run.m3u",
                "#EXTM3U\r\n..\\album\\01.WAV\r\n../gone.wav\r\nhttp://radio/a.mp3\r\n../caf\xE9.wav\r\n" + url);

  const auto playlists = library_->playlists();

  ASSERT_EQ(playlists.size(), 1U);
  EXPECT_EQ(playlists[0].name, u"Long run"_s);
  EXPECT_EQ(titlesOf(library_->songsOf(playlists[0])), u"Zügig|café|café"_s);
}

TEST_F(MusicLibraryTest, AnArchivedChoiceSurvivesAnEditAndAMoveOfTheFolder) {
  folder_.write("music/Tempo.m3u", "café.wav");
  const QByteArray playlist = archivePlaylist(library_->playlists().at(0));
  const QByteArray songs = archiveSongs(library_->songs());

  folder_.write("music/Tempo.m3u", "album/01.WAV");
  std::filesystem::rename(folder_ / "music", folder_ / "moved");
  EXPECT_TRUE(library_->songsOf(*unarchivePlaylist(playlist)).empty());
  library_.emplace(test::toQString(folder_ / "moved"));

  EXPECT_EQ(archivePlaylist(library_->playlists().at(0)), playlist);
  EXPECT_EQ(titlesOf(library_->songsOf(*unarchivePlaylist(playlist))), u"Zügig"_s);
  EXPECT_EQ(unarchiveSongs(songs), library_->songs());
  EXPECT_EQ(archiveSongs(*unarchiveSongs(songs)), songs);
}

TEST(MusicArchive, RefusesWhatIsNoArchive) {
  for (const char* data : {"", "junk", "[1]", "{\"name\":\"x\"}"}) {
    EXPECT_FALSE(unarchivePlaylist(data)) << data;
    EXPECT_FALSE(unarchiveSongs(data)) << data;
  }
}

}  // namespace
}  // namespace velora::platform
