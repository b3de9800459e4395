/*
 * Checks what the platform layer keeps on disk and what it accepts at the start of the program.
 * Values are converted and sent through both property list formats; defaults and secrets are
 * stored, then read again after TestPlatform restarts. Folders and Options are given bad paths,
 * locks and arguments and must refuse with a StartupError that names the cause. Some tests change
 * the environment or the working folder, which the whole process shares, and have to put them
 * back.
 */
#include <sys/file.h>

#include "platform/file_name.h"
#include "platform/files.h"
#include "platform/property_list.h"
#include "platform/service_address.h"
#include "platform/startup_error.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Value, ReadsAnythingAsANumberWithoutFailing) {
  // Fractions are cut towards zero, so -3.9 gives -3, and text is read as far as it is a number.
  // 1e300 is held at the largest 64-bit integer. 9007199254740993 is 2^53 + 1, which a double
  // cannot hold, so text that is a whole number must not pass through one.
  const std::pair<Value, qint64> cases[] = {{" 42abc", 42}, {"-3.9", -3}, {"x", 0},
                                            {2.9, 2},       {true, 1},    {1e300, INT64_MAX},
                                            {Array{}, 0},   {"nan", 0},   {"9007199254740993", 9007199254740993}};
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(value.toInt64(), expected) << testing::PrintToString(value);
  }
  // Numbers compare by value whatever their kind, but a number and a text of the same look stay
  // different.
  EXPECT_EQ(Value(1), Value(1.0));
  EXPECT_NE(Value(1), Value("1"));
  // Looking up a key in a number gives null, and so does an index into that null, so a chain of
  // lookups needs no check at each step.
  EXPECT_TRUE(Value(5)[u"a"_s].at(3).isNull());
}

TEST(PropertyList, KeepsEveryKindInBothFormatsAndRefusesACutFile) {
  // Each entry tests a limit: markup characters and an emoji outside the 16-bit range, an integer
  // above 32 bits, a sum whose double needs 17 digits to come back the same, and data that starts
  // with a NUL, which is why its length is given.
  const Value original = Dictionary{{u"text"_s, "<Läufer & 🏃>"},
                                    {u"numbers"_s, Array{-7, 1LL << 40, 1609.344, 0.1 + 0.2, true}},
                                    {u"dates"_s, Array{Date(), Date::since1970(1335862800)}},
                                    {u"data"_s, QByteArray("\0\1", 2)},
                                    {u"empty"_s, Dictionary{}}};
  for (const auto format : {PropertyListFormat::Xml, PropertyListFormat::Binary}) {
    const QByteArray bytes = serializePropertyList(original, format);
    EXPECT_EQ(parsePropertyList(bytes), original);
    // The lengths start at 0, so empty input must be refused too. Cuts that take away 12 bytes or
    // fewer from the end are not tried.
    for (qsizetype length = 0; length < bytes.size() - 12; ++length) {
      EXPECT_EQ(parsePropertyList(bytes.left(length)), std::nullopt) << length;
    }
  }
}

// The library aborted on a key in UTF-16 that holds a NUL.
TEST(PropertyList, ReadsABinaryKeyThatHoldsANul) {
  // The "é" makes the writer store this key as UTF-16, the form that the test needs; a key in
  // plain ASCII would be stored in single bytes.
  QByteArray bytes = serializePropertyList(Dictionary{{u"aé"_s, 5}, {u"list"_s, Array{Date::since1970(1335862800.5)}}},
                                           PropertyListFormat::Binary);
  // 0x62 marks a UTF-16 text of two units, which follow with the high byte first: 0061 for "a" and
  // 00E9 for "é".
  const QByteArray key("\x62\0a\0\xE9", 5);
  // If the pattern were absent, the replacement would change nothing and the test would read an
  // unaltered list.
  ASSERT_TRUE(bytes.contains(key));
  // "é" becomes a NUL of the same size, so the offsets stored in the binary list still hold. The
  // key is then expected to end before the NUL, as "a".
  bytes.replace(key, QByteArray("\x62\0a\0\0", 5));
  const Value expected = Dictionary{{u"a"_s, 5}, {u"list"_s, Array{Date::since1970(1335862800.5)}}};
  EXPECT_EQ(parsePropertyList(bytes), expected);
}

TEST(UserDefaults, StoresChangesByItselfButNotTheRegisteredDefaults) {
  test::TestPlatform platform;
  UserDefaults& defaults = UserDefaults::standard();
  defaults.registerDefaults({{u"units"_s, 1}, {u"voice"_s, 2}});
  // The 0 differs from the registered 1 and has to be stored as a value, not taken for an absent
  // one.
  defaults.set(u"units"_s, 0);
  // No call saves the file: the change is written by the run loop, so the loop must move on before
  // the file is read.
  platform.loop.advance(1);
  EXPECT_EQ(readPropertyList(Folders::shared().library(u"defaults.plist"_s)), Value(Dictionary{{u"units"_s, 0}}));
  // Removing a stored value uncovers the registered one again, so the answer is 1 and not 0.
  defaults.remove(u"units"_s);
  EXPECT_EQ(defaults.integer(u"units"_s), 1);
}

