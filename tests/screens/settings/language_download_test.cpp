#include <thread>

#include <QDir>

#include "model/settings/settings_keys.h"
#include "platform/device/network_monitor.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/localization.h"
#include "platform/resources.h"
#include "screens/settings/voice_router.h"
#include "support/standin/test_standin.h"
#include "support/ui/test_window.h"
#include "tools/standin/storage_service.h"
#include "ui/controls/progress_bar.h"
#include "voice/archive/pack_archive.h"
#include "voice/localized_asset_manager.h"

namespace velora::screens {
namespace {

using platform::UserDefaults;

constexpr double kDaySec = 24 * 60 * 60;

// The bases are constructed in the order listed, so TestStandin is complete when its options are
// handed to WindowTest.
class LanguageDownload : public test::TestStandin, public test::WindowTest {
protected:
  LanguageDownload() : WindowTest(TestStandin::options()) {}

  // Home is the one text of the bare screen, so a list of texts with nothing else in it means that
  // no dialog is open.
  void SetUp() override { showBlank(u"Home"_s); }

  // Stands for a later start of the application, but keeps the same asset manager. The days add up
  // over the calls of a test.
  void launch(const QString& language = u"de"_s, double daysLater = 0) {
    platform.loop.advance(daysLater * kDaySec);
    platform::Localization::shared().setPreferredLanguage(language);
    assets.requiresLanguageForCode(language);
    settle();
  }

  // Builds a pack in which every entry has the content "new". The names go in as given, so a test
  // can also ask for ones that do not belong in a pack. The archive is closed before it is read,
  // so that the bytes are complete.
  QByteArray archiveOf(const QStringList& names) {
    const QString clip = test::toQString(state / "clip");
    const QString path = test::toQString(state / "pack.zip");
    platform::writeFileAtomically(clip, "new");
    voice::PackArchive archive;
    archive.createArchive(path);
    for (const QString& name : names) {
      archive.addFileToZip(clip, name);
    }
    archive.closeArchive();
    return *platform::readFile(path);
  }

  void publish(const QByteArray& archive) {
    server.service<standin::StorageService>(u"storage"_s).put(u"velora-voices/localization/de.zip"_s, archive);
  }

  static QString document(const QString& name = {}) { return platform::Folders::shared().documents(name); }
  // Empty when the clip is not installed.
  static std::optional<QByteArray> installedClip() { return platform::readFile(document(u"assets/"_s + kClip)); }
  static QString entityTag() { return UserDefaults::standard().text(u"de.zip"_s); }

  static inline const QString kClip = u"de/audio/voiceover/male/beginning_workout.m4a"_s;

