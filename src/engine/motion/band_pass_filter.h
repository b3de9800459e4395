#pragma once

#include "engine/motion/sample_ring.h"

namespace velora::engine {

/// Passes the frequencies of steps in a 40 Hz signal: its gain is 0.45 at rest, 1 near 3 Hz and almost 0 from 8 Hz.
class BandPassFilter {
public:
  static constexpr int kTaps = 18;

  int apply(int input);

private:
  SampleRing<kTaps> inputs_;
};

}  // namespace velora::engine