TEST(UserDefaults, SetsADamagedFileAside) {
  test::TestPlatform platform;
  // The text begins as a binary property list does, but what follows cannot be parsed.
  platform.folder.write("Library/defaults.plist", "bplist00 torn");
  platform.restart();
  EXPECT_THAT(UserDefaults::standard().loadProblem().toStdString(), HasSubstr("defaults.plist.damaged"));
  UserDefaults::standard().set(u"key"_s, "kept");
  // The loop is not advanced after the change, so the value must reach the disk through the
  // restart itself. The damaged bytes must still be there afterwards, unchanged, beside the new
  // file.
  platform.restart();
  EXPECT_EQ(UserDefaults::standard().text(u"key"_s), u"kept"_s);
  EXPECT_EQ(test::contentsOf(platform.folder / "Library/defaults.plist.damaged"), "bplist00 torn");
}

TEST(SecretStore, SurvivesARestartInAFileOfItsOwnerAlone) {
  test::TestPlatform platform;
  SecretStore::shared().set(u"pin"_s, "1234");
  platform.restart();
  EXPECT_EQ(SecretStore::shared().value(u"pin"_s), Value("1234"));
  using std::filesystem::perms;
  // The permissions are compared as a whole, so one more bit, such as reading by the group, fails
  // the test.
  EXPECT_EQ(std::filesystem::status(platform.folder / "Library/secrets.plist").permissions(),
            perms::owner_read | perms::owner_write);
}

TEST(Folders, RefuseASecondInstance) {
  const test::TemporaryFolder folder;
  const QString path = test::toQString(folder.path());
  QFile other(QString::fromStdString(folder.write("Library/instance.lock", "")));
  ASSERT_TRUE(other.open(QIODevice::ReadOnly));
  // A flock lock belongs to the open file, not to the process, so this handle keeps Folders out
  // although both are in one process. The file has to stay open until the check is done, as
  // closing it releases the lock.
  flock(other.handle(), LOCK_EX);
  EXPECT_THAT([&] { Folders folders(path); }, ThrowsMessage<AlreadyRunning>(HasSubstr("already running")));
}

TEST(Folders, SayWhyTheyCannotBeMade) {
  const test::TemporaryFolder folder;
  const std::string file = folder.write("not-a-folder", "");
  // A plain file stands where a parent folder is needed, so the system's own reason, "Not a
  // directory", has to reach the message.
  EXPECT_THAT(
      [&] { Folders folders(QString::fromStdString(file + "/velora")); },
      ThrowsMessage<StartupError>(HasSubstr("cannot make the folder " + file + "/velora/Documents: Not a directory")));
}

// A shell passes a folder's name on as the bytes that the system knows it by, which need not be UTF-8. The music
// folder is found by them; a data folder so named is refused, as Qt's own file functions, which every one of its files
// goes through, would name another folder beside it.
TEST(Options, TakeAFolderByTheBytesOfItsName) {
  const test::TemporaryFolder folder;
  const std::string music = (folder / "M\xFCsik").string();
  const std::string data = (folder / "D\xE4ten").string();
  std::filesystem::create_directory(music);
  const std::array<const char*, 5> arguments{"velora", "--music-dir", music.c_str(), "--data-dir", data.c_str()};
  // The data folder does not exist, and parsing accepts that; it is refused further down, when
  // Folders is made from it. A music folder must exist already, as the missing one below shows.
  const Options options = Options::parse(arguments.size(), arguments.data(), Options::Program::Application);

  EXPECT_EQ(bytesOfFileName(options.musicDir), QByteArray::fromStdString(music));
  EXPECT_THAT([&] { Folders folders(options.dataDir); },
              ThrowsMessage<StartupError>(HasSubstr("/Däten, as its name is not UTF-8; rename it")));
  // The one entry is the music folder made above.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "nothing is made beside it";
  const std::string missing = (folder / "N\xFCsik").string();
  const std::array<const char*, 3> wrong{"velora", "--music-dir", missing.c_str()};
  EXPECT_THAT([&] { Options::parse(wrong.size(), wrong.data(), Options::Program::Application); },
              ThrowsMessage<StartupError>(HasSubstr("/Nüsik\"")));
  // The accelerometer's tree is read through Qt's own file functions.
  const std::array<const char*, 3> tree{"velora", "--iio-dir", music.c_str()};
  // The same existing folder was accepted for --music-dir, so it is the bytes of its name that
  // make it fail here.
  EXPECT_THAT([&] { Options::parse(tree.size(), tree.data(), Options::Program::Application); },
              ThrowsMessage<StartupError>(HasSubstr("--iio-dir takes an existing folder, not")));
}

