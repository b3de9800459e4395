#include "platform/audio/backend/speaker_stream.h"

#include <optional>

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace velora::platform {
namespace {

// A sound server that hangs never reports an end, and waiting longer for the position to move would silence every later
// clip of the run.
constexpr qint64 kStallMs = 5000;

/// Holds a file open for as long as the player may load it again.
class HeldFile {
public:
  explicit HeldFile(const QByteArray& file) : fd_(open(file.constData(), O_RDONLY | O_CLOEXEC)) {}
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }

  int fd() const { return fd_; }

private:
  int fd_;
};

/// The player takes a file by URL, and goes from the URL back to a path through text, which loses the bytes of a name
/// that is not UTF-8. Such a file is held open and reached through the process's own entry for it.
QUrl sourceFor(const QByteArray& file, std::optional<HeldFile>& held) {
  const QString path = QFile::decodeName(file);
  if (QFile::encodeName(path) == file) {
    return QUrl::fromLocalFile(path);
  }
  held.emplace(file);
  if (held->fd() < 0) {
    return QUrl::fromLocalFile(path);
  }
  return QUrl::fromLocalFile(QStringLiteral("/proc/self/fd/%1").arg(held->fd()));
}

class SpeakerStream : public AudioStream {
public:
  SpeakerStream(const QByteArray& file, double durationSec) : durationSec_(durationSec) {
    end_.setSingleShot(true);
    end_.callOnTimeout([this] { finish(); });
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &end_, [this] { statusChanged(); });
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, &end_, [this] {
      hasFailed_ = true;
      scheduleEnd();
    });
    player_.setAudioOutput(&speaker_);
    player_.setSource(sourceFor(file, held_));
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
  /// Before the player, which may read it to its end.
  std::optional<HeldFile> held_;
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

std::unique_ptr<AudioStream> makeSpeakerStream(const QByteArray& file, double durationSec) {
  return std::make_unique<SpeakerStream>(file, durationSec);
}

}  // namespace velora::platform
