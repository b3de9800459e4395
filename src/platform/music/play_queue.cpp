/*
 * Keeps the songs as they were given and walks them through a list of indices, so shuffling never
 * moves a song. `arrange` rebuilds that list for a new queue, a new mode or a chosen song, while
 * `advance` and `retreat` only move the place in it.
 */
#include "platform/music/play_queue.h"

#include <algorithm>
#include <numeric>

#include "platform/random_source.h"

namespace velora::platform {

void PlayQueue::assign(Songs songs) {
  songs_ = std::move(songs);
  arrange(std::nullopt);
}

void PlayQueue::setShuffled(bool shuffled) {
  if (std::exchange(shuffled_, shuffled) != shuffled) {
    arrange(place_ ? std::optional(order_[*place_]) : std::nullopt);
  }
}

const Song* PlayQueue::current() const {
  return place_ ? &songs_[order_[*place_]] : nullptr;
}

bool PlayQueue::select(const Song& song) {
  const auto found = std::ranges::find(songs_, song);
  if (found == songs_.end()) {
    return false;
  }
  arrange(found - songs_.begin());
  return true;
}

void PlayQueue::advance(bool wrap) {
  const size_t next = place_ ? *place_ + 1 : 0;
  if (next < order_.size()) {
    place_ = next;
  } else {
    place_ = wrap && !order_.empty() ? std::optional<size_t>(0) : std::nullopt;
  }
}

void PlayQueue::retreat(bool wrap) {
  if (place_ && *place_ > 0) {
    --*place_;
  } else if (place_ && wrap) {
    place_ = order_.size() - 1;
  }
}

void PlayQueue::arrange(std::optional<size_t> currentSong) {
  order_.resize(songs_.size());
  std::iota(order_.begin(), order_.end(), 0);
  place_ = currentSong;
  if (!shuffled_) {
    return;
  }
  for (int left = static_cast<int>(order_.size()); left > 1; --left) {
    std::swap(order_[left - 1], order_[RandomSource::shared().below(left)]);
  }
  if (currentSong) {
    // The current song is brought to the front so that all the others still follow: with the order
    // 2, 0, 1 and song 1 current, the swap gives 1, 0, 2 and the place becomes 0.
    std::iter_swap(order_.begin(), std::ranges::find(order_, *currentSong));
    place_ = 0;
  }
}

}  // namespace velora::platform
