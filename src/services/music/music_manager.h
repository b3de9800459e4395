#pragma once

#include "model/settings/setting_types.h"
#include "platform/music/music_player.h"
#include "platform/tracked.h"

namespace velora::music {

class MusicManagerDelegate : public virtual platform::Tracked {
public:
  virtual void musicManagerModeDidChange(model::VLMusicMode /*mode*/) {}
  virtual void musicManagerNowPlayingTitleDidChange(const QString& /*title*/) {}
  virtual void musicManagerDidPlay() {}
  virtual void musicManagerDidPause() {}
};

/// Plays the music of one run as the settings say, and switches to a boost song and back. Main thread only.
class MusicManager : public platform::Tracked {
public:
  explicit MusicManager(MusicManagerDelegate* delegate = nullptr);

  void setDelegate(MusicManagerDelegate* delegate) { delegate_ = delegate; }
  /// While unregistered the delegate hears nothing of the player. A boost song still gives the music back.
  void registerForNotifications();
  void unregisterForNotifications() { isRegistered_ = false; }

  model::VLMusicMode musicMode() const { return musicMode_; }
  bool musicEnabled() const { return musicMode_ != model::VLMusicMode::NoMusic; }
  bool hasBoostsong() const { return !boostsongs_.empty(); }
  bool isPlayingBoostsong() const { return isPlayingBoostsong_; }
  bool isPlaying() const { return player_.playbackState() == platform::PlaybackState::Playing; }
  QString nowPlayingTitle() const;

  /// Reads the settings again and queues their music, paused. What is playing in "now playing" mode plays on.
  void updateMusicSettings();

  // With the music off, none of the following does anything.

  void play();
  void pause();
  /// For the press of a button, whose release is `next` or `previous`: a short press skips, a long one winds.
  void seekForward() { seekAfterHold(&platform::MusicPlayer::beginSeekingForward); }
  void seekBackward() { seekAfterHold(&platform::MusicPlayer::beginSeekingBackward); }
  /// Answers whether the player was winding.
  bool endSeeking();
  void next();
  void previous();

  /// Plays one of the boost songs, and then goes on with the song after the one that it cut short.
  void beginBoostsong();
  void endBoostsongAndResume();

private:
  void configurePlayer();
  void seekAfterHold(void (platform::MusicPlayer::*begin)());
  void playbackStateDidChange();
  void playerDidPlay();
  void reportTitle(const QString& title);
  MusicManagerDelegate* listener() const { return isRegistered_ ? delegate_.get() : nullptr; }

  platform::MusicPlayer& player_ = platform::MusicPlayer::shared();
  platform::WeakRef<MusicManagerDelegate> delegate_;
  model::VLMusicMode musicMode_;
  std::optional<platform::Playlist> playlist_;
  platform::Songs boostsongs_;
  /// The song to return to after a boost song.
  std::optional<platform::Song> normalPlayingItem_;
  bool isPlayingBoostsong_ = false;
  /// The player's next change of state is our own doing.
  bool isSwitchingToBoostSong_ = false;
  bool isRegistered_ = true;
  platform::Timer holdTimer_;
  platform::DelayedCalls titleReports_;
  platform::Observations observations_;
};

}  // namespace velora::music
