#pragma once

#include <QString>

namespace velora::platform {

/// Tells backup programs that what lies at `path` can be had again. False where the file system keeps no attributes.
bool addSkipBackupAttribute(const QString& path);

}  // namespace velora::platform
