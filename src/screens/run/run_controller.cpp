/*
 * Shows a run and turns the runner's taps into orders to its `RunSession`, which reports back
 * through the delegate methods. Changes of state go through `runStateDidChange`, which refits the
 * buttons and builds a new controls panel, while new figures go through `runDidUpdate` and sensor
 * snapshots through `runDidReceiveSnapshot`. The lock screen and the map are fed from the same
 * calls while they exist. Reports may arrive before the view is loaded, so those that touch the
 * outlets check for that first. `endWorkout` ends the run, and from then on `interruptions_` is
 * empty.
 */
#include "screens/run/run_controller.h"

#include "model/records/challenge.h"
#include "model/settings/settings_keys.h"
#include "model/store/managed_object_context.h"
#include "platform/device/life_cycle.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/map/map_controller.h"
#include "screens/routes.h"
#include "screens/run/lock_controller.h"
#include "screens/run/state/run_analytics.h"
#include "screens/run/state/run_announcements.h"
#include "screens/run/state/run_notifications.h"
#include "screens/run/views/gps_icon_view.h"
#include "screens/run/views/run_controls_panel.h"
#include "screens/run/views/run_figures.h"
#include "screens/run/views/run_layout.h"
#include "screens/settings/music/music_table_controller.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/dialogs/alert.h"
#include "ui/shell/navigation_stack.h"
#include "ui/shell/window.h"

