/*
 * Drives the shared music player from the stored settings: updateMusicSettings works out the mode,
 * and configurePlayer turns it into a queue with shuffle and repeat modes. A boost song replaces
 * that queue for a while, and the player's stop at its end leads back through configurePlayer to
 * the song remembered in normalPlayingItem_. The player's changes of state arrive in
 * playbackStateDidChange, where the flags decide whether they end a boost song, reach the delegate
 * or are dropped.
 */
#include "services/music/music_manager.h"

#include "model/settings/settings.h"
#include "platform/music/music_library.h"
#include "platform/random_source.h"
#include "services/music/stored_music.h"

namespace velora::music {
namespace {

using model::VLMusicMode;
using platform::MusicLibrary;
using platform::PlaybackState;
using platform::RepeatMode;
using platform::ShuffleMode;
using platform::UserDefaults;

// A button held this long winds instead of skipping.
constexpr double kHoldToSeekSec = 0.5;
// Later in a song than this, "previous" means its beginning.
constexpr double kStartOfSongSec = 2;

}  // namespace

// Only the mode and the boost songs are read here. Finding the playlist and filling the queue are
// left to updateMusicSettings.
MusicManager::MusicManager(MusicManagerDelegate* delegate)
    : delegate_(delegate), musicMode_(model::currentMusicMode()), boostsongs_(userDefaultBoostsongs()) {
  observations_.add(platform::kMusicPlaybackStateDidChange, [this] { playbackStateDidChange(); });
  observations_.add(platform::kMusicNowPlayingItemDidChange, [this] {
    if (MusicManagerDelegate* delegate = listener()) {
      delegate->musicManagerNowPlayingTitleDidChange(nowPlayingTitle());
    }
  });
}

void MusicManager::registerForNotifications() {
  // Registration starts out on, so the title is reported only when a call follows
  // unregisterForNotifications.
  if (!std::exchange(isRegistered_, true)) {
    reportTitle(nowPlayingTitle());
  }
}

QString MusicManager::nowPlayingTitle() const {
  const std::optional<platform::Song> song = player_.nowPlayingItem();
  return song ? song->title : QString();
}

void MusicManager::updateMusicSettings() {
  musicMode_ = model::currentMusicMode();
  if (std::exchange(isPlayingBoostsong_, false)) {
    player_.pause();
  }
  boostsongs_ = userDefaultBoostsongs();
  // A remembered song would make configurePlayer replace the queue that is playing in NowPlaying
  // mode.
  normalPlayingItem_.reset();
  playlist_ = musicMode_ == VLMusicMode::Playlist ? userDefaultPlaylist() : std::nullopt;
  // Without a usable playlist this object behaves as if the music were off; the stored mode is not
  // changed here.
  if (musicMode_ == VLMusicMode::Playlist && !playlist_) {
    musicMode_ = VLMusicMode::NoMusic;
  }
  if (musicMode_ == VLMusicMode::NowPlaying) {
    reportTitle(nowPlayingTitle());
  } else {
    endSeeking();
    // The player is paused directly because pause() does nothing once the mode is NoMusic.
    player_.pause();
    reportTitle({});
  }
  configurePlayer();
}

void MusicManager::configurePlayer() {
  switch (musicMode_) {
    case VLMusicMode::NoMusic:
      return;
    case VLMusicMode::NowPlaying:
      // A remembered song means that a boost song has replaced the queue, and the whole library
      // takes its place. Otherwise the queue is left alone.
      if (normalPlayingItem_) {
        player_.setQueue(MusicLibrary::shared().songs());
        player_.setShuffleMode(ShuffleMode::Default);
      }
      break;
    case VLMusicMode::Shuffle:
      player_.setQueue(MusicLibrary::shared().songs());
      player_.setShuffleMode(ShuffleMode::Songs);
      break;
    case VLMusicMode::Playlist:
      player_.setQueue(playlist_ ? MusicLibrary::shared().songsOf(*playlist_) : platform::Songs());
      player_.setShuffleMode(UserDefaults::standard().boolean(model::kUDShufflePlaylist) ? ShuffleMode::Songs
                                                                                         : ShuffleMode::Off);
      break;
  }
  player_.setRepeatMode(RepeatMode::All);
  // The song is set last, once its queue is in place, and forgotten at once so that it is used for
  // one return only.
  if (const auto song = std::exchange(normalPlayingItem_, std::nullopt)) {
    player_.setNowPlayingItem(*song);
  }
}

void MusicManager::play() {
  if (musicEnabled()) {
    endSeeking();
    player_.play();
  }
}

void MusicManager::pause() {
  if (musicEnabled()) {
    endSeeking();
    player_.pause();
  }
}

void MusicManager::seekAfterHold(void (platform::MusicPlayer::*begin)()) {
  if (musicEnabled()) {
    holdTimer_.startOnce(kHoldToSeekSec, [this, begin] { (player_.*begin)(); });
  }
}

bool MusicManager::endSeeking() {
  holdTimer_.stop();
  // The state is read before the winding ends, since afterwards it could no longer tell whether
  // there was any.
  const PlaybackState state = player_.playbackState();
  player_.endSeeking();
  return state == PlaybackState::SeekingForward || state == PlaybackState::SeekingBackward;
}

void MusicManager::next() {
  // A button released after 0.3 s has not started to wind, so the song is skipped; after 0.8 s the
  // release only ends the winding.
  if (musicEnabled() && !endSeeking()) {
    player_.skipToNextItem();
  }
}

void MusicManager::previous() {
  if (!musicEnabled() || endSeeking()) {
    return;
  }
  // At 1.5 s this goes to the song before, at 10 s back to the beginning. A boost song starts
  // again at any time, being alone in its queue.
  if (!isPlayingBoostsong_ && player_.currentPlaybackTime() <= kStartOfSongSec) {
    player_.skipToPreviousItem();
  } else {
    player_.setCurrentPlaybackTime(0);
  }
}

void MusicManager::beginBoostsong() {
  if (!musicEnabled() || !hasBoostsong()) {
    return;
  }
  // Skipping before the song is noted makes the music return to the following one. When one boost
  // song interrupts another, this is passed over and the song noted earlier stays.
  if (!isPlayingBoostsong_ && isPlaying()) {
    pause();
    player_.skipToNextItem();
    normalPlayingItem_ = player_.nowPlayingItem();
  }
  const int choice = platform::RandomSource::shared().below(static_cast<int>(boostsongs_.size()));
  player_.setQueue({boostsongs_[choice]});
  player_.setShuffleMode(ShuffleMode::Songs);
  // Without repeat the player stops at the end of the song, and that stop is what
  // playbackStateDidChange waits for.
  player_.setRepeatMode(RepeatMode::None);
  isPlayingBoostsong_ = true;
  play();
  // If playing has begun, the next change of state is this switch and is dropped. If not, the flag
  // must stay false, or a later change would be lost.
  isSwitchingToBoostSong_ = isPlaying();
  if (!isPlaying()) {
    // The song's file has gone, so there will be no end to wait for.
    endBoostsongAndResume();
  }
}

void MusicManager::endBoostsongAndResume() {
  player_.pause();
  isPlayingBoostsong_ = false;
  configurePlayer();
  player_.play();
}

void MusicManager::playbackStateDidChange() {
  if (std::exchange(isSwitchingToBoostSong_, false)) {
    return;
  }
  const PlaybackState state = player_.playbackState();
  // This does not ask whether the delegate is registered, so the music comes back either way.
  if (state == PlaybackState::Stopped && isPlayingBoostsong_) {
    endBoostsongAndResume();
  } else if (state == PlaybackState::Paused && !isPlayingBoostsong_ && musicEnabled() && listener()) {
    // With the music off the pause is ours, and would stop a coupled run that has only just begun.
    listener()->musicManagerDidPause();
  } else if (state == PlaybackState::Playing && isRegistered_) {
    playerDidPlay();
  }
}

void MusicManager::playerDidPlay() {
  // Playback that starts with the music off switches the mode to NowPlaying, here and in the
  // settings. The delegate hears of the mode before it hears of the playing.
  if (!musicEnabled()) {
    musicMode_ = VLMusicMode::NowPlaying;
    UserDefaults::standard().set(model::kUDMusicMode, static_cast<int>(musicMode_));
    if (delegate_) {
      delegate_->musicManagerModeDidChange(musicMode_);
    }
  }
  if (delegate_) {
    delegate_->musicManagerDidPlay();
  }
}

void MusicManager::reportTitle(const QString& title) {
  // The delegate is looked up when the call runs, so one that has gone by then is not called.
  titleReports_.after(0, [this, title] {
    if (delegate_) {
      delegate_->musicManagerNowPlayingTitleDidChange(title);
    }
  });
}

}  // namespace velora::music
