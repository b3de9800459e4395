#pragma once

#include <map>

#include <QString>

namespace velora::analytics {

/// Gives the shared tracker the application's constants, and its address: that of the "analytics" service.
void setupUsageTracking(bool loggedIn, const QString& veloraId);

/// Tells later hits who is signed in; the id is empty when nobody is.
void setTrackedUser(bool loggedIn, const QString& veloraId);

/// Sends one page view. The name is a path such as "settings>about", without the prefix "Zumtra>" that all pages have.
/// `props`, by their numbers, go out with this hit and are cleared after it.
void trackPageName(const QString& name, const std::map<int, QString>& props = {});

/// The same with `events`, which later hits keep carrying.
void trackPageNameWithEvents(const QString& name, const QString& events);

}  // namespace velora::analytics
