#pragma once

#include <array>

namespace velora::model {

// The numbers are stored with each run, and those of the tags go to the web service.

enum class TagEmotion { NotSet = 0, Awesome = 1, SoSo = 2, Sluggish = 3, Injured = 4 };

enum class TagWeather { NotSet = 0, Sunny = 1, Cloudy = 2, Rainy = 3, Snowy = 4 };

enum class TagTerrain { NotSet = 0, Road = 1, Trail = 2, Treadmill = 3, Track = 4 };

enum class VLFastestDistance { OneK = 0, OneMile = 1, FiveK = 2, TenK = 3, HalfMarathon = 4, Marathon = 5 };

/// The lengths of those splits, in the same order.
inline constexpr std::array kFastestDistanceMeters{1000.0, 1609.344, 5000.0, 10000.0, 21097.494, 42194.988};

struct WorkoutStats {
  double distance = 0;
  double duration = 0;
  double calories = 0;
};

/// A run that falls short of either is not kept. The distance is about a hundredth of the user's unit.
inline constexpr double kMinValidWorkoutSeconds = 1;
double minValidWorkoutMeters();

}  // namespace velora::model
