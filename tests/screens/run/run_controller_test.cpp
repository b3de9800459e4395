/*
 * Drives the run screen by taps, drags, keys and a screen reader, and checks what is shown, what
 * is announced and what is stored. RunTest supplies the way in: openRun() presents the screen,
 * startRun() also taps Start, and wait() lets the run go on at about 300 s a kilometre, from which
 * the expected distances follow. session() reaches the run behind the presented screen, and
 * spoken() gives the phrases since its last call. Where a test is about what survives, it quits or
 * restarts the application first, so that the figures come from what was stored.
 */
#include "model/activity/engine_adapters.h"
#include "model/store/sqlite.h"
#include "platform/device/device.h"
#include "platform/hardware/hardware_services.h"
#include "platform/sensors/location_service.h"
#include "tests/screens/run/run_test.h"

namespace velora::test {
namespace {

using model::Workout;
using testing::IsEmpty;

using RunControllerTest = RunTest;

// The run is 400 + 350 = 750 s long, as the 100 s between Pause and Resume do not count; at 300 s
// a kilometre that is 2500 m. This covers a kilometre and a mile (1609 m) but not 5 km, so
// fastest5KTime has to stay unset.
TEST_F(RunControllerTest, StoresTheTotalsOfARunWithoutItsPause) {
  openRun();
  shot(u"run_ready"_s);
  tap(u"Start"_s);
  EXPECT_TRUE(platform::Device::current().isIdleTimerDisabled());
  wait(400);
  shot(u"run_basic"_s);
  tap(u"Pause"_s);
  EXPECT_FALSE(shows(u"PRESS TO LOCK SCREEN"_s));
  wait(100);
  tap(u"Resume"_s);
  wait(350);
  tap(u"Pause"_s);
  tap(u"End Workout"_s);
  EXPECT_FALSE(screens::Routes::shared().inRun());
  EXPECT_FALSE(platform::Device::current().isIdleTimerDisabled());

  // The totals are read after a restart, so that they come from the store and not from the session
  // that measured them.
  restart();
  ASSERT_EQ(Workout::count(), 1U);
  const auto run = Workout::lastWorkout();
  // Each tap also waits for its prompt.
  EXPECT_NEAR(run->duration(), 750, 5);
  EXPECT_NEAR(run->distance(), 2500, 150);
  EXPECT_NEAR(run->fastest1KTime(), 300, 25);
  EXPECT_TRUE(run->fastest1MTime.isSet());
  EXPECT_FALSE(run->fastest5KTime.isSet());
}

TEST_F(RunControllerTest, AScreenReaderReadsTheFiguresAndHearsEachKilometreThePauseAndTheEnd) {
  // Matches by the start of a name, because the value after the caption depends on the exact
  // moment of reading.
  const auto reads = [this](const QString& start) {
    const QStringList figures = readerNames(QAccessible::StaticText);
    return std::ranges::any_of(figures, [&](const QString& name) { return name.startsWith(start); });
  };
  startRun();
  EXPECT_EQ(announcement(), u"Running"_s);
  wait(200);
  // Each figure carries its caption, which is then not read again on its own.
  for (const QString& caption : {u"TIME"_s, u"PACE"_s, u"DISTANCE"_s}) {
    EXPECT_THAT(readerNames(QAccessible::StaticText), testing::Not(testing::Contains(caption)));
  }
  // 200 s are 03:20; the last digit is left open for the moments that pass around the taps.
  EXPECT_TRUE(reads(u"Time 03:2"_s));
  EXPECT_TRUE(reads(u"Pace "_s));
  // At 200 s about 667 m are run, so no kilometre has yet replaced the first announcement. The
  // next 150 s lead to about 1.17 km, past the first one.
  EXPECT_EQ(announcement(), u"Running"_s);
  wait(150);
  EXPECT_TRUE(announcement().startsWith(u"1 km, 0"_s)) << announcement().toStdString();
  tap(u"Pause"_s);
  EXPECT_EQ(announcement(), u"Paused"_s);
  EXPECT_TRUE(reads(u"Distance 1."_s));
  tap(u"End Workout"_s);
  EXPECT_TRUE(announcement().startsWith(u"Run ended: 1."_s)) << announcement().toStdString();
}

// The summary covers Home as the run ends, and a screen reader hears no control of Home that it does not see.
TEST_F(RunControllerTest, TheEndOfARunGivesTheFocusToTheSummaryAndNotToHomeOnTheWay) {
  launch();
  // By keys from Home's first row, to which Home gives the focus back when it is next shown.
  for (int tabs = 0; tabs < 8 && focusedName() != u"Start a New Run"_s; ++tabs) {
    // The loop gives up after eight presses, so a control that cannot be reached fails the
    // assertion below instead of hanging the test.
    pressKey(Qt::Key_Tab);
  }
  ASSERT_EQ(focusedName(), u"Start a New Run"_s);
  pressKey(Qt::Key_Return);
  screens::Routes::shared().presentRunController(true, false, 0);
  settle();
  wait(5);
  tap(u"Start"_s);
  wait(60);
  tap(u"Pause"_s);
  QStringList focused;
  // As the connection's context object it ends the connection when it is destroyed. It is declared
  // after the list, so it goes first and the lambda cannot write to a list that is gone.
  const QObject listening;
  QObject::connect(qApp, &QApplication::focusChanged, &listening, [&](QWidget*, QWidget* now) {
    // The new widget is null when the focus leaves the application's widgets.
    if (auto* node = now ? QAccessible::queryAccessibleInterface(now) : nullptr) {
      focused << node->text(QAccessible::Name);
    }
  });
  for (int tabs = 0; tabs < 8 && focusedName() != u"End Workout"_s; ++tabs) {
    pressKey(Qt::Key_Tab);
  }
  ASSERT_EQ(focusedName(), u"End Workout"_s);
  pressKey(Qt::Key_Return);
  EXPECT_TRUE(shows(u"Your Run on"_s));
  // Looks at the whole path of the focus and not just at its end, so that even a passing visit to
  // Home's row is noticed.
  EXPECT_FALSE(focused.contains(u"Start a New Run"_s)) << focused.join(u", "_s).toStdString();
  // The summary's first control, its first row here, where the run has no congratulation to play.
  EXPECT_EQ(focusedName(), u"Play Velora Tag"_s);
}

// A label that only says a button's name again is passed over, while the signal that is still sought is told.
TEST_F(RunControllerTest, AScreenReaderMeetsEachButtonsNameOnce) {
  const auto repeated = [this] {
    QStringList found;
    for (const QString& label : readerNames(QAccessible::StaticText)) {
      for (const QString& button : readerNames(QAccessible::Button)) {
        // An empty name is contained in any label and would report them all, so it is skipped.
        // Folding white space and ignoring case lets a label such as "PRESS TO LOCK SCREEN" count
        // as a repeat of "Lock Screen".
        if (!button.isEmpty() && label.simplified().contains(button, Qt::CaseInsensitive)) {
          found << label.simplified();
        }
      }
    }
    return found;
  };
  openRun();
  EXPECT_THAT(repeated(), IsEmpty());
  EXPECT_THAT(readerNames(QAccessible::Button), testing::Contains(u"View Map"_s));
  tap(u"Start"_s);
  wait(30);
  EXPECT_THAT(readerNames(QAccessible::Button), testing::Contains(u"Lock Screen"_s));
  EXPECT_THAT(repeated(), IsEmpty());
}

// A screen reader walks the screen from the top left, as it is shown, and not the panel of the run's state first.
TEST_F(RunControllerTest, AScreenReaderReadsTheScreenFromTopToBottom) {
  const auto readOrder = [this] {
    QStringList names;
    // Depth first, with a node noted before its children, which is the order the test takes as
    // reading order. The lambda has a std::function type so that it can call itself.
    const std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
      if (node->role() == QAccessible::Button || node->role() == QAccessible::StaticText) {
        names << node->text(QAccessible::Name).simplified();
      }
      for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // The walk down also checks the way back up: a child has to name this node as its parent
        // and be found at its own index.
        EXPECT_EQ(child->parent()->object(), node->object()) << "a child's parent is another node";
        EXPECT_EQ(node->indexOfChild(child), i);
        visit(child);
      }
    };
    visit(QAccessible::queryAccessibleInterface(ui::Window::current()));
    return names;
  };
  // Finds the first name with the given start and requires it to lie beyond the one before. With
  // "View Map" at 0 and "Basic" at 1 the check passes; the other way round, "Basic" at 0 is not
  // greater than 1 and fails. Counting starts from -1 so that index 0 is accepted. A failed
  // assertion leaves this lambda, not the test.
  const auto expectInOrder = [](const QStringList& names, const QStringList& order) {
    qsizetype last = -1;
    for (const QString& start : order) {
      const auto found = std::ranges::find_if(names, [&](const QString& name) { return name.startsWith(start); });
      ASSERT_NE(found, names.end()) << start.toStdString() << " is not read: " << names.join(u" | "_s).toStdString();
      EXPECT_GT(found - names.begin(), last)
          << start.toStdString() << " out of order in " << names.join(u" | "_s).toStdString();
      last = found - names.begin();
    }
  };
  openRun();
  expectInOrder(readOrder(), {u"View Map"_s, u"Basic"_s, u"Distance "_s, u"Time "_s, u"Pace "_s, u"Change Music"_s,
                              u"Cancel Workout"_s, u"Start"_s});
  tap(u"Start"_s);
  wait(30);
  expectInOrder(readOrder(), {u"View Map"_s, u"Basic"_s, u"Lock Screen"_s, u"Distance "_s, u"Time "_s, u"Pace "_s,
                              u"Voice Feedback"_s, u"Pause"_s});
}

