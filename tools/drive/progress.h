#pragma once

#include <QStringList>

#include "platform/date.h"

namespace velora::drive {

/// How far a script has come, and what of the world outside the application goes on when its process ends.
struct Progress {
  enum class Ending { None, Restart, Kill };

  static Progress load(const QString& path);
  void save(const QString& path) const;

  int lineNumber = 0;
  platform::Date now;
  /// How the script has asked the process to end.
  Ending ending = Ending::None;
  /// Events whose effect lasts: "offline", "gps-lost".
  QStringList conditions;
  /// The phrases played since the last `spoken` and since the last `heard`.
  QStringList unprinted;
  QStringList unheard;
};

}  // namespace velora::drive
