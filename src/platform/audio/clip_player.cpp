/*
 * Ties a clip to its stream: playing is logged and held as pending work until the stream ends or
 * is stopped.
 */
#include "platform/audio/clip_player.h"

#include "platform/audio/audio_session.h"

namespace velora::platform {

std::unique_ptr<ClipPlayer> ClipPlayer::load(const QString& path) {
  auto stream = AudioSession::shared().open(path);
  return std::unique_ptr<ClipPlayer>(stream ? new ClipPlayer(path, std::move(stream)) : nullptr);
}

ClipPlayer::ClipPlayer(QString path, std::unique_ptr<AudioStream> stream)
    : path_(std::move(path)), stream_(std::move(stream)) {
  stream_->onEnd = [this](bool successfully) {
    // Cleared first, so that the callback finds the clip stopped and may play it again.
    playing_.reset();
    // The copy outlives the player if the callback destroys it; no member is touched afterwards.
    if (const auto callback = onFinished) {
      callback(successfully);
    }
  };
}

void ClipPlayer::play() {
  if (isPlaying()) {
    return;
  }
  ClipLog& log = AudioSession::shared().clipLog();
  // A clip that is already playing never gets here, so it is not logged twice.
  log.record(path_, phrase_ ? *phrase_ : log.newPhrase());
  playing_.emplace(PendingWork::Kind::OnClock);
  stream_->play();
}

void ClipPlayer::stop() {
  playing_.reset();
  stream_->pause();
}

}  // namespace velora::platform
