/*
 * Builds the account screen as a two-section table under a member card. The switch row works on
 * the stored auto-sync setting, the next row leads to the push notification screen, and the last
 * one hands over to the sign-out flow, which reports back through the callback given in the
 * constructor.
 */
#include "screens/settings/member/profile_controller.h"

#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/settings/member/member_card.h"
#include "screens/settings/member/push_notification_settings_controller.h"
#include "services/analytics/page_tracking.h"
#include "services/sync/session.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

ui::View* makeHeaderView() {
  auto* header = new ui::View;
  header->setSize({theme::kScreenWidth, theme::kMargin + kMemberCardHeight});
  ui::View* card =
      header->add({ui::TableCell::kGroupMargin, theme::kMargin, kVLTableStyleSmall.cellWidth, kMemberCardHeight});
  card->setBackgroundColor(theme::kSurface);
  card->setCornerRadius(theme::kCornerRadius);
  fillMemberCard(*card, {}, {sync::VLSession::session().email()});
  return header;
}

}  // namespace

// The callback runs at the end of a completed sign-out. Without a navigation stack there is
// nothing to pop, so it then does nothing.
ProfileController::ProfileController()
    : SettingsTableController(localized(u"Your Profile"_s)), signOut_(*this, [this] {
        if (ui::NavigationStack* stack = navigationStack()) {
          stack->popToRoot();
        }
      }) {}

// The order of the sections matters: `heightForHeader` gives the 25-point gap to section 1, which
// is the one with "Sign Out".
void ProfileController::viewDidLoad() {
  SettingsTableController::viewDidLoad();
  setSections({
      {.rows = {DDRow::withBool(localized(u"Auto-Sync"_s), model::kUDShouldAutoSync),
                DDRow::withValue(localized(u"Push Notifications"_s),
                                 ScreenClass::of<PushNotificationSettingsController>())}},
      {.rows = {DDRow::withSelector(localized(u"Sign Out"_s), [this] { signOut_.showConfirmLogoutActionSheet(); })}},
  });
  tableView().setHeaderView(makeHeaderView());
}

// The row can be ignored because the table has a single switch. The page name comes from the
// stored setting, not from the row, so the new value must be stored before this runs.
void ProfileController::boolSwitchedForRow(const DDRow& /*row*/) {
  analytics::trackPageName(model::shouldAutoSync() ? u"settings>profile>autoshare>on"_s
                                                   : u"settings>profile>autoshare>off"_s);
}

}  // namespace velora::screens
