/*
 * Moves a call through its states, posting each real change, and sends the application to the
 * background while a call screen is up. Starting a call covers the application before the new
 * state is posted; hanging up posts first and then uncovers it.
 */
#include "platform/device/call_center.h"

#include "platform/device/life_cycle.h"

namespace velora::platform {

void CallCenter::setState(CallState state) {
  if (std::exchange(state_, state) != state) {
    NotificationCenter::defaultCenter().post(kCallStateDidChange, state);
  }
}

void CallCenter::ring() {
  if (state_ != CallState::Disconnected) {
    return;
  }
  coverApplication();
  setState(CallState::Incoming);
}

void CallCenter::dial() {
  if (state_ != CallState::Disconnected) {
    return;
  }
  coverApplication();
  setState(CallState::Dialing);
}

void CallCenter::coverApplication() {
  // Must be read before entering the background: an application that was there already is not
  // brought forward when the call ends.
  coversApplication_ = LifeCycle::shared().state() != ApplicationState::Background;
  LifeCycle::shared().enterBackground();
}

void CallCenter::takeCall() {
  if (state_ == CallState::Disconnected) {
    ring();
    setState(CallState::Connected);
  }
}

void CallCenter::endCall() {
  setState(CallState::Disconnected);
  if (std::exchange(coversApplication_, false)) {
    LifeCycle::shared().becomeActive();
  }
}

}  // namespace velora::platform
