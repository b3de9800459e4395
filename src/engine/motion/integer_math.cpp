#include "engine/motion/integer_math.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace velora::engine {
namespace {

// atan(i / 32) in degrees.
constexpr std::array<std::uint8_t, 32> kArctangent{0,  2,  4,  5,  7,  9,  11, 12, 14, 16, 17, 19, 21, 22, 24, 25,
                                                   27, 28, 29, 31, 32, 33, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44};

// 127 · sin(i°).
constexpr std::array<std::uint8_t, 91> kSine{
    0,   2,   4,   7,   9,   11,  13,  15,  18,  20,  22,  24,  26,  29,  31,  33,  35,  37,  39,  41,  43,  46,  48,
    50,  52,  54,  56,  58,  60,  62,  63,  65,  67,  69,  71,  73,  75,  76,  78,  80,  82,  83,  85,  87,  88,  90,
    91,  93,  94,  96,  97,  99,  100, 101, 103, 104, 105, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118,
    119, 119, 120, 121, 121, 122, 123, 123, 124, 124, 125, 125, 125, 126, 126, 126, 127, 127, 127, 127, 127, 127};

// 16 · √i, rounded down.
constexpr auto kSquareRoot = [] {
  std::array<std::uint8_t, 256> table{};
  int root = 0;
  for (int i = 0; i < 256; ++i) {
    while ((root + 1) * (root + 1) <= 256 * i) {
      ++root;
    }
    table[i] = static_cast<std::uint8_t>(root);
  }
  return table;
}();

/// The angle of a vector of the first quadrant.
int acuteAngle(int y, int x) {
  if (y == x) {
    return 45;
  }
  return y < x ? kArctangent[y * 32 / x] : 90 - kArctangent[x * 32 / y];
}

}  // namespace

int arctan2(int y, int x) {
  const int absY = std::abs(static_cast<std::int16_t>(y));
  const int absX = std::abs(static_cast<std::int16_t>(x));
  if (absY == 0 && absX == 0) {
    return 0;
  }
  const int acute = acuteAngle(absY, absX);
  const int upperHalf = x < 0 ? 180 - acute : acute;
  return y < 0 ? -upperHalf : upperHalf;
}

int isqrt(std::int32_t value) {
  if (value < 0) {
    return -1;
  }
  // Two bits dropped from the number are one bit of its root; the table covers the top eight that remain.
  const int bits = static_cast<int>(std::bit_width(static_cast<std::uint32_t>(value)));
  const int droppedPairs = std::max(0, (bits - 7) / 2);
  const int guess = (kSquareRoot[value >> (2 * droppedPairs)] << droppedPairs) >> 4;

  // Longer numbers take one or two Newton steps. Every path ends at the root or one above it.
  std::int64_t root = guess + 1;
  if (bits > 16) {
    root = ((guess | 1) + value / guess) / 2;
  }
  if (bits > 24) {
    root = (value / root + root + 1) / 2;
  }
  return static_cast<int>(root * root > value ? root - 1 : root);
}

int tsin(int degrees) {
  const int angle = (static_cast<std::int16_t>(degrees) % 360 + 360) % 360;
  const int inHalfTurn = angle % 180;
  const int magnitude = kSine[std::min(inHalfTurn, 180 - inHalfTurn)];
  return angle < 180 ? magnitude : -magnitude;
}

int tcos(int degrees) {
  return tsin(static_cast<std::int16_t>(degrees) + 90);
}

}  // namespace velora::engine
