#pragma once

#include "tools/voice_packs/clip.h"

namespace velora::voice_packs {

/// Encoded clips in a folder, each named for the digest of its recipe. Several builds may fill it at once.
class ClipCache {
public:
  /// Throws `Failure`, as does `synthesizeMissing`.
  explicit ClipCache(QString folder);

  /// Works on every core, and answers how many clips it had to make.
  size_t synthesizeMissing(const std::vector<Clip>& clips) const;
  QString pathOf(const Recipe& recipe) const;

private:
  void synthesize(const std::vector<const Recipe*>& batch) const;

  QString folder_;
};

}  // namespace velora::voice_packs
