/*
 * Measures each launch of the application and sends the result as one hit. `start` compares the
 * stored dates, version and counters with the present, gathers events and variables through the
 * measure methods, tracks them, and then stores the new state for the next launch. It also makes
 * this object the tracker's delegate, so that later hits gain or lose the screen-view event.
 * `quit` has to run at a normal exit, or the next launch reports a crash.
 */
#include "services/analytics/life_cycle_tracker.h"

#include "platform/date_format.h"
#include "platform/resources.h"
#include "platform/user_defaults.h"

namespace velora::analytics {
namespace {

using platform::Date;
using platform::DefaultsKey;
using platform::UserDefaults;

// These names are the link to what earlier launches stored. Changing the first, for example, would
// make an existing user count as a new install.
constexpr DefaultsKey kFirstUse{"LCTK1"};
constexpr DefaultsKey kLastVersion{"LCTK2"};
constexpr DefaultsKey kLastUpgrade{"LCTK3"};
constexpr DefaultsKey kLaunchesSinceUpgrade{"LCTK4"};
constexpr DefaultsKey kLastUse{"LCTK5"};
constexpr DefaultsKey kLaunches{"LCTK6"};
constexpr DefaultsKey kQuitCleanly{"LCTK7"};

QString formatted(const QString& pattern, Date date = Date::now()) {
  return platform::DateFormat(pattern).format(date);
}

QStringList eventsOf(const UsageTracker& tracker) {
  // Skipping empty parts makes an empty variable an empty list, and not a list holding one empty
  // name that would add a stray comma when joined.
  return tracker.accountVar(var::kEvents).split(u',', Qt::SkipEmptyParts);
}

}  // namespace

LifeCycleNames LifeCycleNames::defaults() {
  // A name that is cleared switches its measure off, since `setEvent` and `setVariable` ignore
  // empty names.
  return {
      .appInstallEvent = u"event1"_s,
      .appUpgradeEvent = u"event2"_s,
      .dailyEngagedUserEvent = u"event3"_s,
      .monthlyEngagedUserEvent = u"event4"_s,
      .appLaunchEvent = u"event5"_s,
      .appScreenViewEvent = u"event6"_s,
      .appCrashEvent = u"event7"_s,
      .appInstallDateCvar = var::cVar(1),
      .appIdCvar = var::cVar(2),
      .engagedDaysLifetimeCvar = var::cVar(3),
      .daysSinceFirstUseCvar = var::cVar(4),
      .daysSinceLastUseCvar = var::cVar(5),
      .appLaunchNumberCvar = var::cVar(6),
      .hourOfDayCvar = var::cVar(7),
      .dayOfWeekCvar = var::cVar(8),
      .appEnvironmentCvar = var::cVar(9),
      .daysSinceLastUpgradeCvar = var::cVar(10),
      .appLaunchNumberSinceLastUpgradeCvar = var::cVar(11),
      .engagedDaysMonthCvar = var::cVar(12),
      .engagedDaysLastUpgradeCvar = var::cVar(13),
      .appIdProp = var::prop(1),
      .appLaunchNumberProp = var::prop(2),
      .appLaunchNumberSinceLastUpgradeProp = var::prop(3),
  };
}

LifeCycleTracker::LifeCycleTracker(UsageTracker& tracker, bool populateDefaults)
    : names(populateDefaults ? LifeCycleNames::defaults() : LifeCycleNames()), tracker_(tracker) {}

void LifeCycleTracker::start() {
  UserDefaults& defaults = UserDefaults::standard();
  const QString version = platform::bundleVersion();
  const QString applicationId = u"Velora (%1)"_s.arg(version);
  // Decided before anything is stored, because `measureInstall` writes the first-use date that
  // this test looks for.
  const bool isInstall = !defaults.date(kFirstUse);
  // Any difference in version counts, so going from 2.0 back to 1.9 is an upgrade too.
  const bool isUpgrade = !isInstall && defaults.text(kLastVersion) != version;
  const int launches = defaults.integer(kLaunches) + 1;

  setVariable(var::kPageName, applicationId + (isInstall ? u" Install"_s : isUpgrade ? u" Upgrade"_s : u" Launch"_s));
  if (isInstall) {
    measureInstall();
  }
  if (isUpgrade) {
    measureUpgrade();
  }
  // Has to follow `measureUpgrade`, which sets the date and resets the counter that are read here.
  measureSinceUpgrade(isInstall || isUpgrade);
  if (!isInstall) {
    measureReturn();
  }
  measureLaunch(applicationId, launches);
  // Emptying the list with the exchange keeps this launch's events out of a later `start`.
  setVariable(var::kEvents, std::exchange(events_, {}).join(u','));
  tracker_.track(std::exchange(variables_, {}));

  // Stored after measuring, because `measureReturn` needs the previous values. With the last use
  // written earlier, the days since then would come out as 0.
  defaults.set(kLastVersion, version);
  defaults.set(kLastUse, Date::now());
  defaults.set(kLaunches, launches);
  // Stays false until `quit` runs, so a launch that finds it false knows that the last run did not
  // end normally.
  defaults.set(kQuitCleanly, false);
  defaults.synchronize();

  // A delegate already in use is kept and called first. The comparison with `this` matters on a
  // second `start`: without it the object would become its own sub-delegate and call itself
  // without end.
  if (tracker_.usePlugins && tracker_.delegate.get() != this) {
    subDelegate_ = tracker_.delegate;
  }
  tracker_.delegate = this;
  tracker_.usePlugins = true;
}

void LifeCycleTracker::quit() {
  UserDefaults::standard().set(kQuitCleanly, true);
  UserDefaults::standard().synchronize();
}

void LifeCycleTracker::usageTrackerDoPlugins(UsageTracker& tracker) {
  // Runs first so that events set by the earlier delegate are seen and kept below.
  if (subDelegate_) {
    subDelegate_->usageTrackerDoPlugins(tracker);
  }
  if (names.appScreenViewEvent.isEmpty()) {
    return;
  }
  QStringList events = eventsOf(tracker);
  // With the default names, a link hit's "event5,event6" becomes "event5". For other hits,
  // "event5" becomes "event5,event6", and an event already present is not added twice.
  if (!tracker.accountVar(var::kLinkType).isEmpty()) {
    events.removeOne(names.appScreenViewEvent);
  } else if (!hasEvent(tracker, names.appScreenViewEvent)) {
    events << names.appScreenViewEvent;
  }
  tracker.setAccountVar(var::kEvents, events.join(u','));
}

bool LifeCycleTracker::hasEvent(const UsageTracker& tracker, const QString& event) {
  return eventsOf(tracker).contains(event);
}

QString LifeCycleTracker::daysSince(Date from, Date to) {
  // Counts full days of 86400 seconds. A gap of 151200 seconds is 1.75 days and gives "1", where
  // the format alone would round it to "2".
  return platform::stringWithFormat(u"%1.0f"_s, std::floor((to - from) / 86400));
}

QString LifeCycleTracker::getDynamicCVar(const QString& cVarName) {
  // Drops four characters and keeps the rest, so "eVar12" gives "D=v12", a reference to another
  // variable in place of a copy of its value. An empty name gives an empty text, which
  // `setVariable` skips.
  const QString number = cVarName.mid(4);
  return number.isEmpty() ? QString() : u"D=v"_s + number;
}

void LifeCycleTracker::measureInstall() {
  setVariable(names.appInstallDateCvar, formatted(u"M/d/yyyy"_s));
  // Sent as a step and not a total, since no count of engaged days is stored here.
  setVariable(names.engagedDaysLifetimeCvar, u"+1"_s);
  setEvent(names.appInstallEvent);
  setEvent(names.dailyEngagedUserEvent);
  setEvent(names.monthlyEngagedUserEvent);
  UserDefaults::standard().set(kFirstUse, Date::now());
}

void LifeCycleTracker::measureUpgrade() {
  setEvent(names.appUpgradeEvent);
  UserDefaults::standard().set(kLastUpgrade, Date::now());
  // `measureSinceUpgrade` adds one in the same launch, so the upgrade launch itself is number 1.
  UserDefaults::standard().set(kLaunchesSinceUpgrade, 0);
}

void LifeCycleTracker::measureSinceUpgrade(bool isNewVersion) {
  UserDefaults& defaults = UserDefaults::standard();
  const std::optional<Date> lastUpgrade = defaults.date(kLastUpgrade);
  // There is no date until `measureUpgrade` has run, so an application that was never upgraded
  // sends none of these values.
  if (!lastUpgrade) {
    return;
  }
  const int launches = defaults.integer(kLaunchesSinceUpgrade) + 1;
  setVariable(names.appLaunchNumberSinceLastUpgradeCvar, QString::number(launches));
  // On an upgrade launch the date is only moments old, and the number of days would say nothing.
  if (!isNewVersion) {
    setVariable(names.daysSinceLastUpgradeCvar, daysSince(*lastUpgrade, Date::now()));
  }
  defaults.set(kLaunchesSinceUpgrade, launches);
}

void LifeCycleTracker::measureReturn() {
  const UserDefaults& defaults = UserDefaults::standard();
  // Read without a check because `start` calls this method only when a first-use date is stored.
  const Date firstUse = *defaults.date(kFirstUse);
  const Date lastUse = defaults.date(kLastUse).value_or(firstUse);
  // Compares calendar days, not elapsed time: from 23:50 to 00:10 is a new engaged day, although
  // `daysSince` gives "0" for it.
  if (formatted(u"yyyy/M/d"_s) != formatted(u"yyyy/M/d"_s, lastUse)) {
    setVariable(names.engagedDaysLifetimeCvar, u"+1"_s);
    setEvent(names.dailyEngagedUserEvent);
  }
  // The year is part of the pattern, so the same month a year later counts as a new one.
  if (formatted(u"yyyy/M"_s) != formatted(u"yyyy/M"_s, lastUse)) {
    setEvent(names.monthlyEngagedUserEvent);
  }
  setVariable(names.daysSinceFirstUseCvar, daysSince(firstUse, Date::now()));
  setVariable(names.daysSinceLastUseCvar, daysSince(lastUse, Date::now()));
  if (!defaults.boolean(kQuitCleanly)) {
    setEvent(names.appCrashEvent);
  }
}

void LifeCycleTracker::measureLaunch(const QString& applicationId, int launches) {
  setEvent(names.appLaunchEvent);
  setVariable(names.appIdCvar, applicationId);
  setVariable(names.appLaunchNumberCvar, QString::number(launches));
  setVariable(names.hourOfDayCvar, formatted(u"H"_s));
  setVariable(names.dayOfWeekCvar, formatted(u"EEEE"_s));
  setVariable(names.appEnvironmentCvar, tracker_.device().systemVersion);

  // These refer to variables by name, so they depend on which names are set and not on the order
  // in which the values were.
  setVariable(names.engagedDaysMonthCvar, getDynamicCVar(names.engagedDaysLifetimeCvar));
  setVariable(names.engagedDaysLastUpgradeCvar, getDynamicCVar(names.engagedDaysLifetimeCvar));
  setVariable(names.appIdProp, getDynamicCVar(names.appIdCvar));
  setVariable(names.appLaunchNumberProp, getDynamicCVar(names.appLaunchNumberCvar));
  setVariable(names.appLaunchNumberSinceLastUpgradeProp, getDynamicCVar(names.appLaunchNumberSinceLastUpgradeCvar));
}

void LifeCycleTracker::setEvent(const QString& name) {
  if (!name.isEmpty()) {
    events_ << name;
  }
}

void LifeCycleTracker::setVariable(const QString& name, const QString& value) {
  // An empty value is left out of the hit altogether, and a second value for the same name
  // replaces the first.
  if (!name.isEmpty() && !value.isEmpty()) {
    variables_[name] = value;
  }
}

}  // namespace velora::analytics