  platform::NetworkMonitor network;
  net::HTTPClient client;
  voice::LocalizedAssetManager assets;
  VoiceRouter router;
};

TEST_F(LanguageDownload, OffersAndInstallsTheMissingPack) {
  launch();
  EXPECT_TRUE(shows(u"Your iPhone is set to German."_s));
  shot(u"language_offer"_s);
  tap(u"Download Now"_s);
  EXPECT_EQ(texts(), QStringList{u"Home"_s});
  EXPECT_TRUE(installedClip());
  EXPECT_FALSE(entityTag().isEmpty());

  launch();
  launch(u"de"_s, 4);
  EXPECT_FALSE(assets.updateAvailable());
  EXPECT_EQ(texts(), QStringList{u"Home"_s});
}

TEST_F(LanguageDownload, ADismissedOfferReturnsAfterFifteenDaysOrForAnotherLanguage) {
  launch();
  // Escape answers Dismiss.
  pressKey(Qt::Key_Escape);
  launch(u"de"_s, 14);
  EXPECT_FALSE(shows(u"Download Now"_s));
  // 14 + 2 = 16 days after the dismissal, which is past the fifteen.
  launch(u"de"_s, 2);
  tap(u"Dismiss"_s);
  launch(u"pt"_s);
  EXPECT_FALSE(shows(u"Download Now"_s));
  launch(u"fr"_s);
  EXPECT_TRUE(shows(u"French Voice Over Pack"_s));
}

TEST_F(LanguageDownload, AStalledDownloadShowsItsBytesSaysSoInTimeAndCanBeCancelled) {
  launch();
  publish(QByteArray(3'000'000, 'x'));
  server.faults().add("/storage", standin::Fault::StallHalfway);
  platform.loop.setPatience(std::chrono::milliseconds(5));
  finger.tap(u"Download Now"_s);
  const auto* bar = find<ui::ProgressBar>(u"progressView"_s);
  ASSERT_TRUE(bar);
  // The bytes come in real time, which the virtual clock does not wait for by itself.
  for (int turn = 0; turn < 200 && bar->progress() == 0; ++turn) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Real time lets the bytes arrive and the virtual clock then handles them; 200 turns of 10 ms
    // bound the wait at about two seconds.
    platform.loop.advance(0.01);
  }
  EXPECT_TRUE(shows(u"Downloading"_s));
  EXPECT_NEAR(bar->progress(), 0.5, 0.1);
  // Half of 3,000,000 bytes over 1,048,576 is 1.43, and the whole is 2.86, which round to 1.4 and
  // 2.9.
  EXPECT_TRUE(shows(u"1.4 MB of 2.9 MB"_s));
  EXPECT_FALSE(shows(u"stalled"_s));
  platform.loop.advance(6);
  EXPECT_TRUE(shows(u"The download has stalled."_s));
  EXPECT_FALSE(shows(u"Download Failed"_s)) << "before its time-out";
  shot(u"language_download"_s);
  // Escape answers Cancel.
  pressKey(Qt::Key_Escape);
  // A cancelled download must not come back later with a failure message.
  wait(60);
  EXPECT_EQ(texts(), QStringList{u"Home"_s});
  EXPECT_FALSE(installedClip());
}

TEST_F(LanguageDownload, ANewerPackIsAnnouncedByTheNextCheckButAnErrorIsNot) {
  launch();
  tap(u"Download Now"_s);
  // The fault holds for a single request, so this check fails silently and the later ones get
  // through.
  server.faults().add("/storage", standin::Fault::ServerError, 1);
  launch();
  EXPECT_FALSE(assets.updateAvailable());

  publish(archiveOf({kClip, u"en/intruder"_s}));
  // Two days on the new pack is not yet noticed; after two more it is.
  launch(u"de"_s, 2);
  EXPECT_FALSE(assets.updateAvailable());
  launch(u"de"_s, 2);
  EXPECT_TRUE(assets.updateAvailable());
  launch(u"de"_s, 4);
  // Escape answers Not Now, the button that does nothing.
  pressKey(Qt::Key_Escape);
  EXPECT_FALSE(shows(u"Not Now"_s));
  launch(u"de"_s, 4);
  tap(u"Yes"_s);

  EXPECT_EQ(texts(), QStringList{u"Home"_s});
  EXPECT_EQ(installedClip(), QByteArray("new"));
  // The new archive has no plists, so their absence shows that the old pack was replaced and not
  // merged. The entry under en belongs to another language and must not be unpacked.
  EXPECT_FALSE(QFile::exists(document(u"assets/de/plists"_s)));
  EXPECT_FALSE(QFile::exists(document(u"assets/en"_s)));
  EXPECT_FALSE(assets.updateAvailable());
}

TEST_F(LanguageDownload, ABadDownloadLeavesTheInstalledPackAndTellsTheUser) {
  launch();
  tap(u"Download Now"_s);
  // The listing of the documents folder is part of the comparison, so that stray files left by a
  // failed attempt are noticed too.
  const auto before = std::tuple(installedClip(), entityTag(), QDir(document()).entryList());
  const QByteArray good = archiveOf({kClip});
  const std::vector<std::pair<const char*, std::function<void()>>> cases{
      {"not found", [&] { server.faults().add("/storage", standin::Fault::NotFound); }},
      {"cut off", [&] { server.faults().add("/storage", standin::Fault::CutBody); }},
      {"truncated", [&] { publish(good.left(good.size() / 2)); }},
      {"malicious",
       [&] {
         // Unpacked under assets, this name would lead to "escaped" in the documents folder
         // itself, where the listing would show it.
         publish(archiveOf({kClip, u"de/../../escaped"_s}));
       }},
      {"another language", [&] { publish(archiveOf({u"fr/audio/voiceover/male/one.m4a"_s})); }},
      {"wrong key", [&] { UserDefaults::standard().set(u"languagePacks.secretAccessKey"_s, "wrong"); }},
  };
  for (const auto& [name, spoil] : cases) {
    SCOPED_TRACE(name);
    // A case starts from a good pack and no faults, so that just its own damage counts. The key
    // set by the last case is not restored here, which is why that case has to stay last.
    server.faults().clear();
    publish(good);
    spoil();
    assets.setLangCode(u"de"_s);
    // Opens the offer directly, as the pack is already installed and a launch would not offer it.
    assets.displayLocalizationDownloadDialog();
    settle();
    tap(u"Download Now"_s);
    EXPECT_TRUE(shows(u"Download Failed"_s));
    tap(u"OK"_s);
    EXPECT_TRUE(before == std::tuple(installedClip(), entityTag(), QDir(document()).entryList()));
  }
}

}  // namespace
}  // namespace velora::screens
