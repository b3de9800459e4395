#pragma once

#include <memory>

#include "platform/audio/audio_output.h"
#include "platform/music/play_queue.h"
#include "platform/notification_center.h"
#include "platform/shared.h"
#include "platform/timer.h"

namespace velora::platform {

// Each is posted once for every change, on a later turn; by then the player may have changed again.
inline constexpr NotificationName kMusicPlaybackStateDidChange{"MusicPlayerPlaybackStateDidChange"};
inline constexpr NotificationName kMusicNowPlayingItemDidChange{"MusicPlayerNowPlayingItemDidChange"};

enum class PlaybackState { Stopped = 0, Playing = 1, Paused = 2, SeekingForward = 4, SeekingBackward = 5 };
/// The default is off.
enum class ShuffleMode { Default = 0, Off = 1, Songs = 2 };
enum class RepeatMode { None = 1, All = 3 };

/// The one player of the `MusicLibrary`'s songs, which plays on whichever screen is shown. It passes over songs that
/// cannot be played, and is turned down while the `AudioSession` ducks. Main thread only.
class MusicPlayer : public Shared<MusicPlayer> {
public:
  MusicPlayer();

  /// Stops a song that is playing; a paused player stays paused. There is no now-playing item afterwards.
  void setQueue(Songs songs);
  void setShuffleMode(ShuffleMode mode);
  void setRepeatMode(RepeatMode mode) { repeatMode_ = mode; }

  std::optional<Song> nowPlayingItem() const;
  /// Moves to the start of this song, if it is in the queue.
  void setNowPlayingItem(const Song& song);

  PlaybackState playbackState() const { return state_; }
  /// A player that was never given a queue plays the whole library. With nothing to play it ends up stopped.
  void play();
  void pause();
  /// Keeps the queue, which `play` then begins again.
  void stop();
  void skipToNextItem();
  void skipToPreviousItem();

  /// Winds through the song until `endSeeking`, which returns to the state before.
  void beginSeekingForward() { beginSeeking(PlaybackState::SeekingForward); }
  void beginSeekingBackward() { beginSeeking(PlaybackState::SeekingBackward); }
  void endSeeking();

  /// Seconds into the now-playing item.
  double currentPlaybackTime() const;
  void setCurrentPlaybackTime(double sec);

  /// From 0 to 1.
  double volume() const;

private:
  bool isSeeking() const;
  bool isSounding() const;
  void beginSeeking(PlaybackState direction);
  void wind();
  void songEnded(bool successfully);
  void openCurrentSong(bool searchBackward = false);
  void setState(PlaybackState state);
  void announceItem();
  void postLater(NotificationName name);

  PlayQueue queue_;
  bool hasQueue_ = false;
  RepeatMode repeatMode_ = RepeatMode::None;
  PlaybackState state_ = PlaybackState::Stopped;
  PlaybackState stateBeforeSeeking_ = PlaybackState::Stopped;
  /// Open exactly while there is a now-playing item.
  std::unique_ptr<AudioStream> stream_;
  std::optional<Song> announcedItem_;
  size_t failuresInARow_ = 0;
  Timer winding_;
  DelayedCalls notifications_;
  Observations observations_;
};

}  // namespace velora::platform