// The runner, who waits on the screen before starting, is told at the start that the run's record cannot be written,
// and runs on; the run is saved at its end once it can be, with the start of its recording.
TEST_F(RunControllerTest, SaysAtTheStartThatTheRecordCannotBeSavedAndRunsOn) {
  openRun();
  // A second connection to the application's own database file. Its trigger makes an insert into
  // Workout fail with the text "refused", which has to reappear in the message, and dropping it
  // later lets the save at the end go through.
  model::SqliteDatabase other(platform::Folders::shared().documents(u"merged_model.sqlite"_s));
  other.execute("CREATE TRIGGER refuse BEFORE INSERT ON Workout BEGIN SELECT RAISE(FAIL, 'refused'); END");
  tap(u"Start"_s);
  EXPECT_TRUE(shows(u"The run database cannot be written (refused), so this run cannot be saved yet."_s));
  tap(u"OK"_s);
  wait(120);
  EXPECT_TRUE(session().running());
  other.execute("DROP TRIGGER refuse");
  tap(u"Pause"_s);
  tap(u"End Workout"_s);
  wait(3);
  EXPECT_FALSE(shows(u"not saved"_s));

  restart();
  ASSERT_EQ(Workout::count(), 1U);
  const auto run = Workout::lastWorkout();
  EXPECT_NEAR(run->duration(), 120, 5);
  // The record is written late, yet its date has to be the start of the recording and not the
  // moment of the save.
  EXPECT_EQ(run->date(), platform::Date::since1970(run->recording()->getSummary().startTimeUtcSec));
}

