/*
 * Copies a folder tree file by file, going on past failures and answering whether everything
 * arrived.
 */
#include "platform/folder_copy.h"

#include <QDir>

#include "platform/files.h"

namespace velora::platform {
namespace {

bool copyFile(const QString& source, const QString& destination, CopyMode mode) {
  if (mode == CopyMode::KeepExisting && QFileInfo::exists(destination)) {
    return true;
  }
  const std::optional<QByteArray> bytes = readFile(source);
  // A missing destination reads as no value, which differs even from an empty source, so an empty
  // file is still created. Equal contents are not written again.
  return bytes && (bytes == readFile(destination) || writeFileAtomically(destination, *bytes));
}

}  // namespace

bool recursivelyCopyContents(const QString& source, const QString& destination, CopyMode mode) {
  const QDir folder(source);
  if (!folder.exists() || !QDir().mkpath(destination)) {
    return false;
  }
  bool copiedAll = true;
  // Links are left out: they could lead out of the folder, or round in a circle.
  for (const QFileInfo& entry :
       folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
    const QString target = destination + u'/' + entry.fileName();
    // `&=` evaluates its right side even after a failure: of three entries where the second fails,
    // the third is still copied, and the answer is false.
    copiedAll &= entry.isDir() ? recursivelyCopyContents(entry.filePath(), target, mode)
                               : copyFile(entry.filePath(), target, mode);
  }
  return copiedAll;
}

}  // namespace velora::platform
