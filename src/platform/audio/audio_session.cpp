/*
 * Hands out streams for clips, keeps one opened ahead, and tells listeners when the music should
 * turn down or come back. A stream goes from `prepare` to `open` by its path; the beep and the
 * alert sound stay owned here until they end.
 */
#include "platform/audio/audio_session.h"

#include "platform/audio/clip_player.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velora::platform {

AudioSession::AudioSession(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {}

// Stands here because `ClipPlayer` is incomplete in the header.
AudioSession::~AudioSession() = default;

void AudioSession::setDucksOthers(bool ducks) {
  update(ducksOthers_, ducks);
}

void AudioSession::setActive(bool active) {
  update(isActive_, active);
}

void AudioSession::prepare(const QString& path) {
  prepared_ = open(path);
  preparedPath_ = path;
}

std::unique_ptr<AudioStream> AudioSession::open(const QString& path) {
  // The prepared stream is moved out, so a second call for that path opens the file anew.
  return prepared_ && path == preparedPath_ ? std::move(prepared_) : output_->open(path);
}

void AudioSession::playAlertSound(const QString& path) {
  alertSound_ = ClipPlayer::load(path);
  if (alertSound_) {
    alertSound_->onFinished = [this](bool) { alertSound_.reset(); };
    alertSound_->play();
  }
}

void AudioSession::beep() {
  beep_ = open(resourcePath(u"sounds/beep.wav"_s));
  if (beep_) {
    beep_->onEnd = [this](bool) { beep_.reset(); };
    beep_->play();
  }
}

void AudioSession::update(bool& flag, bool value) {
  // The combined state is compared, so activating a session that does not duck others posts
  // nothing.
  const bool wasDucking = isDucking();
  flag = value;
  if (isDucking() != wasDucking) {
    NotificationCenter::defaultCenter().post(kAudioDuckingDidChange);
  }
}

}  // namespace velora::platform
