#pragma once

#include "engine/motion/signal_buffer.h"

namespace velora::engine {

/// The weighted mean of the samples of the last `windowSec` seconds, of which it keeps at most `size`.
class SignalTimeBuffer {
public:
  SignalTimeBuffer(int size, double windowSec) : entries_(size), windowSec_(windowSec) {}

  void add(double value, double timeSec, double weight) { entries_.add({value, timeSec, weight}); }
  /// The window ends at the newest sample. Zero when it is empty or has no weight.
  double mean() const;
  void reset() { entries_.reset(); }

private:
  struct Entry {
    double value;
    double timeSec;
    double weight;
  };

  SignalBuffer<Entry> entries_;
  double windowSec_;
};

}  // namespace velora::engine
