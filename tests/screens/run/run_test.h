/*
 * Gives the run tests a common start: settings, music files, the way to the run screen and access
 * to its session and spoken phrases.
 */
#pragma once

#include "model/settings/settings_keys.h"
#include "platform/audio/audio_session.h"
#include "platform/music/music_archive.h"
#include "platform/music/music_library.h"
#include "screens/routes.h"
#include "screens/run/run_controller.h"
#include "support/app/app_test.h"
#include "support/audio/audio_files.h"
#include "ui/shell/tab_screen.h"

namespace velora::test {

/// The application in kilometers, with a runner who does about 5:00 a kilometer.
class RunTest : public AppTest {
protected:
  // Set before a test launches the application, with the profile and the indoor alert marked as
  // already shown.
  RunTest() {
    set(model::kUDDistanceUnits, 1);
    set(model::kUDUserProfileAppeared, true);
    set(model::kUDIndoorAlertShown, true);
  }

  static void set(const QString& key, const platform::Value& value) {
    platform::UserDefaults::standard().set(key, value);
  }

  /// Shuffles three long songs, with a boost song of 20 s among them.
  void giveMusic() {
    for (const QString& title : {u"Uphill"_s, u"Second Wind"_s, u"Home Straight"_s}) {
      writeAudioFile(folder / "Music" / (title.toStdString() + ".wav"), 200, {title});
    }
    // Lies beside the Music folder, which is why its stored path climbs out with "..".
    writeAudioFile(folder / "Boost" / "boost.wav", 20, {u"Boost"_s});
    set(model::kUDMusicMode, 2);
    set(model::kUDBoostsongs, platform::archiveSongs({{.file = u"../Boost/boost.wav"_s, .title = u"Boost"_s}}));
  }

  void openRun() {
    launch();
    screens::Routes::shared().presentRunController(true, false, 0);
    settle();
    wait(5);
  }

  void startRun() {
    openRun();
    tap(u"Start"_s);
  }

  // Needs a presented run screen: another kind of screen makes the cast throw. The session belongs
  // to that screen, so fetch it anew after a restart.
  screens::RunSession& session() {
    ui::Screen* screen = screens::Routes::shared().tabBarController().presentedScreen();
    return dynamic_cast<screens::RunController&>(*screen).session();
  }

  /// The phrases since the last call.
  QStringList spoken() {
    const platform::ClipLog& log = platform::AudioSession::shared().clipLog();
    // Moves the mark to the end of the log and reads from the old one: with the mark at 3 and five
    // entries, it reads from 3 and leaves 5.
    return log.phrasesSince(std::exchange(clipsHeard_, log.entries().size()));
  }

private:
  size_t clipsHeard_ = 0;
};

}  // namespace velora::test
