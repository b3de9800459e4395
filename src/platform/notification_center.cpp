/*
 * Hands a posted notification to the callbacks registered under its name. An `Observations` owns
 * its observers and the center keeps weak pointers, so an entry expires once its owner lets go. A
 * running broadcast holds strong pointers, which is why removal also sets the `removed` flag.
 */
#include "platform/notification_center.h"

namespace velora::platform {

void NotificationCenter::post(NotificationName name, std::any object, Value userInfo) {
  const Notification notification{name, std::move(object), std::move(userInfo)};
  // Collected first, because callbacks add and remove observers.
  std::vector<std::shared_ptr<Observer>> listeners;
  for (const auto& entry : observers_) {
    if (auto observer = entry.lock(); observer && observer->name == name) {
      listeners.push_back(std::move(observer));
    }
  }
  for (const auto& observer : listeners) {
    // Read just before the call, as an earlier callback may have removed this observer.
    if (!observer->removed) {
      observer->callback(notification);
    }
  }
}

void Observations::add(NotificationName name, std::function<void(const Notification&)> callback) {
  using Observer = NotificationCenter::Observer;
  // A name observed anew moves to the end of the broadcast order.
  remove(name);
  observers_.push_back(std::make_shared<Observer>(Observer{name, std::move(callback)}));
  auto& everyone = NotificationCenter::defaultCenter().observers_;
  // Expired entries are dropped only here; `post` merely skips them.
  std::erase_if(everyone, [](const auto& entry) { return entry.expired(); });
  everyone.push_back(observers_.back());
}

void Observations::add(NotificationName name, std::function<void()> callback) {
  add(name, [callback = std::move(callback)](const Notification&) { callback(); });
}

void Observations::remove(NotificationName name) {
  for (const auto& observer : observers_) {
    observer->removed = observer->name == name;
  }
  std::erase_if(observers_, [](const auto& observer) { return observer->removed; });
}

void Observations::removeAll() {
  for (const auto& observer : std::exchange(observers_, {})) {
    observer->removed = true;
  }
}

}  // namespace velora::platform
