#pragma once

#include "app/account_keeper.h"
#include "app/launch_options.h"
#include "app/navigator.h"
#include "model/records/workout.h"
#include "platform/device/life_cycle.h"
#include "platform/sensors/location_service.h"
#include "ui/shell/window.h"

namespace velora::app {

/// The launch, the engine's life, and the answers to what the platform tells the application.
class VeloraAppDelegate : public platform::LifeCycleDelegate {
public:
  explicit VeloraAppDelegate(ui::Window& window);

  void didFinishLaunching(const LaunchOptions& options);
  void dropScreens() { navigator_.dropScreens(); }
  /// The runs that this launch found only as recordings.
  size_t broughtBackRuns() const { return broughtBackRuns_; }
  /// The runs that had ended while they could not be stored, and were stored ended at this launch.
  size_t endedRunsSaved() const { return endedRunsSaved_; }
  /// The starts of the runs that this launch found without their recording, which had not reached the disk.
  const std::vector<platform::Date>& lostRuns() const { return lostRuns_; }
  /// Whether the run taken up at this launch has fewer records than its totals count, which its disk lost.
  bool takenUpWithLostRecords() const { return takenUpWithLostRecords_; }
  /// The finished runs whose totals this launch found stored, but not all of their records.
  const std::vector<model::Workout::RunWithLostRecords>& runsWithLostRecords() const { return runsWithLostRecords_; }

private:
  void applicationWillResignActive() override;
  void applicationDidBecomeActive() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void applicationWillTerminate() override;

  void didReceiveLocalNotification(const platform::Value& userInfo);
  void didReceiveRemoteNotification(const platform::Value& payload);
  bool handleOpenURL(const QUrl& url, const QString& sourceApplication);

  void listenToPlatform();
  void resumeInterruptedRun(const LaunchOptions& options);
  void checkForReminders();
  void prepareVoice();
  void probeLocation();
  bool isRunning() const;

  ui::Window& window_;
  AccountKeeper account_;
  Navigator navigator_{account_};
  platform::LocationManager locationProbe_;
  platform::Timer musicRegistration_;
  size_t broughtBackRuns_ = 0;
  size_t endedRunsSaved_ = 0;
  std::vector<platform::Date> lostRuns_;
  bool takenUpWithLostRecords_ = false;
  std::vector<model::Workout::RunWithLostRecords> runsWithLostRecords_;
};

}  // namespace velora::app