namespace velora::screens {
namespace {

using platform::localized;
using platform::UserDefaults;

/// Stores the game's type as that of the run, from where the session and the voice read it.
model::Ref<model::Challenge> passChallenge(model::Ref<model::Challenge> challenge) {
  // Without a game the stored type stays as the runner set it.
  if (challenge) {
    UserDefaults::standard().set(model::kUDWorkoutMode, static_cast<int>(challenge->getVLChallengeType()));
  }
  return challenge;
}

void displayAlert(const QString& title, const QString& message) {
  ui::showAlert({localized(title), localized(message), localized(u"OK"_s)});
}

/// Why the recordings cannot be written, when the folder that holds them is read-only: freeing space would not help
/// then. The recorder tells only that it failed, and a full disk is by far the likeliest otherwise.
std::optional<QString> readOnlyRecordings(const QString& diskFormat, const QString& folderFormat) {
  const QString folder = platform::Folders::shared().documents(u"activity"_s);
  // An empty result tells the callers that the folder is writable, and they then blame a lack of
  // space.
  switch (platform::readOnlyPart(folder)) {
    case platform::ReadOnlyPart::Disk:
      return platform::stringWithFormat(localized(diskFormat), folder);
    case platform::ReadOnlyPart::File:
      return platform::stringWithFormat(localized(folderFormat), folder);
    case platform::ReadOnlyPart::None:
      break;
  }
  return std::nullopt;
}

/// Why the record of a run that has just begun cannot be written, and that the run goes on all the same.
QString unsavedRecordText() {
  // The error is examined from the most specific cause to the least. One that reports a full disk
  // skips the look at the file's permissions, so the runner is told to free space and not to
  // change access rights.
  const std::optional<model::SqliteError>& error = model::managedObjectContext().saveError();
  const QString database = platform::Folders::shared().documents(u"merged_model.sqlite"_s);
  // A disk that the kernel turned read-only under an open database shows only as one of its files that cannot be
  // opened.
  if (error &&
      (error->isReadOnly() || (!error->isFull() && platform::readOnlyPart(database) != platform::ReadOnlyPart::None))) {
    return platform::stringWithFormat(
        localized(u"Velora may not write its run database %@, as %@, so this run cannot be saved yet. Please make it "
                  "writable: the run is saved as soon as it can be."_s),
        database, platform::readOnlyReason(platform::readOnlyPart(database)));
  }
  if (error && error->isFull()) {
    return localized(
        u"This device is out of space, so this run cannot be saved yet. Please free some storage space: "
        "the run is saved as soon as there is room."_s);
  }
  // Any other error is quoted in the brackets, which stay empty if the context holds no error.
  return platform::stringWithFormat(
      localized(u"The run database cannot be written (%@), so this run cannot be saved yet. It is saved as soon as "
                "it can be."_s),
      error ? error->message : QString());
}

/// What the runner can do about it, and that the run goes on.
std::pair<QString, QString> locationProblemText(platform::PositionFailure failure) {
  switch (failure) {
    case platform::PositionFailure::Refused:
      return {
          u"Location Not Allowed"_s,
          u"Velora may not use your location, so this run goes on without GPS. Allow it in your system's privacy or "
          "location settings, then start your next run."_s};
    case platform::PositionFailure::Missing:
      return {u"No Location Service"_s,
              u"This device's location service is not running, so this run goes on without GPS until it starts. "
              "Install or start GeoClue."_s};
    case platform::PositionFailure::Unanswered:
      return {u"Location Service Not Answering"_s,
              u"This device's location service does not answer, so this run goes on without GPS until it does. "
              "If it stays silent, restart GeoClue."_s};
    case platform::PositionFailure::Silent:
      break;
  }
  // `Silent` leaves the switch and ends here, as does any value without a case of its own.
  return {u"No GPS Positions"_s,
          u"No positions have come for a while, so this run goes on without GPS until they come. Go where you "
          "can see the open sky, and check that location services are on."_s};
}

}  // namespace

// Members are built in the order of their declaration, so the session exists before the
// interruptions that refer to it. The game passes through `passChallenge` while the session's
// arguments are worked out, so its type is stored before the session is constructed and can read
// it.
RunController::RunController(ui::Orientation orientation, model::Ref<model::Challenge> challenge)
    : orientation_(orientation),
      session_(*this, passChallenge(std::move(challenge))),
      interruptions_(std::in_place, session_) {
  setModalTransition(ui::ModalTransition::Flip);
  interruptions_->onWeakGpsNotified = [this] { stopGpsSearch(); };
}

void RunController::setAutoResume(bool autoResume) {
  // Once the run has ended there is nothing left to resume, and the request is dropped.
  if (interruptions_) {
    interruptions_->setAutoResume(autoResume);
  }
}

void RunController::didReceiveLocalNotification(const platform::Value& userInfo) {
  // A notification that only speaks must not undo the request to resume after its call.
  if (const platform::Value& autoResume = userInfo[model::kShouldAutoResume]; !autoResume.isNull()) {
    setAutoResume(autoResume.toBool());
  }
  // Each key is tested by itself, so one notification may carry several orders.
  if (userInfo[kCallEndedKey].toBool()) {
    session_.voiceOverManager().resumingWorkout();
  }
  if (userInfo[kBoostSongKey].toBool()) {
    session_.musicManager().beginBoostsong();
  }
}

void RunController::viewDidLoad() {
  view().setObjectName(isLandscape() ? u"RunControllerLandscape"_s : u"RunController"_s);
  outlets_ = RunOutlets::layOut(view(), isLandscape());
  connectButtons();
  // A failure to locate may be reported before the view is loaded. The runner has then been told
  // already, so no search begins, though the icon and the map button stay.
  if (GpsSearch::isWanted(session_)) {
    if (!hasToldOfLocationProblem_) {
      gpsSearch_.emplace(session_, *outlets_.gpsIcon);
    }
  } else {
    outlets_.gpsIcon->hide();
    outlets_.mapButton->hide();
  }
  // A run that is taken up again has passed its first kilometres before.
  announcedMeters_ = session_.summary().distanceMeters;
  // This must come before `runDidUpdate`: it creates the controls panel, which that method uses
  // without a check.
  runStateDidChange();
  runDidUpdate();
  analytics::trackPageName(u"go_run"_s, runSetupProperties(orientation_, session_.challenge().get()));
}

void RunController::connectButtons() {
  music::MusicManager& music = session_.musicManager();
  outlets_.runPauseButton->onTap = [this] { session_.toggleRunning(); };
  outlets_.lockButton->onTap = [this] { lock(); };
  outlets_.mapButton->onTap = [this] { presentMap(); };
  // Holding either button winds through the song, and letting go ends it. A completed tap changes
  // the song instead.
  outlets_.prevButton->onPress = [&music] { music.seekBackward(); };
  outlets_.prevButton->onTap = [&music] {
    music.previous();
    analytics::trackPageName(u"in_run>player>previous"_s);
  };
  outlets_.nextButton->onPress = [&music] { music.seekForward(); };
  outlets_.nextButton->onTap = [&music] {
    music.next();
    analytics::trackPageName(u"in_run>player>next"_s);
  };
  // A finger that slips off makes no tap, and the song would wind on for ever.
  outlets_.prevButton->onRelease = outlets_.nextButton->onRelease =
      lifetime().guard([this, &music] { afterRelease_.after(0, [&music] { music.endSeeking(); }); });
}

void RunController::viewWillAppear(bool /*animated*/) {
  outlets_.figures->updateSuffixes();
}

void RunController::viewDidAppear(bool /*animated*/) {
  session_.setMusicCallbacksEnabled(true);
  // The exchange marks the first appearance. Coming back from the map, the lock screen or the
  // choice of music stops here, so neither the advice nor the news of an interruption is repeated.
  if (std::exchange(hasAppeared_, true) || !interruptions_) {
    return;
  }
  // A session that is already recording when the screen first appears is a run taken up again. The
  // runner hears of the interruption only if the run will not resume by itself and the system does
  // not answer the multitasking query.
  if (!session_.recording() && session_.goal().runMode == model::VLRunMode::Indoors) {
    showIndoorAdviceOnce();
  } else if (session_.recording() && !interruptions_->autoResume() && !answersMultitaskingQuery()) {
    // Such a system gives no warning before it ends the application, so the runner learns of it only now.
    displayAlert(u"Interrupted"_s, u"Oh no! your run was interrupted\nPress OK to continue."_s);
  }
  // At a launch the application is active before there is a screen to hear of it.
  if (platform::LifeCycle::shared().state() == platform::ApplicationState::Active) {
    interruptions_->resumeActive();
  }
}

void RunController::viewWillDisappear(bool /*animated*/) {
  // A finger may still hold a seek button when another screen covers this one, and its release
  // might not arrive here.
  session_.musicManager().endSeeking();
}

void RunController::showIndoorAdviceOnce() {
  if (!UserDefaults::standard().boolean(model::kUDIndoorAlertShown)) {
    // Stored before the alert is shown, so the advice comes only once even if the application ends
    // while it is open.
    UserDefaults::standard().set(model::kUDIndoorAlertShown, true);
    displayAlert(u"Indoor Run"_s, u"Be sure to wear or hold your device while you run!"_s);
  }
}

void RunController::stopGpsSearch() {
  if (gpsSearch_) {
    gpsSearch_->stop();
  }
}

void RunController::runStateDidChange() {
  // There are no outlets yet. Nothing is lost, as `viewDidLoad` calls this method itself.
  if (!isViewLoaded()) {
    return;
  }
  outlets_.lockButton->setVisible(session_.running());
  outlets_.lockLabel->setVisible(session_.running());
  // Dimmed only in a pause: a run that has not begun is neither running nor recording and shows
  // its figures in full.
  outlets_.figures->setDimmed(session_.recording() && !session_.running());
  // On the first call `announcedRunning_` is empty, so `value_or` gives the present state, the two
  // sides match and nothing is said. After that, a change from true to false, or back, is
  // announced once, and repeated calls with the same state stay silent.
  if (std::exchange(announcedRunning_, session_.running()).value_or(session_.running()) != session_.running()) {
    ui::announce(runningAnnouncement(session_.running()));
  }
  updateRunPauseButton();
  updateMusicViews();
  loadControlsPanel();
}

void RunController::updateRunPauseButton() {
  ui::Button& button = *outlets_.runPauseButton;
  // Three titles are possible: "Pause" while running, "Resume" in a pause, and "Start" before the
  // recording has begun.
  const QString goTitle = session_.recording() ? u"Resume"_s : u"Start"_s;
  button.setTitle(localized(session_.running() ? u"Pause"_s : goTitle));
  button.setImage(ui::Image::named(session_.running() ? u"run_pause"_s : u"run_play"_s));
  button.setButtonStyle(session_.running() ? ui::ButtonStyle::Primary : ui::ButtonStyle::Go);
}

void RunController::updateMusicViews() {
  const bool musicEnabled = session_.musicManager().musicEnabled();
  outlets_.prevButton->setVisible(musicEnabled);
  outlets_.nextButton->setVisible(musicEnabled);
  // The frame depends on whether the music buttons stand beside it, so it has to be set again
  // whenever music is turned on or off.
  outlets_.runPauseButton->setFrame(runLayout(isLandscape(), musicEnabled).runPauseButton);
}

void RunController::loadControlsPanel() {
  // The panel is replaced as a whole at each change of state and after a new choice of music. No
  // other code may hold on to the old one; `controlsPanel_` is pointed at the new panel straight
  // away.
  if (controlsPanel_) {
    controlsPanel_->discard();
  }
  controlsPanel_ = new RunControlsPanel(session_, isLandscape(),
                                        {.endWorkout = [this] { endWorkout(); },
                                         .feedback = [this] { feedback(); },
                                         .boostsong = [this] { session_.musicManager().beginBoostsong(); },
                                         .changeMusic = [this] { changeMusic(); }});
  controlsPanel_->setFrame(view().bounds());
  controlsPanel_->setAutoresizing(ui::Flexible::Size);
  // Given at once, so that the new panel need not wait for the next update to show how far the run
  // has come.
  controlsPanel_->setProgress(session_.progress());
  view().insertSubview(controlsPanel_, 1);
}

void RunController::runDidUpdate() {
  if (!isViewLoaded()) {
    return;
  }
  const engine::ActivitySummary summary = session_.summary();
  const double speed = session_.lastSnapshot().speedMetersPerSec;
  // The lock screen is made only at the first lock, and is kept up to date from then on, even
  // while it is closed.
  if (lockController_) {
    lockController_->figures().showTotals(summary);
    lockController_->figures().showSpeed(speed);
  }
  outlets_.figures->showTotals(summary);
  // In a pause the speed figure is left as it was last shown.
  if (session_.running()) {
    outlets_.figures->showSpeed(speed);
  }
  controlsPanel_->setProgress(session_.progress());
  // Compares the distance at the last update with the present one, so `announcedMeters_` may move
  // on only afterwards. Otherwise the two would be equal and no milestone could be seen as passed.
  if (const std::optional<QString> milestone = milestoneAnnouncement(announcedMeters_, summary)) {
    ui::announce(*milestone);
  }
  announcedMeters_ = summary.distanceMeters;
}

void RunController::runDidReceiveSnapshot() {
  if (isViewLoaded()) {
    outlets_.gpsIcon->setValue(session_.lastSnapshot().gpsSignalStrength);
  }
  // The pointer empties itself when the map is destroyed. The map opens only from a button of this
  // screen, so the figures exist whenever there is a map.
  if (mapController_) {
    mapController_->updateWithMonitorSnapshot(session_.lastSnapshot(), outlets_.figures->mainMetricString(),
                                              outlets_.figures->mainMetricSpokenName());
  }
}

void RunController::runSongTitleDidChange(const QString& title) {
  if (isViewLoaded()) {
    controlsPanel_->setSongTitle(title);
  }
}

void RunController::runDidComeCloseTo(Milestone milestone) {
  // The offer has to lie on the screen that the runner sees. The lock controller is kept after it
  // closes, so its existence is not enough and `isShowing` is asked too.
  boostsongPopup_.prompt(milestone, lockController_ && lockController_->isShowing() ? lockController_->view() : view());
}

void RunController::runDidFailToStart() {
  if (const auto readOnly = readOnlyRecordings(
          u"The run cannot be recorded, as the disk that holds %@ is read-only. Please make it writable and try "
          "again."_s,
          u"The run cannot be recorded, as Velora may not write to %@. Please make it writable and try again."_s)) {
    ui::showAlert({localized(u"Error"_s), *readOnly, localized(u"OK"_s)});
    return;
  }
  displayAlert(u"Error"_s, u"The run cannot be recorded. Please free some storage space and try again."_s);
}

void RunController::runRecordCannotBeSaved() {
  // The text is translated and filled in already, so it goes straight to `showAlert`;
  // `displayAlert` would look it up as a key once more.
  ui::showAlert({localized(u"Error"_s), unsavedRecordText(), localized(u"OK"_s)});
}

void RunController::runCannotBeStored() {
  if (const auto readOnly = readOnlyRecordings(
          u"The disk that holds %@ is read-only. Please make it writable, or the rest of this run cannot be saved."_s,
          u"Velora may not write to %@. Please make it writable, or the rest of this run cannot be saved."_s)) {
    ui::showAlert({localized(u"Error"_s), *readOnly, localized(u"OK"_s)});
    return;
  }
  displayAlert(
      u"Error"_s,
      u"This device is out of space. Please free some storage space, or the rest of this run cannot be saved."_s);
}

void RunController::runCannotLocate(platform::PositionFailure failure) {
  // Said once here: the search would only add that the signal is weak.
  hasToldOfLocationProblem_ = true;
  stopGpsSearch();
  // The reference keeps the returned pair alive until the end of the method, so both texts are
  // still valid when the alert is made.
  const auto& [title, message] = locationProblemText(failure);
  displayAlert(title, message);
}

// The interruptions go first, so they cannot act on a session that is being ended. The
// announcement takes the summary after the session has ended, and the screen is dismissed last,
// when nothing here needs it any more.
void RunController::endWorkout() {
  interruptions_.reset();
  stopGpsSearch();
  session_.endWorkout();
  ui::announce(endAnnouncement(session_.summary()));
  Routes::shared().dismissRunController();
}

void RunController::feedback() {
  session_.feedback();
  analytics::trackPageName(u"in_run>voice_feedback"_s);
}

void RunController::lock() {
  // One lock screen serves the whole run, so its double tap has to be connected only once.
  if (!lockController_) {
    lockController_ = std::make_shared<LockController>(orientation_);
    lockController_->onDoubleTap = lifetime().guard([this] { feedback(); });
  }
  // Fills in the present figures before the lock screen is shown. It must follow the creation
  // above, as the update passes over a lock screen that does not exist.
  runDidUpdate();
  present(lockController_);
}

void RunController::changeMusic() {
  const auto picker = std::make_shared<MusicTableController>();
  const auto stack = std::make_shared<ui::NavigationStack>(picker);
  picker->insertBackgroundView();
  // Cancelling only closes the picker; the music manager takes up new settings through
  // `finishMusicPicker` alone.
  picker->navigationBar().setLeftItem(ui::BarItem::cancel([this] { dismiss(); }));
  picker->navigationBar().setRightItem(ui::BarItem::done([this] { finishMusicPicker(); }));
  present(stack);
}

void RunController::finishMusicPicker() {
  dismiss();
  // The manager must take over the settings first, since the buttons and the panel are then fitted
  // to what it reports.
  session_.musicManager().updateMusicSettings();
  updateMusicViews();
  loadControlsPanel();
  // Before the run has begun, the choice is taken over without a sound.
  if (session_.recording()) {
    session_.musicManager().play();
  }
}

void RunController::handleMissingPlaylist() {
  displayAlert(u"Missing Playlist"_s, u"Your saved playlist is no longer available."_s);
  changeMusic();
}

void RunController::presentMap() {
  const auto stack = MapController::navControllerWithRecording(session_.recording(), /*inProgress=*/true);
  stack->setModalTransition(ui::ModalTransition::Flip);
  mapController_ = stack->find<MapController>();
  present(stack);
  // Hands the map the latest snapshot at once. `mapController_` must be set by then, or the map
  // would stay without one until the next arrives.
  runDidReceiveSnapshot();
  analytics::trackPageName(u"in_run>gps_view"_s);
}

}  // namespace velora::screens
