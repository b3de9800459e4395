#pragma once

#include <vector>

namespace velora::voice_packs {

/// What espeak-ng produces.
inline constexpr int kSampleRate = 22050;

/// Mono samples from -1 to 1.
using Sound = std::vector<float>;

/// Without the silence at either end, but for a breath; empty when there is nothing else.
Sound trimmed(const Sound& sound);

/// As loud as every other clip, as far as its peaks allow.
Sound levelled(Sound sound);

/// Lengthens `sound` if need be.
void mixInto(Sound& sound, const Sound& other, double startSec);

/// The same every time.
Sound applause(double durationSec);

}  // namespace velora::voice_packs
