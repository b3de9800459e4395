#pragma once

#include <functional>
#include <limits>

#include "platform/notification_center.h"
#include "platform/shared.h"
#include "platform/tracked.h"

namespace velora::platform {

// Each is posted right after the delegate has been told.
inline constexpr NotificationName kApplicationWillResignActive{"ApplicationWillResignActive"};
inline constexpr NotificationName kApplicationDidBecomeActive{"ApplicationDidBecomeActive"};
inline constexpr NotificationName kApplicationDidEnterBackground{"ApplicationDidEnterBackground"};
inline constexpr NotificationName kApplicationWillEnterForeground{"ApplicationWillEnterForeground"};
inline constexpr NotificationName kApplicationWillTerminate{"ApplicationWillTerminate"};

enum class ApplicationState { Active = 0, Inactive = 1, Background = 2 };

class LifeCycleDelegate : public virtual Tracked {
public:
  virtual void applicationWillResignActive() {}
  virtual void applicationDidBecomeActive() {}
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
  virtual void applicationWillTerminate() {}
};

/// Whether the application is in front. It begins active. Each move passes through the states between, and a move to
/// the present state, or after termination, does nothing.
class LifeCycle : public Shared<LifeCycle> {
public:
  void setDelegate(LifeCycleDelegate* delegate) { delegate_ = delegate; }

  ApplicationState state() const { return state_; }
  bool hasTerminated() const { return hasTerminated_; }

  /// Unlimited, unless a test says otherwise.
  double backgroundTimeRemainingSec() const { return backgroundTimeRemainingSec_; }
  void setBackgroundTimeRemaining(double sec) { backgroundTimeRemainingSec_ = sec; }

  void resignActive();
  void enterBackground();
  /// `beforeActive` runs once the application is in the foreground but not yet active, which is when it must learn
  /// of the notification or address that opened it.
  void becomeActive(const std::function<void()>& beforeActive = {});
  /// Tells everyone to save. Ending the process is up to the caller.
  void terminate();

private:
  void announce(void (LifeCycleDelegate::*operation)(), NotificationName name);

  WeakRef<LifeCycleDelegate> delegate_;
  ApplicationState state_ = ApplicationState::Active;
  bool hasTerminated_ = false;
  double backgroundTimeRemainingSec_ = std::numeric_limits<double>::infinity();
};

}  // namespace velora::platform
