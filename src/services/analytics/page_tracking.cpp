/*
 * Keeps the shared tracker's standing variables and sends page views by filling in variables and
 * calling `track`. Values stay in the tracker, so whatever is not cleared here goes out with later
 * hits too. `setupUsageTracking` has to run before the first page view, because `track` makes no
 * request while the account is unset.
 */
#include "services/analytics/page_tracking.h"

#include "platform/service_address.h"
#include "services/analytics/usage_tracker.h"

namespace velora::analytics {

void setupUsageTracking(bool loggedIn, const QString& veloraId) {
  UsageTracker& tracker = UsageTracker::getInstance();
  tracker.debugTracking = false;
  tracker.setAccountVar(var::kAccount, u"veloramobileapp,talomobileall"_s);
  tracker.setAccountVar(var::kServer, u"veloramobileapp"_s);
  tracker.setAccountVar(var::kChannel, u"velora"_s);
  tracker.setAccountVar(var::prop(12), u"velora"_s);
  tracker.setAccountVar(var::prop(21), u"brand"_s);
  setTrackedUser(loggedIn, veloraId);
  // Left unset until the first page view; a hit sent before that takes the application ID as its
  // page name.
  tracker.setAccountVar(var::kPageName, {});
  tracker.setAccountVar(var::kPageURL, {});
  tracker.setAccountVar(var::kCurrencyCode, u"USD"_s);
  tracker.setAccountVar(var::kDc, u"112"_s);
  tracker.setAccountVar(var::kVisitorNamespace, u"talo"_s);

  const QString address = platform::serviceAddress(u"analytics"_s);
  // The request adds its own scheme, so only the part after "://" is kept. An address without a
  // scheme stays whole.
  const QString server = address.section(u"://"_s, -1);
  tracker.ssl = address.startsWith(u"https:");
  tracker.setAccountVar(var::kTrackingServer, server);
  tracker.setAccountVar(var::kTrackingServerSecure, server);
}

void setTrackedUser(bool loggedIn, const QString& veloraId) {
  UsageTracker& tracker = UsageTracker::getInstance();
  tracker.setAccountVar(var::cVar(4), loggedIn ? u"logged in"_s : u"not logged in"_s);
  tracker.setAccountVar(var::prop(50), veloraId);
}

void trackPageName(const QString& name, const std::map<int, QString>& props) {
  UsageTracker& tracker = UsageTracker::getInstance();
  const QString pageName = u"Zumtra>"_s + name;
  tracker.setAccountVar(var::cVar(48), pageName);
  tracker.setAccountVar(var::kPageName, pageName);
  for (const auto& [number, value] : props) {
    tracker.setAccountVar(var::prop(number), value);
  }
  tracker.track();
  // Props 12, 21 and 50 hold standing values, so passing one of these numbers replaces that value
  // and leaves it unset afterwards.
  for (const auto& [number, value] : props) {
    tracker.setAccountVar(var::prop(number), {});
  }
}

void trackPageNameWithEvents(const QString& name, const QString& events) {
  UsageTracker::getInstance().setAccountVar(var::kEvents, events);
  trackPageName(name);
}

}  // namespace velora::analytics
