#pragma once

#include <QByteArray>
#include <QRandomGenerator>

#include "platform/shared.h"

namespace velora::platform {

/// The system's secure random numbers or, given a seed, the same numbers every time. Main thread only.
class RandomSource : public Shared<RandomSource> {
public:
  explicit RandomSource(std::optional<quint32> seed = std::nullopt);

  quint32 next() { return generator().generate(); }
  /// From 0 to `bound` - 1; 0 when there is nothing to choose from.
  int below(int bound) { return bound > 0 ? generator().bounded(bound) : 0; }
  /// From 0 up to, but without, 1.
  double fraction() { return generator().generateDouble(); }
  QByteArray bytes(int count);
  /// A random UUID in capitals, with its hyphens.
  QString uuid();

private:
  QRandomGenerator& generator() { return seeded_ ? *seeded_ : *QRandomGenerator::system(); }

  std::optional<QRandomGenerator> seeded_;
};

}  // namespace velora::platform
