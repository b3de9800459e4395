#pragma once

#include <filesystem>

#include <QString>

namespace velora::test {

struct AudioTags {
  QString title;
  QString artist;
  QString album;
};

/// Writes silence of this length (8 kB a second), making the folders on its way, and answers the path as
/// `platform::fileNameFromBytes` gives it, whatever the bytes of the name. The content is WAV whatever the extension,
/// which the players accept, so it can stand for a clip of any name.
QString writeAudioFile(const std::filesystem::path& file, double durationSec, const AudioTags& tags = {});

}  // namespace velora::test
