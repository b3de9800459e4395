#pragma once

#include "platform/notification_center.h"
#include "services/account/service_error.h"

namespace velora::sync {

/// The object of the notifications of failure.
struct SyncError {
  static constexpr const char* kDomain = "VLSyncError";
  static constexpr int kCode = 10001;

  account::ServiceError cause;
};

/// An upload of runs or tags has begun.
inline constexpr platform::NotificationName kVLNotificationSyncStarted{"VLNotificationSyncStarted"};
/// Everything has been uploaded. No object.
inline constexpr platform::NotificationName kVLNotificationSyncDidComplete{"VLNotificationSyncDidComplete"};
/// The object is a `SyncError`.
inline constexpr platform::NotificationName kVLNotificationSyncDidFail{"VLNotificationSyncDidFail"};
/// The object is the `model::Ref<model::Workout>` that has just been uploaded.
inline constexpr platform::NotificationName kVLNotificationSyncUpdatedWorkout{"VLNotificationSyncUpdatedWorkout"};

/// The pull of runs and totals has ended; the object of a failure is a `SyncError`.
inline constexpr platform::NotificationName kVLNotificationServerSyncDidComplete{"VLNotificationServerSyncDidComplete"};
inline constexpr platform::NotificationName kVLNotificationServerSyncDidFail{"VLNotificationServerSyncDidFail"};

/// Runs wait for an upload that does not start by itself.
inline constexpr platform::NotificationName kVLNotificationRunsUnsynced{"VLNotificationRunsUnsynced"};
/// A run was attached to a Tag game.
inline constexpr platform::NotificationName kVLNotificationRunNeedsSync{"VLNotificationRunNeedsSync"};

/// The outcome of the pin check with which an upload begins. `kVLNotificationSyncDidFail` follows the second.
inline constexpr platform::NotificationName kVLNotificationDidConnect{"VLNotificationDidConnect"};
inline constexpr platform::NotificationName kVLNotificationDidNotConnect{"VLNotificationDidNotConnect"};

}  // namespace velora::sync
