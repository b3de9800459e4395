#pragma once

#include <array>

namespace velora::model {

// The numbers are stored, in the settings and with each run.

enum class VLUnits { English = 0, Metric = 1 };

enum class VLDistanceUnits { Miles = 0, Kilometers = 1 };

/// Of the runner, and of the voice.
enum class VLGender { NotSet = 0, Male = 1, Female = 2 };

/// The voices in the order in which they are offered.
inline constexpr std::array kVoiceTypeChoices{VLGender::Female, VLGender::Male};

enum class VLRunMode { Indoors = 0, Outdoors = 1 };

enum class VLMusicMode { NoMusic = 0, Playlist = 1, Shuffle = 2, NowPlaying = 3 };

enum class VLWorkoutMode {
  Basic = 0,
  Distance = 1,
  Time = 2,
  ChallengeMe = 3,
  TagDistance = 4,
  TagTime = 5,
  TagLastToRun = 6,
  /// The row of the run type list that leads to the Tag screens; no run has it.
  Tag = 7,
};

/// The kinds of Challenge Me. `BeatRun` is refined by a `VLDoMoreBeatMode`.
enum class VLDoMoreMode { Farther = 0, Faster = 1, Longer = 2, BeatRun = 3 };

enum class VLDoMoreBeatMode {
  LastRun = 0,
  FarthestRun = 1,
  LongestRun = 2,
  FastestRun = 3,
  Fastest1K = 4,
  Fastest1Mile = 5,
  Fastest5K = 6,
  Fastest10K = 7,
  FastestHalfMarathon = 8,
  FastestMarathon = 9,
  ChooseFromHistory = 10,
};

enum class VLDuration { Minutes5 = 0, Minutes15 = 1, Minutes30 = 2, Minutes45 = 3, Minutes60 = 4, Custom = 5 };

enum class VLDistance {
  OneK = 0,
  OneMile = 1,
  FiveK = 2,
  FiveMiles = 3,
  TenK = 4,
  HalfMarathon = 5,
  Marathon = 6,
  Custom = 7,
};

/// Numbered like the Tag values of `VLWorkoutMode`.
enum class VLTagMode { Distance = 4, Time = 5, LastToRun = 6 };

enum class ScreenOrientation { Portrait = 1, UpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

/// The prompts of the home screen.
enum class HomeActionType { Tour = 1, TakeOnLastRun = 2 };

}  // namespace velora::model
