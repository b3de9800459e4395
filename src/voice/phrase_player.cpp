/*
 * Chains clips together: `enqueue` fills the queue and sets the timer, `startPlaying` activates
 * the audio session, and `playNext` runs again as each clip finishes. When no clip is left, the
 * session is released before the owner is told.
 */
#include "voice/phrase_player.h"

#include "model/settings/settings.h"
#include "platform/audio/audio_session.h"
#include "voice/localized_asset_manager.h"

namespace velora::voice {

using platform::AudioSession;

const QString& PhrasePlayer::Word::clipPath() {
  if (!path) {
    path = LocalizedAssetManager::sharedLocalizedAssetManager().voiceoverAsset(model::currentVoiceType(), token);
  }
  return *path;
}

PhrasePlayer::~PhrasePlayer() {
  // Otherwise the music would stay turned down.
  if (isPlaying() && AudioSession::sharedOrNull()) {
    stop();
  }
}

void PhrasePlayer::enqueue(const Words& phrase) {
  const platform::PhraseId id = AudioSession::shared().clipLog().newPhrase();
  for (const QString& token : phrase) {
    queue_.push_back({token, id});
  }
  // If a clip is already playing by then, `startPlaying` does nothing, and the running chain
  // reaches the new words by itself.
  start_.startOnce(0, [this] { startPlaying(); });
}

void PhrasePlayer::interrupt() {
  clip_.reset();
}

void PhrasePlayer::stop() {
  clip_.reset();
  queue_.clear();
  AudioSession::shared().setActive(false);
}

void PhrasePlayer::startPlaying() {
  // After a `stop` the queue is empty, so a late timer doesn't activate the session.
  if (!isPlaying() && !queue_.empty()) {
    AudioSession::shared().setActive(true);
    playNext();
  }
}

void PhrasePlayer::playNext() {
  clip_.reset();
  // Goes on past tokens whose clip can't be loaded, until one loads or the queue is empty.
  while (!clip_ && !queue_.empty()) {
    clip_ = platform::ClipPlayer::load(queue_.front().clipPath());
    if (clip_) {
      clip_->setPhrase(queue_.front().phrase);
    }
    queue_.pop_front();
  }
  if (!clip_) {
    AudioSession::shared().setActive(false);
    // A copy is called because the callback may destroy the player and `onFinished` with it. No
    // member may be touched after the call.
    if (const auto callback = onFinished) {
      callback();
    }
    return;
  }
  clip_->onFinished = [this](bool /*successfully*/) { playNext(); };
  clip_->play();
  // The path found here stays in the queued word, so the clip prepared is the one that is played
  // next, even where the voice is drawn at random.
  if (!queue_.empty()) {
    AudioSession::shared().prepare(queue_.front().clipPath());
  }
}

}  // namespace velora::voice
