#include <fstream>
#include <set>

#include <QDir>
#include <QFileInfo>

#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "platform/audio/audio_session.h"
#include "platform/device/life_cycle.h"
#include "platform/device/push_notifications.h"
#include "platform/music/music_library.h"
#include "platform/music/music_player.h"
#include "platform/text.h"
#include "screens/settings/about/dynamic_whats_new_controller.h"
#include "screens/settings/about/environment_panel.h"
#include "screens/settings/resets.h"
#include "services/account/config.h"
#include "services/music/stored_music.h"
#include "services/sync/run_synchronizer.h"
#include "support/app/app_test.h"
#include "support/audio/audio_files.h"

namespace velora::screens {
namespace {

using model::Workout;
using platform::UserDefaults;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

bool loggedIn() {
  return sync::VLSession::session().loggedIn();
}

class SettingsScreensTest : public test::AppTest {
protected:
  void openSettingsSignedInWithAnUnsyncedRun() {
    launch();
    signIn();
    UserDefaults::standard().set(model::kUDShouldAutoSync, false);
    for (const QString& step : {u"Start a New Run"_s, u"Basic"_s, u"Continue"_s, u"Start"_s}) {
      tap(step);
    }
    wait(60);
    tap(u"Pause"_s);
    tap(u"End Workout"_s);
    restart();
    ASSERT_TRUE(sync::RunSynchronizer::sharedSynchronizer().hasRunsToSync());
    tap(u"Settings"_s);
  }

  void askToSignOut() {
    tap(u"Signed in as:"_s);
    shot(u"settings_member"_s);
    tap(u"Sign Out"_s);
    tap(u"Disconnect Velora"_s);
  }

  void pickEnvironment(const QString& name) {
    tap(u"Change"_s);
    tap(name);
    tap(u"Done"_s);
  }
};

TEST_F(SettingsScreensTest, SigningOutWaitsForTheUpload) {
  openSettingsSignedInWithAnUnsyncedRun();
  shot(u"settings_signed_in"_s);
  askToSignOut();
  // The sheet has no cancel button, and Escape closes it without an answer.
  pressKey(Qt::Key_Escape);
  EXPECT_TRUE(loggedIn());
  EXPECT_FALSE(shows(u"Log Out"_s));
  tap(u"Sign Out"_s);
  tap(u"Disconnect Velora"_s);
  tap(u"Sync"_s);
  EXPECT_FALSE(loggedIn());
  EXPECT_TRUE(shows(u"Sign into Velora"_s));
  signIn();
  EXPECT_EQ(Workout::count(), 1U);
}

TEST_F(SettingsScreensTest, AfterAFailedUploadALaterOneDoesNotSignOut) {
  openSettingsSignedInWithAnUnsyncedRun();
  askToSignOut();
  platform::DelayedCalls later;
  platform::Observations observations;
  observations.add(sync::kVLNotificationSyncStarted, [&later] {
    later.after(0, [] { platform::NotificationCenter::defaultCenter().post(sync::kVLNotificationSyncDidFail); });
  });
  tap(u"Sync"_s);
  EXPECT_FALSE(sync::RunSynchronizer::sharedSynchronizer().hasRunsToSync());
  EXPECT_TRUE(loggedIn());
}

TEST_F(SettingsScreensTest, OnlyARealChangeOfEnvironmentSignsOutAndItWarnsFirst) {
  openSettingsSignedInWithAnUnsyncedRun();
  UserDefaults::standard().set(kShowsEnvironmentPicker, true);
  tap(u"About"_s);
  tap(u"Change"_s);
  shot(u"settings_environment"_s);
  tap(u"Done"_s);
  EXPECT_FALSE(shows(u"not synced"_s));
  pickEnvironment(u"staging"_s);
  EXPECT_TRUE(loggedIn());
  EXPECT_EQ(account::CCConfig::sharedConfig().currentEnvironment().name, u"prod"_s);
  tap(u"Log Out"_s);
  EXPECT_FALSE(loggedIn());
  EXPECT_EQ(account::CCConfig::sharedConfig().currentEnvironment().name, u"staging"_s);
}

TEST_F(SettingsScreensTest, EscapeClosesTheEnvironmentPickerAndThenAbout) {
  launch();
  UserDefaults::standard().set(kShowsEnvironmentPicker, true);
  for (const QString& step : {u"Settings"_s, u"About"_s, u"Change"_s}) {
    tap(step);
  }
  ASSERT_TRUE(find(u"picker"_s));
  pressKey(Qt::Key_Escape);
  EXPECT_FALSE(find(u"picker"_s));
  EXPECT_TRUE(shows(u"About Velora"_s));
  pressKey(Qt::Key_Escape);
  EXPECT_FALSE(shows(u"About Velora"_s));
}

// The focus rests on a switch's row, which turns it, so a screen reader hears from the row whether it is on.
TEST_F(SettingsScreensTest, ASwitchsRowTellsAScreenReaderWhetherItIsOn) {
  launch();
  tap(u"Settings"_s);
  QAccessibleInterface* row = readerNode(QAccessible::ListItem, u"Pause on Incoming Calls"_s);
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->state().checkable);
  EXPECT_FALSE(row->state().checked);
  row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(UserDefaults::standard().boolean(model::kUDPauseForPhoneCall));
  row = readerNode(QAccessible::ListItem, u"Pause on Incoming Calls"_s);
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->state().checked);
  EXPECT_FALSE(readerNode(QAccessible::ListItem, u"Distance Miles"_s)->state().checkable);
}

