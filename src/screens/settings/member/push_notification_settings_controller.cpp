/*
 * Edits two stored push choices and passes them on in one go when the screen disappears. Each
 * switch only raises a flag, and leaving the screen clears it and triggers the sending.
 * Separately, a footnote tells the member when the device itself blocks alerts; it is brought up
 * to date on each appearance and whenever the app becomes active.
 */
#include "screens/settings/member/push_notification_settings_controller.h"

#include "model/settings/settings.h"
#include "platform/device/life_cycle.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/routes.h"
#include "services/remote/device_abilities.h"

namespace velora::screens {
namespace {

using platform::Array;
using platform::Dictionary;
using platform::localized;

constexpr double kHintHeight = 100;

// The status is a number, not a boolean: 1 for a choice that is on, 0 for one that is off.
Dictionary groupStatus(const char* group, const QString& key) {
  return {{u"group"_s, group}, {u"status"_s, platform::UserDefaults::standard().boolean(key) ? 1 : 0}};
}

}  // namespace

PushNotificationSettingsController::PushNotificationSettingsController()
    : SettingsTableController(localized(u"Push Notifications"_s)) {}

Dictionary PushNotificationSettingsController::pushPreferenceDictionary() {
  const Array events{groupStatus("TAG.INVITE", model::kUDTagInvitesPush),
                     groupStatus("TAG.TRASH_TALK", model::kUDTagCommentsPush)};
  const Dictionary channel{{u"channeltype"_s, "PUSH"}, {u"appevent"_s, events}};
  return {
      {u"appname"_s, "Velora"}, {u"appversion"_s, model::currentBundleVersion()}, {u"preferences"_s, Array{channel}}};
}

void PushNotificationSettingsController::viewDidLoad() {
  SettingsTableController::viewDidLoad();
  // The member may leave for the device's Settings and come back without this screen disappearing,
  // so `viewWillAppear` alone would leave an outdated hint.
  observations_.add(platform::kApplicationDidBecomeActive, [this] { handleInfoDisplay(); });
  setSections({{localized(u"Velora Tag Notifications"_s),
                {DDRow::withBool(localized(u"Invites/Results"_s), model::kUDTagInvitesPush),
                 DDRow::withBool(localized(u"Comments"_s), model::kUDTagCommentsPush)}}});
}

void PushNotificationSettingsController::viewDidDisappear(bool /*animated*/) {
  // Reads and clears the flag in one step, so a later visit without a change sends nothing.
  if (std::exchange(hasChanges_, false)) {
    Routes::shared().sendPushSettings();
  }
}

void PushNotificationSettingsController::handleInfoDisplay() {
  if (remote::acceptsAlertNotifications()) {
    tableView().setFooterView(nullptr);
  } else if (!tableView().footerView()) {
    // Reached only while no footer is set, so repeated calls do not build the same footnote again.
    const QString hint = localized(
        u"Push Notifications are currently turned OFF on your iPhone. Go to Notifications in your Settings to turn them on."_s);
    tableView().setFooterView(makeFootnote(hint, kHintHeight));
  }
}

}  // namespace velora::screens
