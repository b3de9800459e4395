/*
 * Draws bytes and UUIDs from one generator, seeded or the system's.
 */
#include "platform/random_source.h"

#include <QUuid>

namespace velora::platform {

RandomSource::RandomSource(std::optional<quint32> seed) {
  if (seed) {
    seeded_.emplace(*seed);
  }
}

QByteArray RandomSource::bytes(int count) {
  QByteArray result(count, Qt::Uninitialized);
  // Each byte uses up a whole 32-bit draw, so changing this changes what a seed yields afterwards.
  std::ranges::generate(result, [this] { return static_cast<char>(next()); });
  return result;
}

QString RandomSource::uuid() {
  QByteArray raw = bytes(16);
  // The version and variant bits of RFC 4122.
  raw[6] = static_cast<char>((raw[6] & 0x0f) | 0x40);
  // For example 0xFF becomes 0xBF, and 0xAB in byte 6 becomes 0x4B.
  raw[8] = static_cast<char>((raw[8] & 0x3f) | 0x80);
  return QUuid::fromRfc4122(raw).toString(QUuid::WithoutBraces).toUpper();
}

}  // namespace velora::platform
