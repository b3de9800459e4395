#pragma once

#include <QFile>

#include "platform/shared.h"

namespace velora::platform {

/// The application's private folders, which it has to itself while this object lives.
class Folders : public Shared<Folders> {
public:
  /// Everything lies under `dataDir` or, when that is empty, under the XDG data and cache homes.
  /// Throws `StartupError` when the folders cannot be made, or are another user's, and `AlreadyRunning` when another
  /// instance is using them.
  explicit Folders(const QString& dataDir);

  /// Each answers the folder itself, or the path of `name` in it.
  QString data(const QString& name = {}) const;
  QString documents(const QString& name = {}) const;
  QString library(const QString& name = {}) const;
  QString caches(const QString& name = {}) const;
  /// Where the instance that has the folders listens for later starts on them.
  QString instanceChannel() const;

private:
  /// Throws `why`, or that the folders are another user's.
  [[noreturn]] void refuse(const QString& why) const;

  QString data_;
  QString caches_;
  QFile lock_;
};

}  // namespace velora::platform
