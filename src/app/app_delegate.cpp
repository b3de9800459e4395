/*
 * Brings the application up and then answers the platform's events. The launch creates the engine,
 * puts the stored runs in order, and either takes up an interrupted run or does the chores of an
 * idle start; only then does it show the first screen and subscribe to events. Later events go
 * mostly to the navigator, and to the run's controller if there is one. What the launch found out
 * about damaged or recovered runs stays in members, to be read once didFinishLaunching has
 * returned.
 */
#include "app/app_delegate.h"

#include <algorithm>
#include <iterator>

#include "app/first_run_updates.h"
#include "model/activity/engine_adapters.h"
#include "model/format/goal_text.h"
#include "model/format/time_in_words.h"
#include "model/format/url_encoding.h"
#include "model/records/workout.h"
#include "model/settings/feature_supression_filter.h"
#include "model/settings/settings_keys.h"
#include "platform/device/local_notifications.h"
#include "platform/device/push_notifications.h"
#include "platform/device/url_gateway.h"
#include "platform/hardware/engine_host.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "platform/work_queue.h"
#include "screens/run/run_controller.h"
#include "services/account/config.h"
#include "services/facebook/facebook_connector.h"
#include "services/social_login/social_login_wrapper.h"
#include "services/tag/tag_trash_cache.h"
#include "ui/dialogs/alert.h"
#include "voice/localized_asset_manager.h"