// Qt reads the folders that the environment names, and the working folder, as UTF-8, and makes a folder absolute and
// clean through the bytes of its name as UTF-8: a data folder so found would be another one, made beside it.
TEST(Folders, RefuseOneFoundThroughAFolderWhoseNameIsNotUtf8) {
  const test::TemporaryFolder folder;
  const std::string odd = (folder /
                           "X\xE9"
                           "dg")
                              .string();
  std::filesystem::create_directory(odd);
  // This folder is named but not made. It serves as the good half of a case, and it must not
  // appear either when the other half is refused.
  const std::string share = (folder / "share").string();
  const std::filesystem::path working = std::filesystem::current_path();
  const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
  const QByteArray cacheHome = qgetenv("XDG_CACHE_HOME");
  struct Case {
    std::string dataHome;
    std::string cacheHome;
    std::string workingFolder;
    std::string dataDir;
    const char* refused;
  };
  // The bad name comes in turn from the data home, the cache home, the working folder under a
  // relative path, a relative path itself, and an absolute path whose "./" and closing slash have
  // to be cleaned away.
  const Case cases[] = {
      {odd, share, folder.path(), "", "/Xédg/velora, as its name is not UTF-8"},
      {share, odd, folder.path(), "", "/Xédg/velora, as its name is not UTF-8"},
      {share, share, odd, "data", "/Xédg/data, as its name is not UTF-8"},
      {share, share, folder.path(), "D\xE4ten", "/Däten, as its name is not UTF-8"},
      {share, share, working, (folder / "./D\xE4ten/").string(), "/Däten, as its name is not UTF-8"},
  };
  for (const Case& each : cases) {
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(each.dataHome));
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(each.cacheHome));
    std::filesystem::current_path(each.workingFolder);
    EXPECT_THAT([&] { Folders folders(fileNameFromBytes(each.dataDir)); },
                ThrowsMessage<StartupError>(HasSubstr(each.refused)));
    // The working folder belongs to the whole process, so it is put back in each round, before the
    // checks that follow.
    std::filesystem::current_path(working);
    // The one entry is the oddly named folder; "share" or a second folder under a converted name
    // would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "nothing is made beside it";
    EXPECT_TRUE(std::filesystem::is_empty(odd)) << each.refused;
  }
  for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", dataHome}, std::pair{"XDG_CACHE_HOME", cacheHome}}) {
    // qgetenv gives an empty value for a variable that is not set, so an empty one is removed and
    // not set to nothing.
    value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
  }
}

TEST(Options, NameWhatIsWrong) {
  // The files and folders given to --accel and --iio-dir in the "give one" row both exist, so
  // their combination is the fault. --now is refused for the application, though the driver takes
  // it below.
  const std::pair<QStringList, const char*> cases[] = {
      {{"--bogus"}, "bogus"},
      {{"--scale"}, "Missing value"},
      {{"--scale", "big"}, "--scale takes a number"},
      {{"--sensors", "fake"}, "real or simulated"},
      {{"--gps", "/no/such.csv"}, "/no/such.csv"},
      {{"--iio-dir", "/no/such"}, "--iio-dir takes an existing folder"},
      {{"--accel", "/etc/passwd", "--iio-dir", "/"}, "give one"},
      {{"--service", "ftp://host"}, "http or https"},
      {{"--lang", "klingon"}, "language code"},
      {{"--now", "2012-05-01T09:00:00Z"}, "now"},
      {{"stray"}, "stray"},
  };
  for (const auto& row : cases) {
    // This form of parse takes the arguments alone; the form with a count and pointers starts with
    // the program's name.
    EXPECT_THAT([&] { Options::parse(row.first, Options::Program::Application); },
                ThrowsMessage<StartupError>(HasSubstr(row.second)));
  }
  // 11:00 at +02:00 is 09:00 UTC, the virtual loop's default start. The "-" is taken as the
  // driver's script, while the application refuses a stray word.
  const Options options = Options::parse({"--now", "2012-05-01T11:00:00+02:00", "-"}, Options::Program::Driver);
  EXPECT_EQ(options.now, VirtualRunLoop::kDefaultStart);
  EXPECT_EQ(options.script, u"-"_s);
  // Words without an option are accepted by the application when they are links such as these two,
  // and they keep their order.
  const QStringList links{u"fb1velora://authorize#access_token=x"_s, u"velora://tag?challengeId=5"_s};
  EXPECT_EQ(Options::parse(links, Options::Program::Application).links, links);
}

TEST(ServiceAddress, IsTheOptionThenTheSettingThenNowhere) {
  {
    // The inner block ends this platform before the second one, with its own option, is made.
    const test::TestPlatform platform;
    EXPECT_TRUE(isUnsetServiceAddress(serviceAddress(u"sync"_s)));
    // An address from the settings belongs to one service and is used as it is, less the closing
    // slash. The option's address serves as a base, so "/sync" is added to it below.
    UserDefaults::standard().set(u"serviceAddress.sync"_s, "https://runs.example/");
    EXPECT_EQ(serviceAddress(u"sync"_s), u"https://runs.example"_s);
  }
  const test::TestPlatform platform({.service = u"http://127.0.0.1:9"_s});
  EXPECT_EQ(serviceAddress(u"sync"_s), u"http://127.0.0.1:9/sync"_s);
}

}  // namespace
}  // namespace velora::platform