TEST_F(SettingsScreensTest, PushChoicesGoOutOnLeaving) {
  launch();
  signIn();
  for (const QString& step : {u"Settings"_s, u"Signed in as:"_s, u"Push Notifications"_s, u"Comments"_s}) {
    tap(step);
  }
  shot(u"settings_push"_s);
  UserDefaults::standard().set(model::kUDPushPrefSent, false);
  back();
  EXPECT_TRUE(UserDefaults::standard().boolean(model::kUDPushPrefSent));
}

TEST_F(SettingsScreensTest, ThePushHintFollowsTheSystemWithoutLeaving) {
  launch();
  signIn();
  platform::PushNotifications::shared().registerForTypes(0);
  for (const QString& step : {u"Settings"_s, u"Signed in as:"_s, u"Push Notifications"_s}) {
    tap(step);
  }
  shot(u"settings_push_off"_s);
  EXPECT_TRUE(shows(u"currently turned OFF"_s));
  platform::PushNotifications::shared().registerForTypes(platform::push_type::kAlert);
  platform::NotificationCenter::defaultCenter().post(platform::kApplicationDidBecomeActive);
  EXPECT_FALSE(shows(u"currently turned OFF"_s));
}

TEST_F(SettingsScreensTest, ASessionThatALockedKeyringHeldShowsWhenItIsUnlocked) {
  launch();
  signIn();
  restartWithTheKeyringLocked();
  tap(u"Settings"_s);
  ASSERT_TRUE(shows(u"Sign into Velora"_s));

  unlockTheKeyring();
  EXPECT_FALSE(shows(u"Sign into Velora"_s));
  EXPECT_TRUE(shows(u"Signed in as:"_s));
  EXPECT_TRUE(shows(u"Push Notifications: On"_s));
  shot(u"settings_resumed"_s);
  tap(u"Signed in as:"_s);
  EXPECT_TRUE(shows(u"Sign Out"_s));
}

TEST_F(SettingsScreensTest, ResetAllSignsOutAndDeletesButKeepsTheVoiceLanguage) {
  openSettingsSignedInWithAnUnsyncedRun();
  UserDefaults& defaults = UserDefaults::standard();
  defaults.set(model::kUDVoiceLanguageCode, "de_DE");
  defaults.set(model::kUDHeight, 180.0);
  defaults.set(model::kUDVoiceType, model::VLGender::Male);
  resetAll();
  EXPECT_FALSE(loggedIn());
  EXPECT_EQ(Workout::count(), 0U);
  EXPECT_EQ(defaults.real(model::kUDHeight), 0);
  EXPECT_EQ(model::currentVoiceType(), model::VLGender::Female);
  EXPECT_EQ(defaults.text(model::kUDVoiceLanguageCode), u"de_DE"_s);
}

