#pragma once

#include <algorithm>
#include <array>
#include <numeric>

namespace velora::engine {

/// The last `kLength` values of an integer signal; zeros before there were that many.
template <int kLength>
class SampleRing {
public:
  void add(int value) {
    newest_ = (newest_ + 1) % kLength;
    values_[newest_] = value;
  }

  /// The value `age` places before the newest; `age` is below `kLength`.
  int recent(int age = 0) const { return values_[(newest_ + kLength - age) % kLength]; }
  int sum() const { return std::accumulate(values_.begin(), values_.end(), 0); }
  /// The largest value less the smallest.
  int excursion() const { return std::ranges::max(values_) - std::ranges::min(values_); }
  void fill(int value) { values_.fill(value); }

private:
  std::array<int, kLength> values_{};
  int newest_ = 0;
};

}  // namespace velora::engine
