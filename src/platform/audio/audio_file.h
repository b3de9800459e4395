#pragma once

#include <optional>

#include <QString>

namespace velora::platform {

struct AudioFileInfo {
  /// Above 0.
  double durationSec = 0;
  /// Empty where the file has no such tag.
  QString title;
  QString artist;
  QString album;
};

/// Reads the header and tags of a file; none when it is missing, unreadable or holds no sound.
/// Safe on any thread.
std::optional<AudioFileInfo> readAudioFile(const QString& path);

}  // namespace velora::platform
