#pragma once

#include "screens/run/one_more_song_controller.h"
#include "screens/run/state/gps_search.h"
#include "screens/run/state/run_interruptions.h"
#include "screens/run/state/run_session.h"
#include "screens/run/views/run_outlets.h"
#include "ui/shell/screen.h"

namespace velora::screens {

class LockController;
class MapController;
class RunControlsPanel;

/// The screen that is on top while a run lasts. The run itself is its `RunSession`; this shows it and takes the
/// runner's orders. It serves one run only.
class RunController : public ui::Screen, public RunSessionDelegate {
public:
  /// With a Tag game, the run takes that game's type and counts for it.
  explicit RunController(ui::Orientation orientation, model::Ref<model::Challenge> challenge = nullptr);

  RunSession& session() { return session_; }
  /// Has the run go on by itself when the screen next comes to the front.
  void setAutoResume(bool autoResume);
  /// Acts on one of the run's own local notifications.
  void didReceiveLocalNotification(const platform::Value& userInfo);

  /// Says that the chosen playlist is gone, and offers the choice of music.
  void handleMissingPlaylist();

  ui::Orientation orientation() const override { return orientation_; }
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

protected:
  void viewDidLoad() override;

private:
  void runStateDidChange() override;
  void runDidUpdate() override;
  void runDidReceiveSnapshot() override;
  void runSongTitleDidChange(const QString& title) override;
  void runDidComeCloseTo(Milestone milestone) override;
  void runDidFailToStart() override;
  void runRecordCannotBeSaved() override;
  void runCannotBeStored() override;
  void runCannotLocate(platform::PositionFailure failure) override;

  void connectButtons();
  void loadControlsPanel();
  void updateRunPauseButton();
  void updateMusicViews();
  void showIndoorAdviceOnce();
  void stopGpsSearch();
  bool isLandscape() const { return ui::isLandscape(orientation_); }

  void endWorkout();
  void feedback();
  void lock();
  void presentMap();
  void changeMusic();
  void finishMusicPicker();

  const ui::Orientation orientation_;
  RunSession session_;
  /// Gone once the run has ended.
  std::optional<RunInterruptions> interruptions_;
  std::optional<GpsSearch> gpsSearch_;
  OneMoreSongController boostsongPopup_{session_};
  RunOutlets outlets_;
  RunControlsPanel* controlsPanel_ = nullptr;
  std::shared_ptr<LockController> lockController_;
  /// The map that is open, if any.
  QPointer<MapController> mapController_;
  bool hasAppeared_ = false;
  bool hasToldOfLocationProblem_ = false;
  platform::DelayedCalls afterRelease_;
  /// What screen readers were last told: the distance, and whether the run went on.
  double announcedMeters_ = 0;
  std::optional<bool> announcedRunning_;
};

}  // namespace velora::screens