TEST_F(RunControllerTest, ACancelledRunLeavesNothingBehind) {
  giveMusic();
  openRun();
  // Starts the run through the session instead of the Start button.
  session().setRunning(true);
  tap(u"Pause"_s);
  tap(u"Cancel Workout"_s);
  wait(3);
  // A cancelled run could leave traces in several places: unsaved changes, a stored workout, a
  // recording of the engine or music that plays on.
  EXPECT_FALSE(model::managedObjectContext().hasChanges());
  EXPECT_EQ(Workout::count(), 0U);
  EXPECT_THAT(engine::ActivityEngine::getActivityRecorder()->getAllRecordingIds(), IsEmpty());
  EXPECT_NE(platform::MusicPlayer::shared().playbackState(), platform::PlaybackState::Playing);
}

TEST_F(RunControllerTest, ARecordingThatIsStillRunningReopensPaused) {
  startRun();
  wait(60);
  tap(u"Pause"_s);
  quit();
  application->launch();
  // Sets the recording going again behind the screen, so that the screen opened next meets one in
  // the running state and has to pause it.
  model::currentRecording()->resume();
  screens::Routes::shared().dismissRunController();
  screens::Routes::shared().presentRunController(false, false, 0);
  settle();
  EXPECT_EQ(model::currentRecording()->getState(), engine::RecordingState::Paused);
  EXPECT_TRUE(shows(u"End Workout"_s));
}

