#pragma once

#include <span>
#include <vector>

#include "engine/motion/signal_buffer.h"

namespace velora::engine {

/// A direct-form IIR filter that starts from the steady state of its first input.
class SignalFilter {
public:
  /// `b` are the feed-forward coefficients and `a` the feedback ones, whose first must not be zero.
  SignalFilter(std::span<const double> b, std::span<const double> a);

  /// Replaces the coefficients and zeroes both histories. A history length below 1 means one slot per coefficient.
  void init(std::span<const double> b, std::span<const double> a, int inputHistory = -1, int outputHistory = -1);
  /// Puts the filter in the steady state of `value`.
  void set(double value);
  double filter(double input);

private:
  SignalBuffer<double> inputs_{1};
  SignalBuffer<double> outputs_{1};
  std::vector<double> feedback_;
  std::vector<double> feedForward_;
  bool inited_ = false;
};

}  // namespace velora::engine
