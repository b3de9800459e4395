/*
 * Convolves the latest 18 inputs with fixed-point coefficients, then rounds the sum back to the
 * scale of the input.
 */
#include "engine/motion/band_pass_filter.h"

#include "engine/motion/integer_math.h"

namespace velora::engine {
namespace {

// Coefficients count in 1/65536. They add up to 29389, so a constant input of 1000 comes out as
// 448.
constexpr int kFractionBits = 16;
// The first applies to the newest input.
constexpr std::array<std::int64_t, BandPassFilter::kTaps> kCoefficients{-538, -1287, -2798, -4478, -4907, -2808,
                                                                        1923, 7848,  12596, 14117, 11821, 6888,
                                                                        1567, -2098, -3303, -2674, -1553, -927};

}  // namespace

int BandPassFilter::apply(int input) {
  inputs_.add(input);
  std::int64_t sum = 0;
  for (int age = 0; age < kTaps; ++age) {
    sum += kCoefficients[age] * inputs_.recent(age);
  }
  return roundedShift(sum, kFractionBits);
}

}  // namespace velora::engine
