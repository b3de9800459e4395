#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "platform/tracked.h"

namespace velora::voice {

class PackArchiveDelegate : public virtual platform::Tracked {
public:
  virtual void errorMessage(const QString& /*text*/) {}
  /// Asked about each file that is there already, unless the caller has said to overwrite.
  virtual bool overWriteOperation(const QString& /*path*/) { return true; }
};

/// Reads and writes zip archives. An empty password means none.
class PackArchive {
public:
  PackArchive() = default;
  ~PackArchive();
  PackArchive(const PackArchive&) = delete;
  PackArchive& operator=(const PackArchive&) = delete;

  void setDelegate(PackArchiveDelegate* delegate) { delegate_ = delegate; }

  bool openForUnpacking(const QString& path, const QString& password = {});
  /// Stops with false at an entry that is damaged, cannot be written or would lie outside `folder`. What came before
  /// it stays, so unpack into a folder that can be thrown away.
  bool unpackTo(const QString& folder, bool overWrite);
  /// True when there was nothing to close.
  bool closeUnpacked();

  bool createArchive(const QString& path, const QString& password = {});
  bool addFileToZip(const QString& file, const QString& newName);
  /// False when there was nothing to close.
  bool closeArchive();

  /// The earliest date that an entry can have.
  static QDateTime date1980();

private:
  struct Entry;

  std::optional<Entry> currentEntry() const;
  bool unpackCurrentEntry(const QString& folder, bool overWrite);
  std::optional<QByteArray> readAndCloseEntry(const Entry& entry);
  /// Answers false, for the caller to pass on.
  bool outputErrorMessage(const QString& text) const;
  bool mayOverWrite(const QString& path) const;

  void* zipFile_ = nullptr;
  void* unzFile_ = nullptr;
  QByteArray password_;
  platform::WeakRef<PackArchiveDelegate> delegate_;
};

}  // namespace velora::voice