TEST_F(RunControllerTest, ARunWhoseEndReachedOnlyItsRecordIsNotTakenUpAgain) {
  startRun();
  wait(60);
  // The recording as the disk last took it, in mid-run: it refused the finish, and room was made for the record.
  const auto blob = folder / "Documents/activity/ar/md" / model::currentRecording()->getId();
  // Keeps the recording as it is about 60 s into the run, while the run goes on to 120 s.
  std::filesystem::copy_file(blob, folder / "mid-run");
  wait(60);
  tap(u"Pause"_s);
  tap(u"End Workout"_s);
  quit();
  // After the quit, puts the 60 s copy in place of the finished recording, next to a workout that
  // has ended. Without overwrite_existing, copy_file would fail on the file that is already there.
  std::filesystem::copy_file(folder / "mid-run", blob, std::filesystem::copy_options::overwrite_existing);
  application->launch();
  settle();

  EXPECT_FALSE(screens::Routes::shared().inRun());
  EXPECT_EQ(model::currentRecording(), nullptr);
  ASSERT_EQ(Workout::count(), 1U);
  // A duration of 120 and not 60 shows that the figures are those of the workout and not of the
  // older recording.
  EXPECT_NEAR(Workout::lastWorkout()->duration(), 120, 5);
  EXPECT_EQ(Workout::lastWorkout()->recording()->getState(), engine::RecordingState::Finished);
}

TEST_F(RunControllerTest, OnlyASystemThatCannotBeAskedToMultitaskSaysThatTheRunWasInterrupted) {
  startRun();
  wait(60);
  quit();
  application->launch();
  settle();
  EXPECT_FALSE(shows(u"Oh no! your run was interrupted"_s));
  // Changes nothing but the system version and opens the screen again, so the message that now
  // appears is due to the version. Multitasking came to the iPhone with version 4.
  platform::Device::current().facts().systemVersion = u"3.1"_s;
  screens::Routes::shared().dismissRunController();
  screens::Routes::shared().presentRunController(false, false, 0);
  settle();
  EXPECT_TRUE(shows(u"Oh no! your run was interrupted"_s));
}

TEST_F(RunControllerTest, ALaunchAfterACallResumesTheRun) {
  startRun();
  wait(30);
  set(model::kPhoneCall, true);
  restart();
  EXPECT_TRUE(session().running());
}

TEST_F(RunControllerTest, APauseRightAfterTheStartHoldsTheMusicBack) {
  giveMusic();
  openRun();
  session().setRunning(true);
  // Pauses one second after the start and then waits five more, so that music whose start was
  // still pending would be caught playing.
  wait(1);
  tap(u"Pause"_s);
  wait(5);
  EXPECT_FALSE(session().running());
  EXPECT_FALSE(session().musicManager().isPlaying());

  tap(u"Resume"_s);
  wait(2);
  EXPECT_TRUE(session().musicManager().isPlaying());
}

TEST_F(RunControllerTest, CoupledMusicPausesTheRunButABoostSongDoesNot) {
  giveMusic();
  startRun();
  wait(5);
  tap(u"BoostSong"_s);
  // The list is searched for the whole text, so the button "BoostSong" does not count as the title
  // "Boost". The song lasts 20 s and is over after the 25 s below.
  EXPECT_TRUE(texts().contains(u"Boost"_s));
  wait(25);
  EXPECT_FALSE(texts().contains(u"Boost"_s));
  EXPECT_TRUE(session().running());

  // A trip to the background and back comes before the music is paused, so the coupling is checked
  // after the application has returned.
  platform::HardwareServices::fireEvent(u"background"_s);
  platform::HardwareServices::fireEvent(u"foreground"_s);
  wait(1);
  platform::MusicPlayer::shared().pause();
  settle();
  EXPECT_FALSE(session().running());
  platform::MusicPlayer::shared().play();
  settle();
  EXPECT_TRUE(session().running());
}

TEST_F(RunControllerTest, WarnsOnceOfAWeakSignal) {
  launch();
  wait(3);
  platform::HardwareServices::fireEvent(u"gps-lost"_s);
  wait(60);
  screens::Routes::shared().presentRunController(true, false, 0);
  // At 14 s the screen is still searching and at 16 s it warns, so the warning falls between the
  // two. The 30 s after it must not add a second vibration.
  wait(14);
  EXPECT_TRUE(shows(u"FINDING"_s));
  shot(u"run_finding_gps"_s);
  wait(2);
  EXPECT_TRUE(shows(u"Weak GPS Signal"_s));
  tap(u"OK"_s);
  wait(30);
  EXPECT_TRUE(shows(u"MAP"_s));
  EXPECT_EQ(platform::Device::current().vibrationCount(), 1);
}

