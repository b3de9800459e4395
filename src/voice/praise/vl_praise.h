#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace velora::model {
class Workout;
}
namespace velora::platform {
class ClipPlayer;
}

namespace velora::voice {

/// The numbers are stored with each run.
enum class PraiseType {
  LongestWorkout = 1,
  Best5k = 2,
  Best10k = 3,
  BestMile = 4,
  BestHalfMarathon = 5,
  BestMarathon = 6,
  AnotherWeekCommitted = 7,
  ThreeDaysInARow = 8,
  RanMoreOften = 9,
  DoneMoreThisWeek = 10,
  Milestone250Miles = 11,
  Milestone500K = 12,
  RandomEncouragement = 13,
  Milestone250MoreMiles = 14,
  Milestone500MoreK = 15,
};

/// One recorded congratulation on one run. Who speaks it, and which encouragement it is, follow from the run's date, so
/// that the same run always hears the same clip. Destroying it silences it.
class VLPraise {
public:
  VLPraise(PraiseType type, std::shared_ptr<model::Workout> workout);
  /// Rebuilds one that was stored with the run.
  VLPraise(PraiseType type, const QString& talent, std::shared_ptr<model::Workout> workout);
  ~VLPraise();

  static std::unique_ptr<VLPraise> praiseWithType(PraiseType type, std::shared_ptr<model::Workout> workout);
  /// The name of the type's clips; empty for an encouragement.
  static QString keyForPraiseType(PraiseType type);

  PraiseType type() const { return type_; }
  /// Empty for an encouragement, and when the pack has nobody for the type.
  const QString& talent() const { return talent_; }
  const QString& filepath() const { return filepath_; }
  const std::shared_ptr<model::Workout>& workout() const { return workout_; }

  /// Goes on from a pause, or else starts over. Answers false when the clip cannot be read; no callback follows then.
  bool play();
  /// `praiseStopped` runs whenever the clip reaches its end, and may destroy this object.
  bool playWithDelegate(std::function<void()> praiseStopped);
  void pause();
  bool isPlaying() const { return player_ != nullptr; }
  bool isPaused() const { return isPaused_; }

private:
  QString talentForType(PraiseType type) const;
  QString fileForType(PraiseType type, const QString& talent) const;
  QString randomEncouragementPraise() const;
  void dropPlayer();
  void clipDidEnd();

  std::shared_ptr<model::Workout> workout_;
  PraiseType type_;
  QString talent_;
  QString filepath_;
  std::unique_ptr<platform::ClipPlayer> player_;
  bool isPaused_ = false;
  double pauseTimeSec_ = 0;
  std::function<void()> praiseStopped_;
};

}  // namespace velora::voice
