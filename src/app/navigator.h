#pragma once

#include "app/unsaved_run.h"
#include "platform/notification_center.h"
#include "platform/timer.h"
#include "screens/routes.h"
#include "ui/shell/navigation_stack.h"
#include "ui/shell/tab_screen.h"

namespace velora::screens {
class HomeController;
class RunController;
}  // namespace velora::screens

namespace velora::app {

class AccountKeeper;

/// Builds the three tabs, and leads from one area of screens to another.
class Navigator : public screens::Routes {
public:
  explicit Navigator(AccountKeeper& account);

  /// Lets go of every screen, for shutting down.
  void dropScreens();

  /// Keeps trying to store a run that ended while nothing could be stored, and tells the runner meanwhile.
  void keepUnsavedRun(const std::shared_ptr<model::Workout>& run);

  /// Opens Challenge Me with the settings that the reminder has put back.
  void challengeMeFromReminder();

  /// Null unless `inRun`.
  screens::RunController* runController() const { return runController_.get(); }

  bool inRun() const override;
  void presentRunController(bool animated, bool autoResume, double delaySec,
                            std::shared_ptr<model::Challenge> challenge = nullptr) override;
  void dismissRunController() override;
  void homeControllerDidAppearPostRun() override;

  ui::TabScreen& tabBarController() override { return *tabs_; }
  screens::CCLoginNavigationControllerDelegate& settingsController() override;
  void clearHomeStack() override;
  void popHome() override;
  void clearHistoryStack() override;
  void popChallengeMe() override;
  void goToNewRun() override;
  bool openChallengeWithID(qint64 challengeID) override;
  void presentVeloraWeb() override;

  void updateBadges() override;
  void syncRunsFromServer() override;
  void sendPushSettings() override;
  void deleteAllTagData() override;

  ui::ScreenPtr makeWorkoutsController(std::shared_ptr<model::Challenge> challenge) override;
  bool isWorkoutsController(const ui::Screen& screen) const override;
  ui::ScreenPtr makeWorkoutTypeController() override;
  ui::ScreenPtr makeTourController() override;
  ui::ScreenPtr makeTagHowToController() override;

private:
  enum TabIndex { Home, History, Settings };

  ui::NavigationStack& stackOf(TabIndex tab) const;
  screens::HomeController& homeController() const;

  AccountKeeper& account_;
  std::shared_ptr<ui::TabScreen> tabs_;
  platform::Observations syncObservations_;
  std::shared_ptr<screens::RunController> runController_;
  platform::Timer runPresentation_;
  /// The summary of the run just ended, until Home has appeared.
  ui::ScreenPtr runSummaryNavController_;
  platform::Timer summaryPresentation_;
  /// The last run that ended on a full disk. An earlier one is stored with it, since a save writes every change.
  std::unique_ptr<UnsavedRun> unsavedRun_;
};

}  // namespace velora::app