TEST_F(RunControllerTest, SaysOnceWhyThereIsNoGpsAndRunsOnWithoutIt) {
  launch();
  platform::LocationService::shared().setAccessDenied(true);
  screens::Routes::shared().presentRunController(true, false, 0);
  wait(2);
  EXPECT_TRUE(shows(u"Location Not Allowed"_s));
  shot(u"run_location_refused"_s);
  tap(u"OK"_s);
  tap(u"Start"_s);
  wait(60);

  EXPECT_FALSE(shows(u"Location Not Allowed"_s));
  EXPECT_FALSE(shows(u"Weak GPS Signal"_s));
  EXPECT_TRUE(session().running());
  // Without a location there is still a duration to measure, and it has to follow the 60 s waited.
  EXPECT_NEAR(session().summary().durationSec, 60, 3);
}

TEST_F(RunControllerTest, OnlyAFullSlideUnlocksAndADoubleTapSpeaks) {
  startRun();
  tap(u"Lock Screen"_s);
  wait(65);
  EXPECT_TRUE(shows(u"01:0"_s));
  shot(u"run_lock"_s);
  // From 48 to 271 are 223 points, one short of the 224 that unlock at the end of this test. The
  // second drag ends farther to the right but covers just 199 points.
  drag({48, 424}, {271, 424});
  drag({120, 424}, {319, 424});
  EXPECT_TRUE(shows(u"Swipe to unlock"_s));

  // Called for its effect: it discards what was said so far, so that the checks below count new
  // phrases.
  spoken();
  // Two taps a second apart are no double tap. The third follows the second at once and makes one
  // with it.
  tapAt({160, 150});
  wait(1);
  tapAt({160, 150});
  EXPECT_THAT(spoken(), IsEmpty());
  tapAt({160, 150});
  wait(15);
  EXPECT_EQ(spoken().size(), 1);

  drag({48, 424}, {272, 424});
  EXPECT_TRUE(shows(u"Pause"_s));
}

// By keys Return or Space unlock at once and the right arrow in steps; a screen reader finds a named control and
// presses it.
TEST_F(RunControllerTest, TheKeysAndAScreenReaderUnlockAsTheSwipeDoes) {
  startRun();
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
    tap(u"Lock Screen"_s);
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), u"Swipe to unlock"_s);
    pressKey(key);
    EXPECT_TRUE(shows(u"Pause"_s));
  }
  tap(u"Lock Screen"_s);
  pressKey(Qt::Key_Tab);
  pressKey(Qt::Key_Right);
  // Two steps of the arrow key are not enough, and the third unlocks.
  pressKey(Qt::Key_Right);
  EXPECT_FALSE(shows(u"Pause"_s));
  pressKey(Qt::Key_Right);
  EXPECT_TRUE(shows(u"Pause"_s));

  tap(u"Lock Screen"_s);
  // Its hint is its name, and is not read again as a text of its own.
  EXPECT_THAT(readerNames(QAccessible::StaticText), testing::Not(testing::Contains(u"Swipe to unlock"_s)));
  QAccessibleInterface* knob = readerNode(QAccessible::Button, u"Swipe to unlock"_s);
  ASSERT_TRUE(knob && knob->actionInterface());
  EXPECT_EQ(knob->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
  knob->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  settle();
  EXPECT_TRUE(shows(u"Pause"_s));
}

// Half way the knob is no mixture of its colour at rest and the one it has at the end.
TEST_F(RunControllerTest, TheKnobKeepsTheThemesColoursAllTheWay) {
  startRun();
  tap(u"Lock Screen"_s);
  const auto* knob = find(u"slider"_s);
  ASSERT_TRUE(knob);
  const auto knobColour = [&] {
    const QImage pixels = knob->window()->grab().toImage();
    // Between its arrows and its rim.
    const QPointF place = knob->mapTo(knob->window(), knob->rect().center() + QPoint(0, 20));
    // The place is in logical points but the image is in device pixels. With a ratio of 2, the
    // point (50, 100) is the pixel (100, 200).
    return pixels.pixelColor((place * pixels.devicePixelRatio()).toPoint());
  };
  EXPECT_EQ(knobColour().name(), ui::theme::kRed.name());
  finger.press({48, 424});
  // The colour is read with the finger still down, up to 272, where releasing it unlocks.
  for (const int x : {100, 160, 220, 272}) {
    finger.moveTo({x, 424});
    EXPECT_EQ(knobColour().name(), ui::theme::kRed.name()) << "at " << x;
    if (x == 160) {
      shot(u"run_unlocking"_s);
    }
  }
  finger.release({272, 424});
  settle();
  EXPECT_TRUE(shows(u"Pause"_s));
}