TEST_F(SettingsScreensTest, TheChosenVoiceSpeaksThePreviewAndTheRun) {
  const auto voicesSince = [](size_t first) {
    std::set<QString> voices;
    const auto& entries = platform::AudioSession::shared().clipLog().entries();
    for (size_t i = first; i < entries.size(); ++i) {
      voices.insert(QFileInfo(entries[i].path).dir().dirName());
    }
    return voices;
  };
  launch();
  for (const QString& step : {u"Settings"_s, u"Feedback Options"_s, u"Voice Type"_s, u"Male"_s}) {
    tap(step);
  }
  const size_t beforePreview = platform::AudioSession::shared().clipLog().entries().size();
  tap(u"Preview Voice Over"_s);
  wait(10);
  EXPECT_THAT(voicesSince(beforePreview), ElementsAre(u"male"_s));

  restart();
  UserDefaults::standard().set(model::kUDFeedbackIntervalForTime, 1.0);
  const size_t beforeRun = platform::AudioSession::shared().clipLog().entries().size();
  for (const QString& step : {u"Start a New Run"_s, u"Basic"_s, u"Continue"_s, u"Start"_s}) {
    tap(step);
  }
  wait(75);
  EXPECT_THAT(voicesSince(beforeRun), Contains(u"male"_s));
  EXPECT_THAT(voicesSince(beforeRun), Not(Contains(u"female"_s)));
}

TEST_F(SettingsScreensTest, EachScreenReportsItsPage) {
  launch();
  // "<" goes back a screen.
  const QString steps =
      u"Settings|Height, Weight, Gender|<|Distance|Miles|Screen Orientation|Portrait|Feedback Options|Voice Type|"
      "Female|Preview Voice Over|<|Feedback Frequency|At a Set Time|5 min|Feedback Frequency|At a Set Distance|1 mi|"
      "BoostSongs|Add"_s;
  for (const QString& step : steps.split(u'|')) {
    step == u"<"_s ? back() : tap(step);
  }
  std::vector<std::string> pages;
  for (const standin::Request& hit : standin.server.received("/analytics")) {
    EXPECT_EQ(hit.query().value(u"v48"_s), hit.query().value(u"pageName"_s));
    pages.push_back(hit.query().value(u"pageName"_s).toStdString());
  }
  EXPECT_THAT(pages, testing::IsSupersetOf(
                         {"Zumtra>settings", "Zumtra>settings>your_profile", "Zumtra>settings>distance",
                          "Zumtra>settings>orientation", "Zumtra>settings>voice>type", "Zumtra>settings>voice>preview",
                          "Zumtra>settings>voice>interval", "Zumtra>settings>voice>time",
                          "Zumtra>settings>voice>distance", "Zumtra>settings>boostsong", "Zumtra>boostsong>add"}));
}

TEST(WhatsNewTest, ShowsTheVersionsAfterThePreviousOne) {
  using platform::Array;
  const platform::Dictionary versions{{u"1.0"_s, Array{1}}, {u"1.1"_s, Array{2, 3}}, {u"2.0"_s, Array{4}}};
  EXPECT_EQ(updatesSince(versions, u"1.0"_s), (Array{2, 3, 4}));
  EXPECT_EQ(updatesSince(versions, u"0.9"_s), (Array{1, 2, 3, 4}));
  EXPECT_TRUE(updatesSince(versions, u"2.0"_s).empty());
}

class MusicScreensTest : public test::AppTest {
protected:
  MusicScreensTest() {
    const std::filesystem::path music = options.musicDir.toStdString();
    for (const QString& title : {u"Dawn"_s, u"Hills"_s, u"Sprint"_s}) {
      test::writeAudioFile(music / (title.toStdString() + ".wav"), 60, {title, u"The Pacers"_s, u"Long Run"_s});
    }
    std::ofstream(music / "Easy.m3u") << "Dawn.wav\n";
  }

  void tapEach(const QStringList& texts) {
    for (const QString& text : texts) {
      tap(text);
    }
  }

  static QStringList boostsongTitles() {
    QStringList titles;
    for (const platform::Song& song : music::userDefaultBoostsongs()) {
      titles.append(song.title);
    }
    return titles;
  }
};

