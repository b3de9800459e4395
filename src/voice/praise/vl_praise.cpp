/*
 * Chooses one recorded clip for a run while the object is being built, then plays, pauses and
 * resumes it. The speaker or the encouragement is picked by the run's date from a name list in the
 * language pack, and the asset manager turns the pick into a path. After that player_ is the state
 * the rest hangs on: it exists from a successful play until a pause, the clip's end or
 * destruction, and dropPlayer gives up the player and the audio session together.
 */
#include "voice/praise/vl_praise.h"

#include <cmath>
#include <map>

#include "model/records/workout.h"
#include "platform/audio/audio_session.h"
#include "platform/audio/clip_player.h"
#include "platform/property_list.h"
#include "platform/text.h"
#include "voice/localized_asset_manager.h"

namespace velora::voice {
namespace {

using platform::AudioSession;

platform::Value packList(const QString& fileName) {
  return platform::readPropertyList(LocalizedAssetManager::shared().pathForAsset(AssetCategory::Plists, {}, fileName));
}

/// Looks random, and is the same for the same run.
QString pickByDate(const platform::Array& names, const model::Workout& run) {
  // An empty list would make the divisor 0 and the remainder NaN, which cannot be an index. The
  // absolute value keeps negative dates usable: 1003.5 seconds and 4 names leave 3.5, so index 3
  // is taken.
  const double seconds = std::abs(run.date().secondsSince1970());
  if (names.empty() || !std::isfinite(seconds)) {
    return {};
  }
  return names[static_cast<size_t>(std::fmod(seconds, static_cast<double>(names.size())))].toText();
}

}  // namespace

// Members are initialized in the order the class declares them, so workout_ is set before
// talentForType reads its date, and talent_ before fileForType uses it. The run must not be null
// here.
VLPraise::VLPraise(PraiseType type, std::shared_ptr<model::Workout> workout)
    : workout_(std::move(workout)), type_(type), talent_(talentForType(type)), filepath_(fileForType(type, talent_)) {}

VLPraise::VLPraise(PraiseType type, const QString& talent, std::shared_ptr<model::Workout> workout)
    : workout_(std::move(workout)), type_(type), talent_(talent), filepath_(fileForType(type, talent_)) {}

VLPraise::~VLPraise() {
  if (player_) {
    dropPlayer();
  }
}

std::unique_ptr<VLPraise> VLPraise::praiseWithType(PraiseType type, std::shared_ptr<model::Workout> workout) {
  return std::make_unique<VLPraise>(type, std::move(workout));
}

QString VLPraise::keyForPraiseType(PraiseType type) {
  static const std::map<PraiseType, QString> keys{
      {PraiseType::LongestWorkout, u"LongestWorkout"_s},
      {PraiseType::Best5k, u"Best5k"_s},
      {PraiseType::Best10k, u"Best10k"_s},
      {PraiseType::BestMile, u"BestMile"_s},
      {PraiseType::BestHalfMarathon, u"BestHalfMarathon"_s},
      {PraiseType::BestMarathon, u"BestMarathon"_s},
      {PraiseType::AnotherWeekCommitted, u"AnotherWeekCommitted"_s},
      {PraiseType::ThreeDaysInARow, u"3DaysInARow"_s},
      {PraiseType::RanMoreOften, u"RanMoreOften"_s},
      {PraiseType::DoneMoreThisWeek, u"DoneMoreThisWeek"_s},
      {PraiseType::Milestone250Miles, u"250MileMilestone"_s},
      {PraiseType::Milestone500K, u"500KMilestone"_s},
      {PraiseType::Milestone250MoreMiles, u"250MoreMilesMilestone"_s},
      {PraiseType::Milestone500MoreK, u"500MoreKMilestone"_s},
  };
  return keys.contains(type) ? keys.at(type) : QString();
}

QString VLPraise::talentForType(PraiseType type) const {
  if (type == PraiseType::RandomEncouragement) {
    return {};
  }
  return pickByDate(packList(u"PraiseTalents.plist"_s)[keyForPraiseType(type)].toArray(), *workout_);
}

QString VLPraise::fileForType(PraiseType type, const QString& talent) const {
  if (type == PraiseType::RandomEncouragement) {
    return randomEncouragementPraise();
  }
  return LocalizedAssetManager::shared().praiseAsset(talent, keyForPraiseType(type));
}

QString VLPraise::randomEncouragementPraise() const {
  const QString name = pickByDate(packList(u"Encouragements.plist"_s).toArray(), *workout_);
  return LocalizedAssetManager::shared().audioAsset(AudioType::Encouragements, name);
}

bool VLPraise::playWithDelegate(std::function<void()> praiseStopped) {
  praiseStopped_ = std::move(praiseStopped);
  return play();
}

bool VLPraise::play() {
  auto player = platform::ClipPlayer::load(filepath_);
  if (!player) {
    return false;
  }
  // Only now, since a clip that never plays would never give the music its volume back.
  AudioSession::shared().setActive(true);
  player_ = std::move(player);
  player_->onFinished = [this](bool /*successfully*/) { clipDidEnd(); };
  // The pause mark is cleared only once a clip has loaded, so a failed try keeps the position for
  // the next one.
  if (std::exchange(isPaused_, false)) {
    player_->setCurrentTime(pauseTimeSec_);
  }
  player_->play();
  return true;
}

void VLPraise::pause() {
  if (player_) {
    // The position has to be read before the player goes, since the next play() loads a new one
    // and seeks to it.
    pauseTimeSec_ = player_->currentTime();
    isPaused_ = true;
    player_->stop();
    dropPlayer();
  }
}

void VLPraise::dropPlayer() {
  player_.reset();
  AudioSession::shared().setActive(false);
}

void VLPraise::clipDidEnd() {
  // The callback may destroy this object, so it runs from a local copy and as the last step.
  // Clearing the state first lets it call play() again from the start.
  const std::function<void()> praiseStopped = praiseStopped_;
  isPaused_ = false;
  dropPlayer();
  if (praiseStopped) {
    praiseStopped();
  }
}

}  // namespace velora::voice
