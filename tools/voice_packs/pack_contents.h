#pragma once

#include "platform/value.h"
#include "tools/voice_packs/clip.h"

namespace velora::voice_packs {

struct Pack {
  QString locale;
  std::vector<Clip> clips;
  /// By their paths in the pack.
  platform::Dictionary propertyLists;
};

/// A pack for each language, from the tables in the folder. Throws `Failure`.
std::vector<Pack> describePacks(const QString& tableFolder);

/// The cheer and the sounds of notifications, which belong to no pack. Throws `Failure`.
std::vector<Clip> describeApplicationSounds(const QString& tableFolder);

}  // namespace velora::voice_packs
