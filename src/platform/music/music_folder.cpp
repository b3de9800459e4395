#include "platform/music/music_folder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <set>
#include <span>
#include <tuple>

#include <QByteArray>
#include <QDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_name.h"

namespace velora::platform {
namespace {

constexpr std::array<std::string_view, 11> kSongSuffixes{".mp3",  ".m4a", ".aac", ".flac", ".ogg", ".oga",
                                                         ".opus", ".wav", ".aif", ".aiff", ".wma"};
constexpr std::array<std::string_view, 2> kPlaylistSuffixes{".m3u", ".m3u8"};

// Each level of a walk holds its folder open to reach the next one without naming the whole path again, which would
// make the cost grow with the depth. Past this many levels the oldest let go, and are opened again on the way back.
constexpr size_t kMaxOpenFolders = 64;

enum class Kind { Song, Playlist };

struct Identity {
  dev_t device = 0;
  ino_t inode = 0;

  bool operator==(const Identity&) const = default;
  bool operator<(const Identity& other) const { return std::tie(device, inode) < std::tie(other.device, other.inode); }
};

Identity identityOf(const struct stat& status) {
  return {status.st_dev, status.st_ino};
}

struct Found {
  QByteArray path;
  Kind kind = Kind::Song;
  bool viaLink = false;
  Identity identity;
  qint64 size = 0;
  qint64 modifiedMs = 0;
};

bool endsWithAny(const QByteArray& lowerName, std::span<const std::string_view> suffixes) {
  return std::ranges::any_of(suffixes, [&](std::string_view suffix) {
    return lowerName.size() > std::ssize(suffix) &&
           lowerName.endsWith(QByteArrayView(suffix.data(), std::ssize(suffix)));
  });
}

std::optional<Kind> kindOf(const QByteArray& name) {
  const QByteArray lower = name.toLower();
  if (endsWithAny(lower, kSongSuffixes)) {
    return Kind::Song;
  }
  if (endsWithAny(lower, kPlaylistSuffixes)) {
    return Kind::Playlist;
  }
  return std::nullopt;
}

qint64 modifiedMsOf(const struct stat& status) {
  return static_cast<qint64>(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
}

class Walk {
public:
  Walk(int rootFd, qsizetype rootLength, const std::atomic<bool>& stop)
      : rootFd_(rootFd), room_(PATH_MAX - rootLength - 1), stop_(stop) {}

  MusicFolderListing list();

private:
  struct Frame {
    int fd = -1;
    /// Relative to the root, ending in a slash unless it is the root.
    QByteArray prefix;
    Identity identity;
    /// Still to walk, the last first.
    std::vector<QByteArray> subfolders;
  };

  struct Link {
    QByteArray path;
    Identity target;
  };

  void walkFrom(int fd, const QByteArray& prefix, bool viaLink);
  std::vector<QByteArray> read(int fd, const QByteArray& prefix, bool viaLink);
  bool reopen(Frame& frame) const;

  int rootFd_;
  /// For a path below the root, which the player must still be able to open by name.
  qsizetype room_;
  const std::atomic<bool>& stop_;
  std::set<Identity> visited_;
  std::vector<Found> found_;
  std::vector<Link> links_;
};

MusicFolderListing Walk::list() {
  walkFrom(fcntl(rootFd_, F_DUPFD_CLOEXEC, 0), {}, false);
  // Through links only after the whole real tree, so that a file keeps the path that needs none.
  while (!links_.empty() && !stop_) {
    std::vector<Link> round = std::exchange(links_, {});
    std::ranges::sort(round, {}, &Link::path);
    for (const Link& link : round) {
      if (!visited_.contains(link.target) && !stop_) {
        walkFrom(openat(rootFd_, link.path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), link.path + '/', true);
      }
    }
  }
  std::ranges::sort(found_, {}, [](const Found& found) { return std::tie(found.viaLink, found.path); });
  MusicFolderListing listing;
  std::set<Identity> listed;
  for (const Found& found : found_) {
    if (listed.insert(found.identity).second) {
      auto& files = found.kind == Kind::Song ? listing.songs : listing.playlists;
      files.push_back({fileNameFromBytes(found.path), found.size, found.modifiedMs});
    }
  }
  for (auto* files : {&listing.songs, &listing.playlists}) {
    std::ranges::sort(*files, {}, &MusicFile::path);
  }
  return listing;
}

void Walk::walkFrom(int fd, const QByteArray& prefix, bool viaLink) {
  struct stat status {};
  if (fd < 0) {
    return;
  }
  if (fstat(fd, &status) != 0 || !visited_.insert(identityOf(status)).second) {
    close(fd);
    return;
  }
  std::vector<Frame> stack;
  stack.push_back({fd, prefix, identityOf(status), read(fd, prefix, viaLink)});
  // The frames below this one have let their folders go.
  size_t firstOpen = 0;
  while (!stack.empty() && !stop_) {
    Frame& top = stack.back();
    if (top.subfolders.empty() || (top.fd < 0 && !reopen(top))) {
      if (top.fd >= 0) {
        close(top.fd);
      }
      stack.pop_back();
      continue;
    }
    firstOpen = std::min(firstOpen, stack.size() - 1);
    const QByteArray name = std::move(top.subfolders.back());
    top.subfolders.pop_back();
    const QByteArray childPrefix = top.prefix + name + '/';
    const int child = openat(top.fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (top.subfolders.empty()) {
      // Nothing is left to reach from it, so a chain of single folders holds just one open at a time.
      close(top.fd);
      stack.pop_back();
    }
    if (child < 0) {
      continue;
    }
    if (fstat(child, &status) != 0 || !visited_.insert(identityOf(status)).second) {
      close(child);
      continue;
    }
    stack.push_back({child, childPrefix, identityOf(status), read(child, childPrefix, viaLink)});
    if (stack.size() - firstOpen > kMaxOpenFolders) {
      close(std::exchange(stack[firstOpen].fd, -1));
      ++firstOpen;
    }
  }
  for (const Frame& frame : stack) {
    if (frame.fd >= 0) {
      close(frame.fd);
    }
  }
}

std::vector<QByteArray> Walk::read(int fd, const QByteArray& prefix, bool viaLink) {
  std::vector<QByteArray> subfolders;
  const int listingFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  DIR* folder = listingFd < 0 ? nullptr : fdopendir(listingFd);
  if (!folder) {
    if (listingFd >= 0) {
      close(listingFd);
    }
    return subfolders;
  }
  while (const dirent* entry = readdir(folder)) {
    const QByteArray name(entry->d_name);
    if (name.startsWith('.') || prefix.size() + name.size() >= room_) {
      continue;
    }
    struct stat status {};
    bool isLink = entry->d_type == DT_LNK;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      if (fstatat(fd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        continue;
      }
      isLink = S_ISLNK(status.st_mode);
      isFolder = S_ISDIR(status.st_mode);
    }
    if (isFolder) {
      subfolders.push_back(name);
      continue;
    }
    const std::optional<Kind> kind = kindOf(name);
    if ((!isLink && !kind) || fstatat(fd, name.constData(), &status, 0) != 0) {
      continue;
    }
    if (isLink && S_ISDIR(status.st_mode)) {
      // One back up the tree leads where the walk has been, and is passed over at once.
      if (!visited_.contains(identityOf(status))) {
        links_.push_back({prefix + name, identityOf(status)});
      }
    } else if (kind && S_ISREG(status.st_mode)) {
      found_.push_back(
          {prefix + name, *kind, viaLink || isLink, identityOf(status), status.st_size, modifiedMsOf(status)});
    }
  }
  closedir(folder);
  std::ranges::sort(subfolders, std::greater());
  return subfolders;
}

bool Walk::reopen(Frame& frame) const {
  const QByteArray path = frame.prefix.isEmpty() ? QByteArray(".") : frame.prefix.chopped(1);
  frame.fd = openat(rootFd_, path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat status {};
  if (frame.fd >= 0 && fstat(frame.fd, &status) == 0 && identityOf(status) == frame.identity) {
    return true;
  }
  // It was moved meanwhile: what is below it now is not what was listed.
  if (frame.fd >= 0) {
    close(std::exchange(frame.fd, -1));
  }
  return false;
}

}  // namespace

MusicFolderListing listMusicFolder(const QString& folder, const std::atomic<bool>& stop) {
  if (folder.isEmpty()) {
    return {};
  }
  const QByteArray root = bytesOfFileName(folder);
  const int rootFd = open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (rootFd < 0) {
    return {};
  }
  MusicFolderListing listing = Walk(rootFd, root.size(), stop).list();
  close(rootFd);
  return listing;
}

std::optional<MusicFile> musicFileAt(const QString& folder, const QString& path) {
  struct stat status {};
  if (stat(bytesOfFileName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return MusicFile{QDir(folder).relativeFilePath(path), status.st_size, modifiedMsOf(status)};
}

}  // namespace velora::platform
