#pragma once

#include "services/analytics/usage_tracker.h"

namespace velora::analytics {

/// Under which event or variable each measurement is sent. An empty name switches it off.
struct LifeCycleNames {
  static LifeCycleNames defaults();

  QString appInstallEvent;
  QString appUpgradeEvent;
  QString dailyEngagedUserEvent;
  QString monthlyEngagedUserEvent;
  QString appLaunchEvent;
  QString appScreenViewEvent;
  QString appCrashEvent;
  QString appInstallDateCvar;
  QString appIdCvar;
  QString engagedDaysLifetimeCvar;
  QString daysSinceFirstUseCvar;
  QString daysSinceLastUseCvar;
  QString appLaunchNumberCvar;
  QString hourOfDayCvar;
  QString dayOfWeekCvar;
  QString appEnvironmentCvar;
  QString daysSinceLastUpgradeCvar;
  QString appLaunchNumberSinceLastUpgradeCvar;
  QString engagedDaysMonthCvar;
  QString engagedDaysLastUpgradeCvar;
  QString appIdProp;
  QString appLaunchNumberProp;
  QString appLaunchNumberSinceLastUpgradeProp;
};

/// Measures installs, upgrades, launches, engaged days and crashes, and afterwards marks page views as screen views.
/// The application does not start it.
class LifeCycleTracker : public UsageTrackerDelegate, public platform::Shared<LifeCycleTracker> {
public:
  explicit LifeCycleTracker(UsageTracker& tracker, bool populateDefaults = true);

  static LifeCycleTracker& getInstance() { return shared(); }

  LifeCycleNames names;

  /// Counts one launch and sends its hit.
  void start();
  /// Without this, the next launch reports a crash.
  static void quit();

  void usageTrackerDoPlugins(UsageTracker& tracker) override;

  static bool hasEvent(const UsageTracker& tracker, const QString& event);
  static QString daysSince(platform::Date from, platform::Date to);
  /// The value that makes the server copy a cVar: "D=v3" for "cVar3".
  static QString getDynamicCVar(const QString& cVarName);

private:
  void measureInstall();
  void measureUpgrade();
  void measureSinceUpgrade(bool isNewVersion);
  void measureReturn();
  void measureLaunch(const QString& applicationId, int launches);
  void setEvent(const QString& name);
  void setVariable(const QString& name, const QString& value);

  UsageTracker& tracker_;
  platform::WeakRef<UsageTrackerDelegate> subDelegate_;
  UsageTracker::Overrides variables_;
  QStringList events_;
};

}  // namespace velora::analytics
