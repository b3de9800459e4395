#pragma once

#include <stdexcept>
#include <vector>

#include <QString>

namespace velora::voice_packs {

/// Ends the program with its message.
struct Failure : std::runtime_error {
  explicit Failure(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct Utterance {
  /// A language of espeak-ng, with its variant: "de+f3".
  QString voice;
  /// Words, or phonemes in double brackets.
  QString text;
  /// From 0 to 99.
  int pitch = 50;
  /// Counted from the start of the clip.
  double startSec = 0;
};

/// All that decides how a clip sounds.
struct Recipe {
  std::vector<Utterance> utterances;
  /// How long a crowd claps along.
  double applauseSec = 0;
};

struct Clip {
  /// Relative to the folder that the clip is put in.
  QString path;
  Recipe recipe;
};

}  // namespace velora::voice_packs
