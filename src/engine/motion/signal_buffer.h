#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velora::engine {

/// A ring of the latest samples, with statistics over the newest `n` of them (all when `n` is negative).
/// The first sample fills the whole ring, so that statistics start from it rather than from zero.
template <typename T>
class SignalBuffer {
public:
  /// With `useActiveSize`, statistics cover only the samples really added.
  explicit SignalBuffer(int size, bool useActiveSize = false)
      : data_(std::max(size, 1)), useActiveSize_(useActiveSize) {}

  void add(const T& sample) {
    if (!inited_) {
      fill(sample);
    }
    data_[insert_] = sample;
    insert_ = (insert_ + 1) % size();
    activeSize_ = std::min(size(), activeSize_ + 1);
    count_ = std::min(count_ + 1, kMaxCount);
  }

  /// Overwrites every slot, leaving the counts. The next sample then takes one slot only.
  void fill(const T& sample) {
    std::ranges::fill(data_, sample);
    inited_ = true;
  }

  /// Back to the state after construction: the next sample fills the ring.
  void reset() {
    fill(T{});
    inited_ = false;
    insert_ = 0;
    activeSize_ = 0;
    count_ = 0;
  }

  void setUseActiveSize(bool use) { useActiveSize_ = use; }
  int size() const { return static_cast<int>(data_.size()); }
  /// Samples added so far, at most `size()`.
  int activeSize() const { return activeSize_; }
  /// Samples added so far, saturating at 2³¹.
  std::uint32_t count() const { return count_; }
  /// The sample `age` places before the newest; the oldest one when the ring is not that long.
  const T& recent(int age = 0) const { return data_[(insert_ + size() - 1 - std::clamp(age, 0, size() - 1)) % size()]; }

  /// Zero over an empty window, as are `var` and `median`.
  T mean(int n = -1) const {
    return average(n, [](T sample) { return sample; });
  }

  /// The population variance.
  T var(int n = -1) const {
    return average(n, [centre = mean(n)](T sample) { return (sample - centre) * (sample - centre); });
  }

  /// The newest sample over an empty window.
  T max(int n = -1) const {
    const int length = windowLength(n);
    T largest = recent();
    for (int age = 1; age < length; ++age) {
      largest = std::max(largest, recent(age));
    }
    return largest;
  }

  /// The lower of the two middle samples for an even count.
  T median(int n = -1) const {
    // The windows hold a handful of samples, so ranking each in place is cheaper than copying them to sort.
    const int length = windowLength(n);
    const int rank = (length - 1) / 2;
    for (int age = 0; age < length; ++age) {
      int below = 0;
      int notAbove = 0;
      for (int other = 0; other < length; ++other) {
        below += recent(other) < recent(age);
        notAbove += recent(other) <= recent(age);
      }
      if (below <= rank && rank < notAbove) {
        return recent(age);
      }
    }
    return T{};
  }

private:
  static constexpr std::uint32_t kMaxCount = 1U << 31;

  int windowLength(int n) const {
    const int available = useActiveSize_ ? activeSize_ : size();
    return n < 0 ? available : std::min(n, available);
  }

  template <typename Term>
  T average(int n, Term term) const {
    const int length = windowLength(n);
    T sum{};
    for (int age = 0; age < length; ++age) {
      sum += term(recent(age));
    }
    return length > 0 ? sum / length : T{};
  }

  std::vector<T> data_;
  bool useActiveSize_;
  bool inited_ = false;
  int insert_ = 0;
  int activeSize_ = 0;
  std::uint32_t count_ = 0;
};

}  // namespace velora::engine