TEST_F(RunControllerTest, OffersABoostSongOnTheScreenThatIsShown) {
  giveMusic();
  set(model::kUDWorkoutMode, 1);
  set(model::kUDRunDistance, 0);
  startRun();
  tap(u"Lock Screen"_s);
  drag({48, 424}, {300, 424});
  wait(130);
  shot(u"run_music"_s);
  // Waits by distance and not by time, because the pace is just about 300 s a kilometre; 805 m
  // take some 242 s.
  while (session().summary().distanceMeters < 805) {
    wait(1);
  }
  shot(u"run_one_more"_s);
  tap(u"Tap for one more"_s);
  EXPECT_TRUE(session().musicManager().isPlayingBoostsong());
  EXPECT_FALSE(shows(u"Run for One More"_s));
  wait(60);
  // Nothing has called spoken() before in this test, so this covers the whole run, and the offer
  // may have been spoken once in it.
  EXPECT_EQ(spoken().filter(u"almost_at_goal_boostsong"_s).size(), 1);
  tap(u"Pause"_s);
  shot(u"run_paused"_s);
}

TEST_F(RunControllerTest, ABoostSongChosenOnTheWayIsOfferedAtTheGoal) {
  giveMusic();
  set(model::kUDBoostsongs, platform::Value());
  set(model::kUDWorkoutMode, 1);
  set(model::kUDRunDistance, 0);
  startRun();
  wait(120);
  ASSERT_GT(session().summary().distanceMeters, 300);
  tap(u"Pause"_s);
  // The boost song was cleared before the start and is chosen again here, at about 400 m, well
  // before the 805 m waited for below.
  giveMusic();
  tap(u"Change Music"_s);
  tap(u"Done"_s);
  // The music that starts again takes the coupled run along.
  EXPECT_TRUE(session().running());
  spoken();
  while (session().summary().distanceMeters < 805) {
    wait(1);
  }
  EXPECT_TRUE(shows(u"Run for One More"_s));
  wait(15);
  EXPECT_EQ(spoken().filter(u"almost_at_goal_boostsong"_s).size(), 1);
}

TEST_F(RunControllerTest, EveryOpeningOfTheMapFollowsTheRun) {
  openRun();
  tap(u"View Map"_s);
  wait(2);
  tap(u"Done"_s);
  tap(u"Start"_s);
  tap(u"View Map"_s);
  // 340 s at 300 s a kilometre are about 1.13 km, so a map that stood still after its first
  // opening would not show "1.1".
  wait(340);
  EXPECT_TRUE(shows(u"1.1"_s));
  shot(u"run_map"_s);
  tap(u"Done"_s);
  EXPECT_TRUE(shows(u"Pause"_s));
}

TEST_F(RunControllerTest, LiesOnItsSideWithTheTimeInFront) {
  giveMusic();
  set(model::kUDOrientation, 3);
  set(model::kUDWorkoutMode, 2);
  startRun();
  wait(700);
  EXPECT_TRUE(find(u"RunControlsRunningLandscape"_s));
  // With workout mode 2 the time is the leading figure, which shows in its taller label.
  EXPECT_GT(find(u"timeLabel"_s)->height(), find(u"distanceLabel"_s)->height());
  shot(u"run_landscape"_s);
  tap(u"Lock Screen"_s);
  shot(u"run_landscape_lock"_s);
  // On its side the slide is longer: this one covers 272 points.
  drag({128, 274}, {400, 274});
  tap(u"Pause"_s);
  EXPECT_TRUE(find(u"RunControlsNotRunningLandscape"_s));
  shot(u"run_landscape_paused"_s);

  set(model::kUDMusicMode, 0);
  // The paused run is taken up again with the music mode at 0, which has to lead to the controls
  // without a boost song.
  restart();
  tap(u"Resume"_s);
  wait(5);
  EXPECT_TRUE(find(u"RunControlsRunningNoBoostsongLandscape"_s));
  shot(u"run_landscape_plain"_s);
}

}  // namespace
}  // namespace velora::test
