#include "platform/audio/backend/speaker_stream.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace velora::platform {
namespace {

// A sound server that hangs never reports an end, and waiting longer for the position to move would silence every later
// clip of the run.
constexpr qint64 kStallMs = 5000;

class SpeakerStream : public AudioStream {
public:
  SpeakerStream(const QString& path, double durationSec) : durationSec_(durationSec) {
    end_.setSingleShot(true);
    end_.callOnTimeout([this] { finish(); });
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &end_, [this] { statusChanged(); });
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, &end_, [this] {
      hasFailed_ = true;
      scheduleEnd();
    });
    player_.setAudioOutput(&speaker_);
    player_.setSource(QUrl::fromLocalFile(path));
  }

  ~SpeakerStream() override { player_.disconnect(&end_); }

  void play() override {
    reloadIfEnded();
    isPlaying_ = true;
    player_.play();
    scheduleEnd();
  }

  void pause() override {
    if (std::exchange(isPlaying_, false)) {
      end_.stop();
      player_.pause();
    }
  }

  void seek(double sec) override {
    reloadIfEnded();
    pendingSeekMs_ = qRound64(std::clamp(sec, 0.0, durationSec_) * 1000);
    applySeek();
    scheduleEnd();
  }

  void setVolume(double volume) override { speaker_.setVolume(static_cast<float>(volume)); }
  double positionSec() const override { return static_cast<double>(positionMs()) / 1000; }
  double durationSec() const override { return durationSec_; }

private:
  qint64 positionMs() const { return pendingSeekMs_.value_or(player_.position()); }
  bool isAtEnd() const { return player_.mediaStatus() == QMediaPlayer::EndOfMedia; }

  /// A player that has ended goes on reporting that end, even when it is told to play again.
  void reloadIfEnded() {
    if (std::exchange(hasEnded_, false)) {
      const QUrl source = player_.source();
      player_.setSource({});
      hasFailed_ = false;
      player_.setSource(source);
    }
  }

  /// The player ignores a seek until it has loaded the file.
  void applySeek() {
    if (pendingSeekMs_ && player_.mediaStatus() != QMediaPlayer::LoadingMedia && player_.isSeekable()) {
      player_.setPosition(*std::exchange(pendingSeekMs_, std::nullopt));
    }
  }

  void statusChanged() {
    applySeek();
    scheduleEnd();
  }

  /// The end goes through a timer because the player must not be destroyed inside one of its own signals.
  void scheduleEnd() {
    if (isPlaying_) {
      checkedPositionMs_ = positionMs();
      end_.start(std::chrono::milliseconds(hasFailed_ || isAtEnd() ? 0 : kStallMs));
    }
  }

  void finish() {
    if (!hasFailed_ && !isAtEnd() && positionMs() != checkedPositionMs_) {
      scheduleEnd();
      return;
    }
    const bool successfully = !hasFailed_ && isAtEnd();
    isPlaying_ = false;
    hasEnded_ = true;
    player_.stop();
    if (const auto callback = onEnd) {
      callback(successfully);
    }
  }

  const double durationSec_;
  QAudioOutput speaker_;
  QMediaPlayer player_;
  QTimer end_;
  std::optional<qint64> pendingSeekMs_;
  qint64 checkedPositionMs_ = 0;
  bool isPlaying_ = false;
  bool hasEnded_ = false;
  bool hasFailed_ = false;
};

}  // namespace

std::unique_ptr<AudioStream> makeSpeakerStream(const QString& path, double durationSec) {
  return std::make_unique<SpeakerStream>(path, durationSec);
}

}  // namespace velora::platform
