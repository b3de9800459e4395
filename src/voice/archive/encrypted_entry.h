#pragma once

#include <optional>

#include <QByteArray>

namespace velora::voice {

/// An archive entry under the traditional zip encryption. Debian's minizip is built not to read these, and what it
/// writes other programs cannot open.
struct EncryptedEntry {
  /// Deflated. Needs the shared `RandomSource`.
  static EncryptedEntry of(const QByteArray& content, const QByteArray& password);

  /// As they lie in the archive.
  QByteArray storedBytes;
  bool deflated = false;
  quint32 checksum = 0;

  /// None for a wrong password or a damaged entry.
  std::optional<QByteArray> content(const QByteArray& password) const;
};

}  // namespace velora::voice
