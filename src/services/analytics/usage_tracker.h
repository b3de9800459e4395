#pragma once

#include "platform/device/device.h"
#include "platform/value.h"
#include "services/analytics/hit_queue.h"
#include "services/analytics/query_string.h"

namespace velora::analytics {

class UsageTracker;
class UsageTrackerMedia;

class UsageTrackerDelegate : public virtual platform::Tracked {
public:
  /// Called before each hit while `usePlugins` is on.
  virtual void usageTrackerDoPlugins(UsageTracker& /*tracker*/) {}
};

/// Holds the variables of the next hit, and turns them into one request for each call of `track`. Screens use
/// page_tracking.h instead.
class UsageTracker : public HitQueue, public platform::Shared<UsageTracker> {
public:
  /// Texts by variable name, for one hit. An empty one counts only beside a set entry "!name", and then clears the
  /// variable. Context and light data may be given as dictionaries.
  using Overrides = platform::Dictionary;

  static constexpr QStringView kVersion = u"VUT-1.0.0";

  explicit UsageTracker(platform::DeviceFacts device);
  ~UsageTracker();

  static UsageTracker& getInstance() { return shared(); }

  bool ssl = false;
  bool linkLeaveQueryString = false;
  bool usePlugins = false;
  platform::WeakRef<UsageTrackerDelegate> delegate;
  /// A fixed hit time in seconds since 1970; 0 means now.
  qint64 timestamp = 0;
  /// No hit clears these two.
  ContextData contextData;
  ContextData retrieveLightData;

  QString accountVar(const QString& name) const { return accountVars_.value(name); }
  /// An empty value unsets the variable.
  void setAccountVar(const QString& name, const QString& value);
  /// Unsets the numbered variables and those of commerce and campaigns.
  void clearVars();

  /// Does nothing but clear the per-hit variables while there is no account.
  void track(const Overrides& overrides = {});
  void trackLink(const QString& url, const QString& linkType, const QString& linkName, const Overrides& overrides = {});
  void trackLight(const QString& profileID, int storeForSeconds = 0, int incrementBy = 0,
                  const Overrides& overrides = {});

  UsageTrackerMedia& media() { return *media_; }
  const platform::DeviceFacts& device() const { return device_; }

  static QString getApplicationID();
  QString getDefaultVisitorID() const;
  QString getDefaultUserAgent() const;

private:
  QString getFormattedTimestamp();
  Overrides variableOverridesBuild() const;
  void variableOverridesApply(const Overrides& overrides);
  void validateRequiredRequestVariables();
  void handleLinkTracking();
  void handleTechnology();
  QString getQueryString();
  void mergeVariableInto(ContextData& data, const QString& name) const;
  QString server() const;
  void makeRequest(const QString& cacheBuster, const QString& query);

  platform::DeviceFacts device_;
  Variables accountVars_;
  std::unique_ptr<UsageTrackerMedia> media_;
};

}  // namespace velora::analytics
