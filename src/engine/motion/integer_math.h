#pragma once

#include <cstdint>

namespace velora::engine {

/// The angle of the vector (x, y) in whole degrees, −180 … 180; 0 for the zero vector.
int arctan2(int y, int x);

/// The square root rounded down; −1 for a negative number.
int isqrt(std::int32_t value);

/// 127 times the sine, and the cosine, of an angle in degrees.
int tsin(int degrees);
int tcos(int degrees);

/// Drops `bits` fraction bits, rounding halves up.
constexpr int roundedShift(std::int64_t value, int bits) {
  return static_cast<int>((value + (std::int64_t{1} << (bits - 1))) >> bits);
}

/// A first-order low-pass that takes `kInputWeight` 1024ths of each input. Its state has ten fraction bits.
template <int kInputWeight>
class LowPass {
public:
  void set(int value) { state_ = std::int64_t{value} * kOne; }
  void add(int input) { state_ = roundedShift(state_ * (kOne - kInputWeight), kFractionBits) + input * kInputWeight; }
  int value() const { return roundedShift(state_, kFractionBits); }

private:
  static constexpr int kFractionBits = 10;
  static constexpr int kOne = 1 << kFractionBits;

  std::int64_t state_ = 0;
};

}  // namespace velora::engine
