#include "platform/user_dirs.h"

#include <optional>

#include "platform/file_name.h"
#include "support/temporary_folder.h"

namespace velora::platform {
namespace {

/// The environment as the test found it, given back at its end.
class KeptVariable {
public:
  explicit KeptVariable(const char* name)
      : name_(name), value_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {}
  ~KeptVariable() {
    if (wasSet_) {
      qputenv(name_, value_);
    } else {
      qunsetenv(name_);
    }
  }
  KeptVariable(const KeptVariable&) = delete;
  KeptVariable& operator=(const KeptVariable&) = delete;

private:
  const char* name_;
  QByteArray value_;
  bool wasSet_;
};

// Collections copied from older systems name their folders in Latin-1, and so does the desktop's own list of its
// folders, written by the shell, byte for byte: each is found by its bytes, under a home or a configuration home so
// named too.
TEST(UserDirs, TheDesktopsFolderIsFoundByItsBytes) {
  struct Case {
    const char* line;
    QByteArray home;
    QByteArray configHome;
    std::optional<QByteArray> folder;
  };
  const test::TemporaryFolder scratch;
  const QByteArray root = QByteArray::fromStdString(scratch.path().string());
  const QByteArray joerg = root + "/J\xF6rg";
  const Case cases[] = {
      {"XDG_MUSIC_DIR=\"$HOME/M\xFCsik\"", root, {}, root + "/M\xFCsik"},
      {"XDG_MUSIC_DIR=\"$HOME/M\xFCsik/\"", joerg, {}, joerg + "/M\xFCsik"},
      {"XDG_MUSIC_DIR=\"/srv/M\xFCsik\"", root, root + "/K\xF6nfig", "/srv/M\xFCsik"},
      {"XDG_MUSIC_DIR=\"$HOME\"", joerg, {}, joerg},
      // The shell takes the backslash away before these, and keeps it before any other.
      {"XDG_MUSIC_DIR=\"$HOME/\\\"Live\\\" \\$5 \\a\"", root, {}, root + "/\"Live\" $5 \\a"},
      // As the shell would, the last line holds, set in with spaces and tabs or not.
      {"XDG_MUSIC_DIR=\"$HOME/Old\"\nXDG_MUSIC_DIR=\"$HOME/New\"", root, {}, root + "/New"},
      {"XDG_MUSIC_DIR=\"$HOME/Old\"\n \tXDG_MUSIC_DIR=\"$HOME/Set in\"", root, {}, root + "/Set in"},
      // Forms that the format does not allow, and other kinds, are passed over.
      {"XDG_MUSIC_DIR=$HOME/Bare\nXDG_MUSIC_DIR=\"Relative\"", root, {}, std::nullopt},
      {"# XDG_MUSIC_DIR=\"$HOME/Old\"\nXDG_MUSICS_DIR=\"$HOME/M\"\nXDG_VIDEOS_DIR=\"$HOME/V\"", root, {}, std::nullopt},
      {"", root, {}, std::nullopt},
  };
  const KeptVariable home("HOME");
  const KeptVariable configHome("XDG_CONFIG_HOME");
  for (const Case& each : cases) {
    SCOPED_TRACE(each.line);
    qputenv("HOME", each.home);
    if (each.configHome.isEmpty()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", each.configHome);
    }
    const QByteArray config = each.configHome.isEmpty() ? each.home + "/.config" : each.configHome;
    scratch.write(config.sliced(root.size() + 1).toStdString() + "/user-dirs.dirs", std::string(each.line) + "\n");
    const std::optional<QString> folder = userDirectory("MUSIC");
    ASSERT_EQ(folder.has_value(), each.folder.has_value());
    if (folder) {
      EXPECT_EQ(bytesOfFileName(*folder), *each.folder);
    }
  }
  qunsetenv("XDG_CONFIG_HOME");
  qputenv("HOME", root + "/nobody");
  EXPECT_EQ(userDirectory("MUSIC"), std::nullopt) << "a home without the file";
}

}  // namespace
}  // namespace velora::platform
