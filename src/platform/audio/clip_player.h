#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/audio/audio_output.h"
#include "platform/audio/clip_log.h"
#include "platform/pending_work.h"

namespace velora::platform {

/// Plays one short sound file. Several can play at once; destroying one silences it. Main thread only.
class ClipPlayer {
public:
  /// Null for a file that is missing or unreadable. See also `AudioSession::prepare`.
  static std::unique_ptr<ClipPlayer> load(const QString& path);

  /// Without this, the clip is a phrase of its own in the `ClipLog`.
  void setPhrase(PhraseId phrase) { phrase_ = phrase; }

  /// Goes on from the current time; after the end, from the start.
  void play();
  /// Keeps the current time. `onFinished` does not follow.
  void stop();
  bool isPlaying() const { return playing_.has_value(); }

  double durationSec() const { return stream_->durationSec(); }
  double currentTime() const { return stream_->positionSec(); }
  void setCurrentTime(double sec) { stream_->seek(sec); }

  /// Comes on a later turn of the main thread, and may destroy the player.
  std::function<void(bool successfully)> onFinished;

private:
  ClipPlayer(QString path, std::unique_ptr<AudioStream> stream);

  QString path_;
  std::unique_ptr<AudioStream> stream_;
  std::optional<PhraseId> phrase_;
  std::optional<PendingWork> playing_;
};

}  // namespace velora::platform
