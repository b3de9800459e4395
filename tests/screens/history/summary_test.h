/*
 * Provides the fixture for the summary tests: it makes runs, opens and closes screens, and reads
 * back speech. Settings are written in the constructor, ahead of launch(), while runFor, open and
 * closeTopScreen need the launched app.
 */
#pragma once

#include "model/records/workout.h"
#include "model/settings/settings_keys.h"
#include "platform/audio/audio_session.h"
#include "screens/routes.h"
#include "support/app/facebook_test.h"
#include "ui/shell/tab_screen.h"

namespace velora::screens {

class SummaryTest : public test::FacebookTest {
protected:
  explicit SummaryTest(platform::Options given = {}) : FacebookTest(std::move(given)) {
    defaults().set(model::kUDDistanceUnits, 1);
    defaults().set(model::kUDIndoorAlertShown, true);
  }

  static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
  static ui::TabScreen& tabs() { return Routes::shared().tabBarController(); }

  void runFor(double seconds) {
    Routes::shared().presentRunController(true, false, 0);
    settle();
    wait(5);
    tap(u"Start"_s);
    wait(seconds);
    tap(u"Pause"_s);
    // Throws away what was said during the workout, so that a test's next call starts with the
    // speech from its end.
    spoken();
    tap(u"End Workout"_s);
  }

  // The run is not saved here, which lets tests change it first; open() saves it.
  static model::Ref<model::Workout> storedRun() {
    const auto run = model::Workout::create();
    run->date = platform::Date::now();
    run->distance = 5009;
    run->duration = 1500;
    run->averageSpeed = 5009.0 / 1500;
    run->calories = 351;
    return run;
  }

  template <typename T>
  void open(const model::Ref<model::Workout>& run) {
    model::Workout::save();
    tabs().present(std::make_shared<ui::NavigationStack>(std::make_shared<T>(run)));
    settle();
  }

  // Closes only the topmost screen, so stacked ones need a call each.
  void closeTopScreen() {
    ui::Screen* top = &tabs();
    while (top->presentedScreen()) {
      top = top->presentedScreen();
    }
    top->dismiss();
    settle();
  }

  bool isShown(const QString& name) const { return find(name) && find(name)->isVisible(); }

  /// Everything said since the last call.
  QString spoken() {
    // exchange hands over the old mark and sets the new one in one step.
    const platform::ClipLog& log = platform::AudioSession::shared().clipLog();
    return log.phrasesSince(std::exchange(clipsHeard_, log.entries().size())).join(u'\n');
  }

private:
  size_t clipsHeard_ = 0;
};

}  // namespace velora::screens
