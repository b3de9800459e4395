#pragma once

#include <QString>

#include "platform/shared.h"

namespace velora::platform {

class Desktop;

/// The phone that this machine stands for, in the terms that the application and its services know.
struct DeviceFacts {
  /// The hardware identifier, which also tells whether there is GPS.
  QString machine;
  /// The model's family.
  QString model;
  QString systemName;
  QString systemVersion;
  /// A random UUID that lasts as long as the data folder.
  QString uniqueIdentifier;
  bool isMultitaskingSupported = true;

  /// The first two parts of the version as a number, such as 5.1.
  float systemVersionNumber() const;
};

class Device : public Shared<Device> {
public:
  Device(Desktop& desktop, bool hasGps);

  static Device& current() { return shared(); }

  /// Tests may change them.
  DeviceFacts& facts() { return facts_; }

  /// While the idle timer is disabled, the screen stays lit.
  void setIdleTimerDisabled(bool disabled);
  bool isIdleTimerDisabled() const { return isIdleTimerDisabled_; }

  /// Beeps, for want of a motor.
  void vibrate();
  int vibrationCount() const { return vibrationCount_; }

  /// The number on the application's icon; 0 shows none.
  void setIconBadge(int count);
  int iconBadge() const { return iconBadge_; }

private:
  Desktop& desktop_;
  DeviceFacts facts_;
  bool isIdleTimerDisabled_ = false;
  int vibrationCount_ = 0;
  int iconBadge_ = 0;
};

}  // namespace velora::platform
