/*
 * Writes a script's progress to a file and reads it back, so that a later process can go on from
 * it.
 */
#include "tools/drive/progress.h"

#include <QDataStream>

#include "platform/startup_error.h"
#include "platform/text.h"

namespace velora::drive {

Progress Progress::load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw platform::StartupError(u"Cannot read %1: %2"_s.arg(path, file.errorString()));
  }
  Progress progress;
  double nowSec = 0;
  // Must read the fields in the order in which save() writes them, since the stream holds no
  // names.
  QDataStream(&file) >> progress.lineNumber >> nowSec >> progress.ending >> progress.conditions >> progress.unprinted >>
      progress.unheard;
  progress.now = platform::Date::since1970(nowSec);
  return progress;
}

void Progress::save(const QString& path) const {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    QDataStream(&file) << lineNumber << now.secondsSince1970() << ending << conditions << unprinted << unheard;
  }
  // flush() also fails on a file that did not open, so this one check covers both cases.
  if (!file.flush()) {
    throw platform::StartupError(u"Cannot write %1: %2"_s.arg(path, file.errorString()));
  }
}

}  // namespace velora::drive