namespace velora::app {
namespace {

using engine::ActivityEngine;
using platform::localized;
using platform::logInfo;
using platform::UserDefaults;
using platform::Value;

// What the music player reports on the way back to the front is old news.
constexpr double kMusicSettleSec = 0.5;

// The engine is one for the whole process, reached through static calls, and lives until
// applicationWillTerminate destroys it.
void createEngine() {
  const engine::EngineResult result = ActivityEngine::create(platform::EngineHost::shared());
  VELORA_ASSERT(result == engine::EngineResult::Ok,
                platform::stringWithFormat(u"ActivityEngine create failed: %d"_s, static_cast<int>(result)));
}

}  // namespace

VeloraAppDelegate::VeloraAppDelegate(ui::Window& window) : window_(window) {}

void VeloraAppDelegate::didFinishLaunching(const LaunchOptions& options) {
  logInfo(u"application:didFinishLaunchingWithOptions:"_s);
  // Before the updates, since a run that they delete must take its recording with it.
  createEngine();
  runFirstRunUpdates(account_);
  model::ensureMonitoring();
  // Before the invalid runs are cleared and the run in progress is taken up, which both judge by the runs.
  broughtBackRuns_ = model::Workout::bringBackRunsFromRecordings();
  const std::vector<model::Ref<model::Workout>> endedRuns = model::Workout::completeRunsEndedUnsaved();
  // One save writes every change, so the last of them stands for all.
  const bool endedRunsAreSaved = endedRuns.empty() || !model::managedObjectContext().hasChanges();
  // All or nothing: three ended runs count as 3 if the save left no changes pending, and as 0 if
  // it did.
  endedRunsSaved_ = endedRunsAreSaved ? endedRuns.size() : 0;

  lostRuns_ = model::Workout::startsOfRunsLostWithTheirRecordings();

  model::Workout::finishRecordingOfEndedRun();
  runsWithLostRecords_ = model::Workout::runsWithLostRecords();
  if (const auto recording = model::currentRecording()) {
    takenUpWithLostRecords_ = recording->hasLostRecords();
    resumeInterruptedRun(options);
  } else {
    // Added to the starts found above, so that lostRuns() gives both together.
    std::ranges::copy(model::Workout::removeInvalidWorkouts(), std::back_inserter(lostRuns_));
    checkForReminders();
    prepareVoice();
  }
  // Only now, so that the first screen finds the engine running and the runs in order.
  window_.setRootScreen(navigator_.tabBarController().shared_from_this());
  if (!endedRunsAreSaved) {
    // The list has a last element here, since an empty one counts as saved.
    navigator_.keepUnsavedRun(endedRuns.back());
  }

  probeLocation();
  navigator_.updateBadges();
  // Has to be done before this method returns, as links given at the start are handed to the
  // UrlGateway right after it.
  listenToPlatform();
  if (sync::VLSession::session().loggedIn()) {
    AccountKeeper::registerForPush();
    account_.pullForRunsBroughtBack();
  }
  if (const Value& id = options.remoteNotification[u"custom"_s][u"challenge_id"_s]; !id.isNull()) {
    navigator_.openChallengeWithID(id.toInt64());
  }
}

void VeloraAppDelegate::applicationWillResignActive() {
  logInfo(u"applicationWillResignActive:"_s);
}

void VeloraAppDelegate::applicationDidBecomeActive() {
  logInfo(u"applicationDidBecomeActive:"_s);
}

void VeloraAppDelegate::applicationDidEnterBackground() {
  // A run that is open but not running counts as idle here, so monitoring ends for it too.
  if (!isRunning()) {
    ActivityEngine::getActivityMonitor()->endMonitoring();
  }
  // Cancels a registration still waiting. If the application came to the front at 0 s and left at
  // 0.3 s, the timer would otherwise register at 0.5 s, after the unregistering below.
  musicRegistration_.stop();
  if (screens::RunController* run = navigator_.runController()) {
    run->session().musicManager().unregisterForNotifications();
  }
  logInfo(u"applicationDidEnterBackground:"_s);
}

void VeloraAppDelegate::applicationWillEnterForeground() {
  if (!isRunning()) {
    model::ensureMonitoring();
    if (sync::VLSession::session().loggedIn()) {
      tag::TagTrashCache::sharedInstance().update();
    }
  }
  musicRegistration_.startOnce(kMusicSettleSec, [this] {
    // Looked up as the timer fires and not before, since a run may have opened or closed during
    // the wait.
    if (screens::RunController* run = navigator_.runController()) {
      run->session().musicManager().registerForNotifications();
    }
  });
  logInfo(u"applicationWillEnterForeground:"_s);
}

void VeloraAppDelegate::applicationWillTerminate() {
  ActivityEngine::getActivityMonitor()->endMonitoring();
  // The pause comes while the engine still exists and ahead of the save, so that whatever it
  // changes in the run is stored.
  if (const auto recording = model::currentRecording()) {
    recording->pause();
  }
  ActivityEngine::destroy();
  model::managedObjectContext().save();
  UserDefaults::standard().synchronize();
  logInfo(u"applicationWillTerminate:"_s);
}

void VeloraAppDelegate::didReceiveLocalNotification(const Value& userInfo) {
  logInfo(u"application:didReceiveLocalNotification:"_s);
  if (screens::RunController* run = navigator_.runController()) {
    run->didReceiveLocalNotification(userInfo);
  }
}

void VeloraAppDelegate::didReceiveRemoteNotification(const Value& payload) {
  if (const Value& id = payload[u"custom"_s][u"challenge_id"_s]; !id.isNull() && !navigator_.inRun()) {
    navigator_.openChallengeWithID(id.toInt64());
  }
}

// Tries three takers in turn, and the first that matches decides the result. A link that names its
// source application goes to the social login whatever its scheme, so a challenge link is looked
// at only if it comes without one. With an fbAppId of 123, the scheme fb123 goes there as well.
bool VeloraAppDelegate::handleOpenURL(const QUrl& url, const QString& sourceApplication) {
  if (auto& connector = facebook::FacebookConnector::sharedInstance(); url.scheme() == connector.URLScheme()) {
    return connector.facebook().handleOpenURL(url);
  }
  const QString& fbAppId = account::CCConfig::sharedConfig().currentEnvironment().fbAppId;
  if (!sourceApplication.isEmpty() || url.scheme() == u"fb"_s + fbAppId) {
    return social_login::CCSharedSocialLoginWrapper().socialLogin().handleOpenURL(url);
  }
  if (!model::FeatureSupressionFilter::sharedInstance().isAvailable()) {
    return false;
  }
  // With the percent escapes kept, a %26 inside a value cannot be taken for the & between two
  // pairs.
  const model::QueryDictionary query = model::queryDictionaryUsingEncoding(url.query(QUrl::FullyEncoded));
  const auto id = query.find(u"challengeId"_s);
  return id != query.end() && navigator_.openChallengeWithID(id->second.toLongLong());
}

void VeloraAppDelegate::listenToPlatform() {
  platform::LifeCycle::shared().setDelegate(this);
  platform::LocalNotifications::shared().onReceived = lifetime().guard(
      [this](const platform::LocalNotification& notification) { didReceiveLocalNotification(notification.userInfo); });
  platform::PushNotifications::shared().onReceived =
      lifetime().guard([this](const Value& payload) { didReceiveRemoteNotification(payload); });
  // This handler must return whether the link was taken, so it checks the weak reference itself
  // and answers false once the delegate is gone.
  platform::UrlGateway::shared().onOpened = [self = platform::WeakRef(this)](const QUrl& url, const QString& source) {
    return self && self->handleOpenURL(url, source);
  };
}

void VeloraAppDelegate::resumeInterruptedRun(const LaunchOptions& options) {
  bool autoResume = false;
  // A launch from a local notification settles the matter alone: kPhoneCall is then neither read
  // nor cleared. Otherwise the flag is used up here, so that it resumes one run and not the next
  // as well.
  if (options.localNotification) {
    autoResume = (*options.localNotification)[u"kShouldAutoResume"_s].toBool();
  } else if (UserDefaults::standard().boolean(model::kPhoneCall)) {
    autoResume = true;
    UserDefaults::standard().set(model::kPhoneCall, false);
  }
  navigator_.presentRunController(false, autoResume, 0);
}

void VeloraAppDelegate::checkForReminders() {
  UserDefaults& defaults = UserDefaults::standard();
  const std::optional<platform::Date> due = defaults.date(model::kUDReminderTriggerDate);
  if (!due || platform::Date::now() < *due) {
    return;
  }
  // Removed before the alert opens, so the reminder shows once, whichever button is pressed.
  defaults.remove(model::kUDReminderTriggerDate);
  const QString message = platform::stringWithFormat(
      localized(u"It has been %@ since your Challenge Me run of %@"_s),
      model::daysOrWeeksElapsedString(defaults.date(model::kUDReminderOriginalDate).value_or(*due)),
      model::reminderAlertMessage());
  const ui::Alert alert{localized(u"Reminder"_s), message, localized(u"Dismiss"_s), {localized(u"Run it"_s)}};
  ui::showAlert(alert, lifetime(), [this, &defaults](int buttonIndex) {
    if (buttonIndex != 1) {
      return;
    }
    // The stored settings go back into the defaults before the navigator is called, so that they
    // are in force when the challenge is set up.
    const Value settings = defaults.value(model::kUDReminderSettings);
    for (const auto& [key, value] : settings.toDictionary()) {
      defaults.set(key, value);
    }
    navigator_.challengeMeFromReminder();
  });
}

void VeloraAppDelegate::prepareVoice() {
  using voice::LocalizedAssetManager;
  platform::GlobalQueue::shared().run(LocalizedAssetManager::archiveDefaultLanguageAssets, lifetime().guard([] {
    LocalizedAssetManager::sharedLocalizedAssetManager().requiresLanguageForCode(
        platform::Localization::shared().preferredLanguage());
  }));
}

void VeloraAppDelegate::probeLocation() {
  // The first answer ends the probe: a fix stores true, and any error stores false. Both handlers
  // are set before the updates start, so that an early answer is not missed.
  const auto conclude = [this](bool isEnabled) {
    UserDefaults::standard().set(model::kUDLocationEnabled, isEnabled);
    locationProbe_.stopUpdatingLocation();
  };
  locationProbe_.onFix = [conclude](const platform::PositionFix&) { conclude(true); };
  locationProbe_.onError = [conclude](platform::LocationError) { conclude(false); };
  locationProbe_.startUpdatingLocation();
}

bool VeloraAppDelegate::isRunning() const {
  // The order matters: the controller is used without a null check, which relies on inRun() having
  // been true.
  return navigator_.inRun() && navigator_.runController()->session().running();
}

}  // namespace velora::app
