#include "platform/music/music_library.h"

#include <QCoreApplication>
#include <QTest>

#include "platform/audio/audio_file.h"
#include "platform/audio/audio_output.h"
#include "platform/file_name.h"
#include "platform/music/music_archive.h"
#include "platform/options.h"
#include "platform/system_run_loop.h"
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

// A playlist may name a song through a link, or with a path that climbs out of the folder and back: it is still the
// song that the library lists, so that a choice made in one list is found in the other.
TEST_F(MusicLibraryTest, APlaylistSongReachedThroughALinkIsTheLibrarysSong) {
  std::filesystem::create_directory_symlink("album", folder_ / "music/favourites");
  folder_.write("music/Tempo.m3u", "favourites/01.WAV\n../music/café.wav\n");

  const Songs listed = library_->songs();
  const Songs inPlaylist = library_->songsOf(library_->playlists().at(0));

  ASSERT_EQ(inPlaylist.size(), 2U);
  EXPECT_EQ(inPlaylist[0].file, u"album/01.WAV"_s);
  EXPECT_EQ(inPlaylist[1].file, u"café.wav"_s);
  for (const Song& song : inPlaylist) {
    EXPECT_EQ(std::ranges::count(listed, song), 1) << song.file.toStdString();
  }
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

// Collections copied from older systems are full of names in Latin-1, which the system keeps as bytes that are not
// UTF-8. Such a song is listed under a readable name, found by a playlist that names it by those bytes, and kept as a
// choice; the player opens it by the path that the library gives.
TEST_F(MusicLibraryTest, ListsFindsAndKeepsSongsWhoseNamesAreNotUtf8) {
  test::writeAudioFile(folder_ / "music/Caf\xE9.wav", 2);
  test::writeAudioFile(folder_ / "music/Alb\xFCm/Inside.wav", 4);
  folder_.write("music/Lauf\xE4.m3u", "Alb\xFCm/Inside.wav\nCaf\xE9.wav\ncaf\xE9.wav\n");

  const Songs songs = library_->songs();
  ASSERT_EQ(titlesOf(songs), u"Café|café|Inside|Zügig"_s);
  for (const Song& song : songs) {
    const std::filesystem::path file(bytesOfFileName(library_->pathOf(song)).toStdString());
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    EXPECT_TRUE(readAudioFile(library_->pathOf(song))) << file;
  }
  EXPECT_EQ(bytesOfFileName(songs[2].file), "Alb\xFCm/Inside.wav");

  const auto playlists = library_->playlists();
  ASSERT_EQ(playlists.size(), 1U);
  EXPECT_EQ(playlists[0].name, u"Laufä"_s);
  // The last line names no such bytes, and is read as Latin-1, as older players write it.
  const Songs inPlaylist = library_->songsOf(playlists[0]);
  ASSERT_EQ(titlesOf(inPlaylist), u"Inside|Café|café"_s);
  EXPECT_EQ(inPlaylist[1], songs[0]);

  EXPECT_EQ(unarchiveSongs(archiveSongs(songs)), songs);
  EXPECT_EQ(library_->songsOf(*unarchivePlaylist(archivePlaylist(playlists[0]))), inPlaylist);
}

// A music folder whose own name is not UTF-8, as given on the command line, which passes it on as bytes: its songs are
// listed, and each is played to its end. So too where it is given relative to the working folder, or not clean, as a
// shell's completion leaves it.
TEST(MusicLibraryFolder, WhoseNameIsNotUtf8IsTakenFromTheCommandLineByItsBytes) {
  const test::TemporaryFolder folder;
  test::writeAudioFile(folder / "M\xFCsik/Caf\xE9.wav", 30);
  test::writeAudioFile(folder / "M\xFCsik/Song.wav", 30);
  // Back where it was however the test ends, before the folder goes.
  struct Working {
    std::filesystem::path folder = std::filesystem::current_path();
    ~Working() { std::filesystem::current_path(folder); }
  } const working;
  std::filesystem::current_path(folder.path());
  for (const std::string& path :
       {(folder / "M\xFCsik").string(), std::string("M\xFCsik"), (folder / "./M\xFCsik/").string()}) {
    const std::array<const char*, 3> arguments{"velora", "--music-dir", path.c_str()};
    MusicLibrary library(Options::parse(arguments.size(), arguments.data(), Options::Program::Application).musicDir);
    const Songs songs = library.songs();
    ASSERT_EQ(titlesOf(songs), u"Café|Song"_s) << path;
    if (path != (folder / "M\xFCsik").string()) {
      continue;
    }
    for (const Song& song : songs) {
      auto stream = makeSpeakerOutput()->open(library.pathOf(song));
      ASSERT_TRUE(stream) << song.title.toStdString();
      std::optional<bool> outcome;
      stream->onEnd = [&](bool successfully) { outcome = successfully; };
      stream->seek(29.8);
      stream->play();
      EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30'000)) << song.title.toStdString();
      EXPECT_EQ(outcome, true) << song.title.toStdString();
    }
  }
}

// A stored choice of playlist names it by this id, which must not change from one version to the next.
TEST_F(MusicLibraryTest, APlaylistIdComesFromTheBytesOfItsPath) {
  folder_.write("music/Tempo.m3u", "café.wav");
  EXPECT_EQ(library_->playlists().at(0).persistentId, 0xc66ea1be086a306eULL);
}

// The window goes on while the folder is walked and the tags are read, and the lists grow as they come.
TEST(MusicLibraryScan, DeliversPlaylistsAndThenSongsInStepsWhileTheCallerGoesOn) {
  test::TestPlatform platform;
  const std::filesystem::path music = platform.folder / "music";
  for (int song = 0; song < 120; ++song) {
    test::writeAudioFile(music / ("album/" + std::to_string(1000 + song) + ".wav"), 1);
  }
  platform.folder.write("music/Tempo.m3u", "album/1000.wav");
  MusicLibrary library(test::toQString(music));
  std::vector<std::pair<size_t, MusicScanProgress>> steps;
  Observations observations;
  observations.add(kMusicLibraryDidChange,
                   [&] { steps.emplace_back(library.knownSongs().size(), library.scanProgress()); });

  library.scan();
  library.scan();
  EXPECT_FALSE(library.scanProgress().listed);
  EXPECT_TRUE(library.knownPlaylists().empty());
  platform.loop.settle();

  ASSERT_GE(steps.size(), 5U);
  EXPECT_THAT(steps[0], testing::FieldsAre(0, testing::FieldsAre(false, false, 0, 0)));
  EXPECT_THAT(steps[1], testing::FieldsAre(0, testing::FieldsAre(true, false, 0, 120)));
  EXPECT_THAT(steps[2], testing::FieldsAre(50, testing::FieldsAre(true, false, 50, 120)));
  EXPECT_THAT(steps.back(), testing::FieldsAre(120, testing::FieldsAre(true, true, 120, 120)));
  EXPECT_EQ(library.knownPlaylists(), library.playlists());
  EXPECT_EQ(library.knownSongs(), library.songs());

  // The second scan, asked for while the first went on, found every song already read.
  const auto second = std::ranges::find_if(steps, [](const auto& step) { return step.second.finished; }) + 2;
  ASSERT_LT(second, steps.end());
  EXPECT_THAT(*second, testing::FieldsAre(120, testing::FieldsAre(true, false, 120, 120)));
}

TEST(MusicLibraryScan, ReadsOnAnotherThreadBesideTheQueriesThatWait) {
  SystemRunLoop loop;
  NotificationCenter center;
  test::TemporaryFolder folder;
  for (int song = 0; song < 80; ++song) {
    test::writeAudioFile(folder / ("music/" + std::to_string(song) + ".wav"), 1);
  }
  MusicLibrary library(test::toQString(folder / "music"));

  library.scan();
  const Songs songs = library.songs();
  while (!library.scanProgress().finished) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  EXPECT_EQ(songs.size(), 80U);
  EXPECT_EQ(library.knownSongs(), songs);
}

TEST(MusicArchive, RefusesWhatIsNoArchive) {
  for (const char* data : {"", "junk", "[1]", "{\"name\":\"x\"}"}) {
    EXPECT_FALSE(unarchivePlaylist(data)) << data;
    EXPECT_FALSE(unarchiveSongs(data)) << data;
  }
}

}  // namespace
}  // namespace velora::platform
