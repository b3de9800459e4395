#pragma once

#include <deque>

#include "platform/audio/clip_player.h"
#include "platform/timer.h"
#include "voice/phrases/word_table.h"

namespace velora::voice {

/// Plays phrases in the order in which they come, a clip for each token. A token without a clip is skipped.
class PhrasePlayer {
public:
  PhrasePlayer() = default;
  ~PhrasePlayer();
  PhrasePlayer(const PhrasePlayer&) = delete;
  PhrasePlayer& operator=(const PhrasePlayer&) = delete;

  /// Playing begins on a later turn, so a `stop` that follows at once leaves nothing heard.
  void enqueue(const Words& phrase);
  /// Cuts the clip short. What is queued waits for the next `enqueue`.
  void interrupt();
  /// Cuts the clip short and drops what is queued.
  void stop();
  bool isPlaying() const { return clip_ != nullptr; }

  /// The queue has been played out. May destroy the player.
  std::function<void()> onFinished;

private:
  struct Word {
    QString token;
    platform::PhraseId phrase;
    /// Looked up only once, since the voice of some tokens is drawn at random.
    std::optional<QString> path;

    const QString& clipPath();
  };

  void startPlaying();
  void playNext();

  std::deque<Word> queue_;
  std::unique_ptr<platform::ClipPlayer> clip_;
  platform::Timer start_;
};

}  // namespace velora::voice
