#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace velora::platform {

/// One open sound file. It begins paused at its start, and falls silent when it is destroyed.
class AudioStream {
public:
  virtual ~AudioStream() = default;

  /// After the end, plays from the start again.
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void seek(double sec) = 0;
  /// From 0 to 1.
  virtual void setVolume(double volume) = 0;
  virtual double positionSec() const = 0;
  virtual double durationSec() const = 0;

  /// Playing has reached the end, or broken off. Never called from inside `play`; it may destroy the stream.
  std::function<void(bool successfully)> onEnd;
};

/// The loudspeaker, which mixes any number of streams.
class AudioOutput {
public:
  virtual ~AudioOutput() = default;

  /// Null for a file that is missing, unreadable or holds no sound.
  std::unique_ptr<AudioStream> open(const QString& path);

private:
  virtual std::unique_ptr<AudioStream> makeStream(const QString& path, double durationSec) = 0;
};

/// Plays through the sound card. Qt Multimedia is loaded with the first stream.
std::unique_ptr<AudioOutput> makeSpeakerOutput();

/// Plays nothing, but takes as long over it on the run loop's clock as the file lasts.
std::unique_ptr<AudioOutput> makeSilentOutput();

}  // namespace velora::platform
