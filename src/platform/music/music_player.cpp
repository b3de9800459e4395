/*
 * Plays the songs of a queue one at a time through a single audio stream, and posts notifications
 * when the state or the song changes. The queue picks the song and `openCurrentSong` turns it into
 * a stream, so a move in the queue is followed by that call, or by dropping the stream when no
 * song is current. The state is set through `setState`, which also ends winding. A song's end
 * comes back through `songEnded`, which moves on or gives up.
 */
#include "platform/music/music_player.h"

#include "platform/audio/audio_session.h"
#include "platform/music/music_library.h"

namespace velora::platform {
namespace {

// Low enough for a voice to carry over it, loud enough to keep the beat.
constexpr double kDuckedVolume = 0.25;

// Winding plays snatches long enough to recognise, and passes a song in about twenty seconds.
constexpr double kWindIntervalSec = 0.25;
constexpr double kWindStepSec = 2.5;

}  // namespace

MusicPlayer::MusicPlayer() {
  observations_.add(kAudioDuckingDidChange, [this] {
    if (stream_) {
      stream_->setVolume(volume());
    }
  });
}

void MusicPlayer::setQueue(Songs songs) {
  // Winding ends first, so that the test below sees the state from before it: a song wound while
  // playing is stopped, one wound while paused stays paused.
  endSeeking();
  if (state_ == PlaybackState::Playing) {
    setState(PlaybackState::Stopped);
  }
  // Set even for an empty queue, so that `play` does not then fall back on the library.
  hasQueue_ = true;
  queue_.assign(std::move(songs));
  stream_.reset();
  announceItem();
}

void MusicPlayer::setShuffleMode(ShuffleMode mode) {
  queue_.setShuffled(mode == ShuffleMode::Songs);
}

std::optional<Song> MusicPlayer::nowPlayingItem() const {
  const Song* song = queue_.current();
  return song ? std::optional(*song) : std::nullopt;
}

void MusicPlayer::setNowPlayingItem(const Song& song) {
  if (queue_.select(song)) {
    openCurrentSong();
  }
}

void MusicPlayer::play() {
  if (!hasQueue_ && !stream_) {
    queue_.assign(MusicLibrary::shared().songs());
  }
  if (!stream_) {
    // Without a stream no song is current, so this goes to the first in the order.
    queue_.advance(false);
    openCurrentSong();
  }
  if (stream_) {
    failuresInARow_ = 0;
    setState(PlaybackState::Playing);
    stream_->play();
  }
}

void MusicPlayer::pause() {
  if (state_ != PlaybackState::Stopped && stream_) {
    setState(PlaybackState::Paused);
    stream_->pause();
  }
}

void MusicPlayer::stop() {
  queue_.clearCurrent();
  stream_.reset();
  setState(PlaybackState::Stopped);
  announceItem();
}

void MusicPlayer::skipToNextItem() {
  queue_.advance(repeatMode_ == RepeatMode::All);
  openCurrentSong();
}

void MusicPlayer::skipToPreviousItem() {
  if (stream_) {
    queue_.retreat(repeatMode_ == RepeatMode::All);
    // Searching backward needs the wrap: without it `retreat` stays on the first song and would
    // try the same file again.
    openCurrentSong(/*searchBackward=*/repeatMode_ == RepeatMode::All);
  }
}

void MusicPlayer::endSeeking() {
  if (isSeeking()) {
    setState(stateBeforeSeeking_);
  }
}

double MusicPlayer::currentPlaybackTime() const {
  return stream_ ? stream_->positionSec() : 0;
}

void MusicPlayer::setCurrentPlaybackTime(double sec) {
  if (stream_) {
    stream_->seek(sec);
  }
}

double MusicPlayer::volume() const {
  return AudioSession::shared().isDucking() ? kDuckedVolume : 1;
}

bool MusicPlayer::isSeeking() const {
  return state_ == PlaybackState::SeekingForward || state_ == PlaybackState::SeekingBackward;
}

bool MusicPlayer::isSounding() const {
  return (isSeeking() ? stateBeforeSeeking_ : state_) == PlaybackState::Playing;
}

void MusicPlayer::beginSeeking(PlaybackState direction) {
  if (!stream_) {
    return;
  }
  // A change of direction keeps the state saved first; otherwise `endSeeking` would return to the
  // other direction.
  if (!isSeeking()) {
    stateBeforeSeeking_ = state_;
  }
  setState(direction);
  // Started after `setState`, which stops this timer.
  winding_.start(kWindIntervalSec, [this] { wind(); });
}

void MusicPlayer::wind() {
  const double target = currentPlaybackTime() + (state_ == PlaybackState::SeekingForward ? 1 : -1) * kWindStepSec;
  if (target >= stream_->durationSec()) {
    // The state stays a seeking one, so winding goes on into the next song if one opens.
    skipToNextItem();
  } else {
    stream_->seek(target);
  }
}

void MusicPlayer::songEnded(bool successfully) {
  // With three songs, the third failure in a row stops the player; a song that ends well sets the
  // count back to 0.
  failuresInARow_ = successfully ? 0 : failuresInARow_ + 1;
  // Without a decoder every song breaks off at once, and a repeating queue would spin for ever.
  if (failuresInARow_ >= queue_.size()) {
    stop();
  } else {
    skipToNextItem();
  }
}

void MusicPlayer::openCurrentSong(bool searchBackward) {
  stream_.reset();
  // One try for each song at most, so a wrapping queue with nothing playable comes to an end.
  // Without the wrap, advancing past the last song leaves none current and ends the loop sooner.
  for (size_t tried = 0; tried < queue_.size() && queue_.current(); ++tried) {
    stream_ = AudioSession::shared().open(MusicLibrary::shared().pathOf(*queue_.current()));
    if (stream_) {
      break;
    }
    if (searchBackward) {
      queue_.retreat(true);
    } else {
      queue_.advance(repeatMode_ == RepeatMode::All);
    }
  }
  if (!stream_) {
    stop();
    return;
  }
  stream_->onEnd = [this](bool successfully) { songEnded(successfully); };
  stream_->setVolume(volume());
  // While winding, this goes by the state before it, so a song reached from a paused player stays
  // silent.
  if (isSounding()) {
    stream_->play();
  }
  announceItem();
}

void MusicPlayer::setState(PlaybackState state) {
  winding_.stop();
  if (std::exchange(state_, state) != state) {
    postLater(kMusicPlaybackStateDidChange);
  }
}

void MusicPlayer::announceItem() {
  // `exchange` returns the item announced last. Songs are equal when their files are, so reopening
  // the same song posts nothing.
  if (std::exchange(announcedItem_, nowPlayingItem()) != nowPlayingItem()) {
    postLater(kMusicNowPlayingItemDidChange);
  }
}

void MusicPlayer::postLater(NotificationName name) {
  notifications_.after(0, [name] { NotificationCenter::defaultCenter().post(name); });
}

}  // namespace velora::platform
