#pragma once

#include <memory>
#include <vector>

namespace velora::engine {

/// The base of delegates and subscribers, which lets a `WeakRef` notice their end however they are owned.
/// Inherit it virtually, so that one object can take several such roles.
class WeakTarget {
public:
  WeakTarget() = default;
  WeakTarget(const WeakTarget&) = delete;
  WeakTarget& operator=(const WeakTarget&) = delete;
  virtual ~WeakTarget() = default;

  std::weak_ptr<const void> lifetime() const { return lifetime_; }

private:
  std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

/// A pointer to a `WeakTarget` that turns null when the target is destroyed.
template <typename Target>
class WeakRef {
public:
  WeakRef(Target* target = nullptr) : target_(target) {
    if (target) {
      lifetime_ = target->lifetime();
    }
  }

  Target* get() const { return lifetime_.expired() ? nullptr : target_; }
  Target* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

private:
  Target* target_;
  std::weak_ptr<const void> lifetime_;
};

/// Subscribers in the order of their adding, each at most once. A destroyed one leaves by itself.
template <typename Target>
class WeakList {
public:
  /// These answer whether the list changed.
  bool add(Target* target) {
    std::erase_if(entries_, [](const auto& entry) { return !entry; });
    if (!target || contains(target)) {
      return false;
    }
    entries_.emplace_back(target);
    return true;
  }

  bool remove(const Target* target) {
    return std::erase_if(entries_, [target](const auto& entry) { return entry.get() == target; }) > 0;
  }

  bool isEmpty() const { return entries_.empty(); }

  /// Reaches everyone who was listed at the start and still lives, whatever the calls do to the list.
  template <typename Call>
  void forEach(Call call) const {
    for (const auto& entry : std::vector(entries_)) {
      if (Target* target = entry.get()) {
        call(*target);
      }
    }
  }

private:
  bool contains(const Target* target) const {
    for (const auto& entry : entries_) {
      if (entry.get() == target) {
        return true;
      }
    }
    return false;
  }

  std::vector<WeakRef<Target>> entries_;
};

}  // namespace velora::engine
