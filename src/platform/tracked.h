#pragma once

#include <memory>
#include <utility>

namespace velora::platform {

/// Keeps callbacks from reaching an owner that is gone. Hold one as a member, and hand out `guard(callback)`.
class Lifetime {
public:
  Lifetime() = default;
  // A copy is another object, with a life of its own.
  Lifetime(const Lifetime&) {}
  Lifetime& operator=(const Lifetime&) { return *this; }

  /// `callback`, made to do nothing once this lifetime has ended.
  template <typename Callback>
  auto guard(Callback callback) const {
    return [life = watch(), callback = std::move(callback)](auto&&... arguments) mutable {
      if (!life.expired()) {
        callback(std::forward<decltype(arguments)>(arguments)...);
      }
    };
  }

  /// Disarms every callback guarded so far.
  void renew() { token_ = std::make_shared<char>(); }

  /// Expires when this lifetime ends.
  std::weak_ptr<void> watch() const { return token_; }

private:
  std::shared_ptr<void> token_ = std::make_shared<char>();
};

/// Base of delegates and observers. Derive virtually, so that one class can be several kinds of delegate.
class Tracked {
public:
  virtual ~Tracked() = default;

  const Lifetime& lifetime() const { return lifetime_; }

private:
  Lifetime lifetime_;
};

/// A pointer to a `Tracked` object that turns null when the object is destroyed.
template <typename T>
class WeakRef {
public:
  WeakRef() = default;
  WeakRef(T* target) : target_(target), life_(target ? target->lifetime().watch() : std::weak_ptr<void>()) {}

  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

private:
  T* target_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace velora::platform
