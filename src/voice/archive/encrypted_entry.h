#pragma once

#include <optional>

#include <QByteArray>

namespace velora::voice {

/// An archive entry under the traditional zip encryption, which Debian's minizip writes but is built not to read.
struct EncryptedEntry {
  /// As they lie in the archive.
  QByteArray storedBytes;
  bool deflated = false;
  quint32 checksum = 0;

  /// None for a wrong password or a damaged entry.
  std::optional<QByteArray> content(const QByteArray& password) const;
};

}  // namespace velora::voice
