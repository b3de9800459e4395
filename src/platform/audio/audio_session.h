#pragma once

#include <memory>

#include "platform/audio/audio_output.h"
#include "platform/audio/clip_log.h"
#include "platform/notification_center.h"
#include "platform/shared.h"

namespace velora::platform {

class ClipPlayer;

/// Posted when `AudioSession::isDucking` changes.
inline constexpr NotificationName kAudioDuckingDidChange{"AudioDuckingDidChange"};

/// The application's sound. Clips always mix with each other and with the music. Main thread only.
class AudioSession : public Shared<AudioSession> {
public:
  explicit AudioSession(std::unique_ptr<AudioOutput> output);
  ~AudioSession();

  /// Whether the music is turned down while the session is active. Off at first.
  void setDucksOthers(bool ducks);
  /// Clips play either way; this only says when the music should make room for them.
  void setActive(bool active);
  bool isActive() const { return isActive_; }
  bool isDucking() const { return isActive_ && ducksOthers_; }

  /// Opens the clip that will be loaded next while the present one still plays, so that it follows without a gap.
  void prepare(const QString& path);
  /// Null for a file that is missing or unreadable.
  std::unique_ptr<AudioStream> open(const QString& path);

  /// Plays a clip that nobody waits for, in place of the previous such clip.
  void playAlertSound(const QString& path);
  /// Not a clip: it stays out of the log.
  void beep();

  ClipLog& clipLog() { return clipLog_; }

private:
  void update(bool& flag, bool value);

  std::unique_ptr<AudioOutput> output_;
  ClipLog clipLog_;
  QString preparedPath_;
  std::unique_ptr<AudioStream> prepared_;
  std::unique_ptr<AudioStream> beep_;
  std::unique_ptr<ClipPlayer> alertSound_;
  bool ducksOthers_ = false;
  bool isActive_ = false;
};

}  // namespace velora::platform
