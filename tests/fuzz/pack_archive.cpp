// sources: voice/archive/*.cpp platform/*.cpp
// packages: minizip zlib libplist-2.0 Qt6DBus
// libs: -lqt6keychain
// seeds: build/fuzz-seeds/pack_archive/*
// Its seeds alone reach 174 edges, and three minutes from them under the sanitizers 242;
// from none, 52: nothing in minizip guides it.

#include "voice/archive/pack_archive.h"

#include <QTemporaryDir>

#include "platform/files.h"

using namespace velora;

/// A language pack as downloaded, unpacked into a folder of its own; the first byte says whether a password is given.
/// Nothing may land beside that folder.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  static QTemporaryDir room(QStringLiteral("/dev/shm/velora-fuzz-XXXXXX"));
  const QString pack = room.filePath(QStringLiteral("pack.zip"));
  const QString folder = room.filePath(QStringLiteral("pack"));
  if (!platform::writeFileAtomically(pack, QByteArray(data + 1, static_cast<qsizetype>(size - 1)))) {
    std::abort();
  }
  voice::PackArchive archive;
  if (archive.openForUnpacking(pack, data[0] & 1 ? QStringLiteral("secret") : QString())) {
    archive.unpackTo(folder, data[0] & 2);
    archive.closeUnpacked();
  }
  QDir(folder).removeRecursively();
  QFile::remove(pack);
  if (!QDir(room.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
    std::abort();
  }
  return 0;
}
