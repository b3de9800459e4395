/*
 * Steps the application between active, inactive and background, telling the delegate and the
 * notification centre at each step. Termination is announced once and bars all later moves.
 */
#include "platform/device/life_cycle.h"

namespace velora::platform {

void LifeCycle::resignActive() {
  if (state_ == ApplicationState::Active && !hasTerminated_) {
    // Announced before the change, so that listeners still read the active state here.
    announce(&LifeCycleDelegate::applicationWillResignActive, kApplicationWillResignActive);
    state_ = ApplicationState::Inactive;
  }
}

void LifeCycle::enterBackground() {
  resignActive();
  if (state_ == ApplicationState::Inactive && !hasTerminated_) {
    state_ = ApplicationState::Background;
    announce(&LifeCycleDelegate::applicationDidEnterBackground, kApplicationDidEnterBackground);
  }
}

void LifeCycle::becomeActive(const std::function<void()>& beforeActive) {
  if (hasTerminated_) {
    return;
  }
  if (state_ == ApplicationState::Background) {
    state_ = ApplicationState::Inactive;
    announce(&LifeCycleDelegate::applicationWillEnterForeground, kApplicationWillEnterForeground);
  }
  if (beforeActive) {
    beforeActive();
  }
  // Checked again, because `beforeActive` or a listener may have moved the state meanwhile; an
  // application that was active all along is not announced again.
  if (state_ == ApplicationState::Inactive) {
    state_ = ApplicationState::Active;
    announce(&LifeCycleDelegate::applicationDidBecomeActive, kApplicationDidBecomeActive);
  }
}

void LifeCycle::terminate() {
  // Set before the announcement, so that a listener which calls back in finds further moves
  // already barred.
  if (!std::exchange(hasTerminated_, true)) {
    announce(&LifeCycleDelegate::applicationWillTerminate, kApplicationWillTerminate);
  }
}

void LifeCycle::announce(void (LifeCycleDelegate::*operation)(), NotificationName name) {
  if (delegate_) {
    std::invoke(operation, delegate_.get());
  }
  NotificationCenter::defaultCenter().post(name);
}

}  // namespace velora::platform
