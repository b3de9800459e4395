#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/shared.h"
#include "platform/value.h"

namespace velora::platform {

/// `inline constexpr NotificationName kSyncStarted{"VLNotificationSyncStarted"};`
struct NotificationName {
  std::string_view text;

  bool operator==(const NotificationName&) const = default;
};

struct Notification {
  NotificationName name;
  /// Whatever the name's declaration promises.
  std::any object;
  /// A dictionary, or null.
  Value userInfo;

  /// The object if it is a `T`, otherwise an empty `T`.
  template <typename T>
  T objectAs() const {
    const T* held = std::any_cast<T>(&object);
    return held ? *held : T();
  }
};

/// Broadcasts on the main thread, at once and in the order of observing. To observe, hold an `Observations`.
class NotificationCenter : public Shared<NotificationCenter> {
public:
  static NotificationCenter& defaultCenter() { return shared(); }

  void post(NotificationName name, std::any object = {}, Value userInfo = {});

private:
  friend class Observations;

  struct Observer {
    NotificationName name;
    std::function<void(const Notification&)> callback;
    bool removed = false;
  };

  std::vector<std::weak_ptr<Observer>> observers_;
};

/// What one object observes. It ends with the object, even in the middle of a broadcast.
class Observations {
public:
  Observations() = default;
  ~Observations() { removeAll(); }
  Observations(const Observations&) = delete;
  Observations& operator=(const Observations&) = delete;

  /// Replaces this object's earlier observation of the same name, so that nothing is heard twice.
  void add(NotificationName name, std::function<void(const Notification&)> callback);
  void add(NotificationName name, std::function<void()> callback);

  void remove(NotificationName name);
  void removeAll();

private:
  std::vector<std::shared_ptr<NotificationCenter::Observer>> observers_;
};

}  // namespace velora::platform
