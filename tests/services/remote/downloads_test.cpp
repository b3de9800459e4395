/*
 * Fetches files from a local storage service and checks the kept copies, the notifications and two
 * users of the downloader, the shared settings and the profile avatar. Downloads wait until the
 * loop is advanced, so a test can queue several, or change something, before the answer arrives.
 * Results are collected in one text in the order they were announced, each followed by the tag
 * given with the request, or by nothing if there was none.
 */
#include <QDir>

#include "model/settings/settings.h"
#include "platform/property_list.h"
#include "services/remote/facebook_avatar.h"
#include "services/remote/remote_data_downloader.h"
#include "services/remote/remote_settings.h"
#include "support/standin/test_standin.h"
#include "tools/standin/storage_service.h"

namespace velora::remote {
namespace {

using platform::Notification;
using standin::Fault;

class Downloads : public testing::Test, public test::OnlinePlatform {
protected:
  Downloads() {
    observations.add(kDidDownloadFile,
                     [this](const Notification& note) { heard += "got" + note.objectAs<std::string>() + ' '; });
    observations.add(kDidNotDownloadFile,
                     [this](const Notification& note) { heard += "failed" + note.objectAs<std::string>() + ' '; });
    put("a.png", "old");
  }

  void put(const char* name, const QByteArray& bytes) {
    ASSERT_TRUE(standin.server.service<standin::StorageService>(u"storage"_s).put(QString::fromUtf8(name), bytes));
  }
  QString url(const char* name) const { return standin.server.address() + u"/storage/"_s + QString::fromUtf8(name); }
  void download(const char* name) {
    downloader.downloadFile(url(name));
    // Runs the work that is due without moving the clock, which matters to the hourly refresh.
    platform.loop.advance(0);
  }
  static int gameLength() { return VLSettings::globalSettings().objectForKey(u"challengeLengthInSeconds"_s).toInt(); }

  RemoteDataDownloader downloader;
  platform::Observations observations;
  std::string heard;
};

TEST_F(Downloads, RunInOrderAndOncePerAddress) {
  bool active = false;
  downloader.onNetworkActivity = [&](bool shows) { active = shows; };
  downloader.downloadFile(url("a.png"), std::string("A"));
  downloader.downloadFile(url("missing"), std::string("B"));
  // The address is still queued from the first request, so this one is dropped and C is never
  // announced.
  downloader.downloadFile(url("a.png"), std::string("C"));
  EXPECT_TRUE(active);
  platform.loop.advance(0);
  EXPECT_EQ(heard, "gotA failedB ");
  EXPECT_FALSE(active);
  EXPECT_EQ(RemoteDataDownloader::fileForURLString(url("a.png")), "old");
  EXPECT_FALSE(RemoteDataDownloader::fileExistsForURLString(url("missing")));
}

TEST_F(Downloads, AFailureLeavesTheOlderCopy) {
  download("a.png");
  put("a.png", "newer");
  for (const Fault fault : {Fault::ServerError, Fault::NotFound, Fault::CutBody}) {
    // Each fault strikes once. Even a body that breaks off halfway must not replace the copy
    // already kept.
    standin.server.faults().add("/storage", fault, 1);
    download("a.png");
    EXPECT_EQ(RemoteDataDownloader::fileForURLString(url("a.png")), "old");
  }
  EXPECT_EQ(heard, "got failed failed failed ");
}

TEST_F(Downloads, AFailedWriteIsAFailure) {
  // Puts a folder where the file belongs, so the download succeeds but cannot be stored.
  QDir().mkpath(RemoteDataDownloader::pathForURLString(url("a.png")));
  download("a.png");
  EXPECT_EQ(heard, "failed ");
}

TEST_F(Downloads, NoAddressReachesALocalFile) {
  downloader.downloadFile(u"file:///etc/passwd"_s);
  downloader.downloadFile(u"file:///etc/passwd"_s, std::string("A"));
  // The refusal comes at once, without the loop running, and only the tagged request is announced.
  EXPECT_EQ(heard, "failedA ");
  download("..%2Fstorage%2Fa.png");
  EXPECT_FALSE(RemoteDataDownloader::fileExistsForURLString(url("..%2Fstorage%2Fa.png")));
}

TEST_F(Downloads, FileNamesKeepOnlyAShortPlainExtension) {
  EXPECT_EQ(RemoteDataDownloader::md5(u"abc"_s), u"900150983CD24FB0D6963F7D28E17F72."_s);
  // The first 32 characters are the digest. An extension of four letters is kept and one of five
  // is dropped, leaving the bare dot.
  EXPECT_EQ(RemoteDataDownloader::md5(u"http://a.b/x.jpeg"_s).sliced(32), u".jpeg"_s);
  EXPECT_EQ(RemoteDataDownloader::md5(u"http://a.b/x.large"_s).sliced(32), u"."_s);
  // The dot in the host name must not be mistaken for the start of an extension.
  EXPECT_EQ(RemoteDataDownloader::md5(u"http://a.io/x"_s).sliced(32), u"."_s);
}

TEST_F(Downloads, SettingsAreRefreshedHourlyAndKept) {
  put("VLSettings.plist", platform::serializePropertyList(platform::Dictionary{{u"challengeLengthInSeconds"_s, 60}}));
  std::optional<VLSettings> settings(std::in_place);
  // The first reading gives the built-in three days (259200 s) and starts the download; the 60
  // arrives later.
  EXPECT_EQ(gameLength(), 259200);
  platform.loop.advance(3599);
  EXPECT_EQ(gameLength(), 60);
  platform.loop.advance(1);
  // The copy is now an hour old, but time alone fetches nothing: a refresh needs someone to read a
  // setting.
  EXPECT_EQ(standin.server.received("/storage").size(), 1);

  // A new object without a network can have the 60 only from the stored copy.
  settings.emplace();
  online = false;
  EXPECT_EQ(gameLength(), 60);

  platform.loop.advance(3600);
  online = true;
  put("VLSettings.plist", "<html>");
  // Called only to start the refresh. The reply is no property list, so the next reading falls
  // back to the built-in value.
  gameLength();
  platform.loop.advance(0);
  EXPECT_EQ(gameLength(), 259200);
}

TEST_F(Downloads, TheAvatarOfSomeoneWhoHasSignedOutIsDropped) {
  const auto avatar = [] { return platform::UserDefaults::standard().value(model::kFBProfileAvatar); };
  model::setFacebookId(u"7"_s);
  setFacebookProfileAvatarWithURL(url("a.png"));
  platform.loop.advance(0);
  EXPECT_EQ(avatar().toData(), "old");

  setFacebookProfileAvatarWithURL(url("a.png"));
  // Signs out between request and answer; the picture that still arrives must not be stored for
  // whoever comes next.
  model::clearFacebookUserDefaults();
  platform.loop.advance(0);
  EXPECT_TRUE(avatar().isNull());
}

}  // namespace

}  // namespace velora::remote
