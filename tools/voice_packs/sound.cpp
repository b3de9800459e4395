#include "tools/voice_packs/sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>

namespace velora::voice_packs {
namespace {

// About -50 dB: below the softest consonant, above the synthesiser's echo.
constexpr float kSilence = 0.003F;
// Keeps words apart when clips follow each other.
constexpr double kBreathSec = 0.02;

// About -17 dB, which is heard over music that has been turned down.
constexpr double kTargetRms = 0.14;
// The encoder overshoots a little.
constexpr double kPeakLimit = 0.89;

constexpr double kClapsPerSec = 70;
constexpr double kClapDecaySec = 0.007;
constexpr double kClapLevel = 0.6;

size_t samplesIn(double seconds) {
  return static_cast<size_t>(seconds * kSampleRate);
}

}  // namespace

Sound trimmed(const Sound& sound) {
  const auto isAudible = [](float sample) { return std::abs(sample) > kSilence; };
  const auto first = std::ranges::find_if(sound, isAudible);
  if (first == sound.end()) {
    return {};
  }
  Sound result(samplesIn(kBreathSec));
  result.insert(result.end(), first, std::find_if(sound.rbegin(), sound.rend(), isAudible).base());
  result.resize(result.size() + samplesIn(kBreathSec));
  return result;
}

Sound levelled(Sound sound) {
  const double energy = std::inner_product(sound.begin(), sound.end(), sound.begin(), 0.0);
  if (energy == 0) {
    return sound;
  }
  const auto [lowest, highest] = std::ranges::minmax(sound);
  const double rms = std::sqrt(energy / static_cast<double>(sound.size()));
  const auto gain = static_cast<float>(std::min(kTargetRms / rms, kPeakLimit / std::max(-lowest, highest)));
  for (float& sample : sound) {
    sample *= gain;
  }
  return sound;
}

void mixInto(Sound& sound, const Sound& other, double startSec) {
  const size_t start = samplesIn(startSec);
  sound.resize(std::max(sound.size(), start + other.size()));
  for (size_t i = 0; i < other.size(); ++i) {
    sound[start + i] += other[i];
  }
}

// Each clap is a burst of noise that dies away; the crowd swells and fades.
Sound applause(double durationSec) {
  std::minstd_rand scatter;
  const auto fraction = [&] { return static_cast<double>(scatter()) / std::minstd_rand::max(); };
  const double decay = std::exp(-1 / (kClapDecaySec * kSampleRate));
  Sound sound(samplesIn(durationSec));
  double clap = 0;
  for (size_t i = 0; i < sound.size(); ++i) {
    clap = fraction() < kClapsPerSec / kSampleRate ? fraction() : clap * decay;
    const double swell = std::sin(std::numbers::pi * static_cast<double>(i) / static_cast<double>(sound.size()));
    sound[i] = static_cast<float>(kClapLevel * swell * clap * (2 * fraction() - 1));
  }
  return sound;
}

}  // namespace velora::voice_packs
