/*
 * Builds real folder trees on disk and compares the relative paths that listMusicFolder reports,
 * in their order. Every walk is given a stop flag, which the fixture leaves unset until a test
 * raises it.
 */
#include "platform/music/music_folder.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temporary_folder.h"

namespace velora::platform {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

std::vector<std::string> pathsOf(const std::vector<MusicFile>& files) {
  std::vector<std::string> paths;
  for (const MusicFile& file : files) {
    paths.push_back(file.path.toStdString());
  }
  return paths;
}

class MusicFolderTest : public testing::Test {
protected:
  MusicFolderListing list() const { return listMusicFolder(QString::fromStdString(music.string()), stop); }

  test::TemporaryFolder folder;
  // Built from folder, so it must stay declared after it.
  fs::path music = folder / "music";
  std::atomic<bool> stop = false;
};

TEST_F(MusicFolderTest, ListsSongsAndPlaylistsByPathPassingOverTheRest) {
  // The extension counts in either case, but only as the last one: notes.mp3.txt is no song. Names
  // that begin with a dot are passed over, and so is what lies in such a folder.
  for (const char* file : {"b/02.mp3", "a/01.WAV", "Run.m3u8", "Old.M3U", "cover.jpg", ".hidden.mp3", ".cache/x.mp3",
                           "notes.mp3.txt", ".mp3"}) {
    folder.write("music/" + std::string(file), "x");
  }
  fs::create_directories(music / "album.mp3");

  const MusicFolderListing listing = list();

  EXPECT_THAT(pathsOf(listing.songs), ElementsAre("a/01.WAV", "b/02.mp3"));
  EXPECT_THAT(pathsOf(listing.playlists), ElementsAre("Old.M3U", "Run.m3u8"));
  EXPECT_EQ(listing.songs[0].size, 1);
  EXPECT_GT(listing.songs[0].modifiedMs, 0);
  EXPECT_TRUE(listMusicFolder(QString::fromStdString((folder / "missing").string()), stop).songs.empty());
}

// A file reached by several paths is one song, under the path that needs no link, so adding a link changes nothing.
TEST_F(MusicFolderTest, FollowsLinksOnceAndKeepsTheRealPath) {
  folder.write("music/real/song.mp3", "x");
  folder.write("elsewhere/far.mp3", "x");
  fs::create_directory_symlink(music / "real", music / "a link");
  // A relative target is resolved from music/real, so this link leads above the music folder, to
  // the parent that holds both music and elsewhere.
  fs::create_directory_symlink("../..", music / "real/up");
  fs::create_directory_symlink(music, music / "real/top");
  fs::create_directory_symlink(folder / "elsewhere", music / "away");
  fs::create_directory_symlink(folder / "elsewhere", music / "away too");
  // Sorts before real/song.mp3, so a walk that simply kept the first path it met would list the
  // song under this link.
  fs::create_symlink(music / "real/song.mp3", music / "0 link.mp3");
  // A hard link has no target to follow: only the file's identity shows that both names are one
  // song.
  fs::create_hard_link(music / "real/song.mp3", music / "real/zz hard.mp3");
  fs::create_symlink(music / "gone.mp3", music / "broken.mp3");

  EXPECT_THAT(pathsOf(list().songs), ElementsAre("away/far.mp3", "real/song.mp3"));
}

// Each level costs what any entry does, so a folder nested thousands deep takes no longer than thousands of entries,
// and a loop at its bottom ends the walk there.
TEST_F(MusicFolderTest, ADeepFolderCostsItsEntriesAndNoMore) {
  folder.write("music/d/top.mp3", "x");
  std::string relative;
  int level = open(music.c_str(), O_RDONLY | O_DIRECTORY);
  for (int depth = 0; depth < 2000; ++depth) {
    mkdirat(level, "d", 0700);
    const int next = openat(level, "d", O_RDONLY | O_DIRECTORY);
    // Steps down one level and closes the one above, so the depth never uses up the process's file
    // descriptors. Names are given relative to the open level, which keeps each call's path to one
    // component.
    close(std::exchange(level, next));
    relative += "d/";
  }
  close(openat(level, "song.mp3", O_WRONLY | O_CREAT, 0600));
  ASSERT_EQ(symlinkat(music.c_str(), level, "loop"), 0);
  close(level);
  // A short cut from the top to the deepest level. The song there must still be listed under its
  // long path, which sorts first because "d/d" comes before "d/t".
  fs::create_directory_symlink(music / relative, music / "bottom");

  EXPECT_THAT(pathsOf(list().songs), ElementsAre(relative + "song.mp3", "d/top.mp3"));

  // With the flag raised before the walk begins, not even the songs near the top are listed.
  stop = true;
  EXPECT_TRUE(list().songs.empty());
}

}  // namespace
}  // namespace velora::platform
