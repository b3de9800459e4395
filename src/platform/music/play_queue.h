#pragma once

#include <optional>
#include <vector>

#include "platform/music/song.h"

namespace velora::platform {

/// The songs of the music player, the order in which they come and the place in it.
class PlayQueue {
public:
  /// No song is current afterwards.
  void assign(Songs songs);
  size_t size() const { return songs_.size(); }

  /// The current song stays current; in a shuffled order all the others follow it.
  void setShuffled(bool shuffled);

  /// Null before the first song and after the last.
  const Song* current() const;
  /// False, changing nothing, for a song that is not in the queue.
  bool select(const Song& song);
  void clearCurrent() { place_.reset(); }

  /// With no current song, moves to the first. Without `wrap`, leaves none current after the last.
  void advance(bool wrap);
  /// Without `wrap`, stays on the first song.
  void retreat(bool wrap);

private:
  void arrange(std::optional<size_t> currentSong);

  Songs songs_;
  /// Indices into `songs_`.
  std::vector<size_t> order_;
  /// An index into `order_`.
  std::optional<size_t> place_;
  bool shuffled_ = false;
};

}  // namespace velora::platform