TEST_F(MusicScreensTest, APlaylistAndABoostSongAreChosenAndThenPlayed) {
  launch();
  tapEach({u"Start a New Run"_s, u"Basic"_s, u"Music"_s, u"BoostSongs"_s, u"Add"_s, u"Sprint"_s});
  shot(u"settings_song_picker"_s);
  tapEach({u"Done"_s, u"Done"_s});
  EXPECT_TRUE(shows(u"1 songs"_s));
  tap(u"Playlist"_s);
  shot(u"settings_playlists"_s);
  tap(u"Easy"_s);
  EXPECT_TRUE(shows(u"Easy"_s));
  tapEach({u"Continue"_s, u"Start"_s});
  wait(2);
  EXPECT_TRUE(shows(u"Dawn"_s));
  tap(u"BoostSong"_s);
  wait(2);
  EXPECT_TRUE(shows(u"Sprint"_s));
  EXPECT_EQ(platform::MusicPlayer::shared().playbackState(), platform::PlaybackState::Playing);

  tapEach({u"Pause"_s, u"Change Music"_s});
  shot(u"settings_music_in_run"_s);
  tapEach({u"No Music"_s, u"Done"_s});
  EXPECT_FALSE(shows(u"Sprint"_s));
}

TEST_F(MusicScreensTest, LeavingWithoutAPlaylistMarksNoMusic) {
  launch();
  tapEach({u"Start a New Run"_s, u"Basic"_s, u"Music"_s, u"Playlist"_s});
  back();
  EXPECT_EQ(model::currentMusicMode(), model::VLMusicMode::NoMusic);
}

// The window never waits for the folder: the lists show what is known and a look in progress, and grow as it goes.
TEST_F(MusicScreensTest, TheListsShowALookInProgressAndThenWhatItFound) {
  const std::filesystem::path music = options.musicDir.toStdString();
  launch();
  tapEach({u"Start a New Run"_s, u"Basic"_s, u"Music"_s, u"Playlist"_s});
  std::ofstream(music / "Tempo.m3u") << "Hills.wav\n";
  platform::MusicLibrary::shared().scan();
  shot(u"settings_playlists_looking"_s);
  EXPECT_TRUE(shows(u"Looking through your music…"_s));
  EXPECT_TRUE(shows(u"Easy"_s));
  EXPECT_FALSE(shows(u"No playlists available"_s));
  settle();
  EXPECT_FALSE(shows(u"Looking through your music…"_s));
  EXPECT_TRUE(shows(u"Tempo"_s));

  tapEach({u"Tempo"_s, u"Music"_s, u"BoostSongs"_s, u"Add"_s});
  test::writeAudioFile(music / "Intervals.wav", 60, {u"Intervals"_s});
  platform::MusicLibrary::shared().scan();
  shot(u"settings_song_picker_looking"_s);
  EXPECT_TRUE(shows(u"Looking through your music…"_s));
  settle();
  EXPECT_TRUE(shows(u"Intervals"_s));
  EXPECT_FALSE(shows(u"Looking through your music…"_s));
}

// A stored playlist is forgotten only once a look at the whole folder has not found it.
TEST_F(MusicScreensTest, AGonePlaylistTurnsTheMusicOffOnceTheLibraryHasLooked) {
  launch();
  tapEach({u"Start a New Run"_s, u"Basic"_s, u"Music"_s, u"Playlist"_s, u"Easy"_s});
  EXPECT_EQ(model::currentMusicMode(), model::VLMusicMode::Playlist);
  std::filesystem::remove(std::filesystem::path(options.musicDir.toStdString()) / "Easy.m3u");
  tap(u"Music"_s);
  EXPECT_EQ(model::currentMusicMode(), model::VLMusicMode::NoMusic);
  EXPECT_TRUE(UserDefaults::standard().value(model::kUDPlaylist).isNull());
}

TEST_F(MusicScreensTest, BoostSongsComeNewestFirstAndOnceEach) {
  UserDefaults::standard().set(model::kUDBoostsongs, QByteArray("damaged"));
  launch();
  tapEach({u"Settings"_s, u"BoostSongs"_s});
  shot(u"settings_boostsongs_empty"_s);
  tapEach({u"Add your favorite BoostSongs"_s, u"Dawn"_s, u"Hills"_s, u"Done"_s});
  tapEach({u"Add"_s, u"Sprint"_s, u"Hills"_s, u"Done"_s});
  EXPECT_THAT(boostsongTitles(), ElementsAre(u"Sprint"_s, u"Hills"_s, u"Dawn"_s));
  tap(u"Edit"_s);
  shot(u"settings_boostsongs"_s);
  tapEach({u"Remove"_s, u"Delete"_s});
  EXPECT_EQ(boostsongTitles().size(), 2);
  tapEach({u"Clear"_s, u"Clear All"_s});
  EXPECT_TRUE(UserDefaults::standard().value(model::kUDBoostsongs).isNull());
}

}  // namespace
}  // namespace velora::screens
