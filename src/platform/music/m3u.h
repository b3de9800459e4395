#pragma once

#include <QStringList>

namespace velora::platform {

/// The absolute paths that an `.m3u` or `.m3u8` file lists, in its order and without internet streams, each as
/// `fileNameFromBytes` gives it. Empty when the file cannot be read.
QStringList readM3u(const QString& path);

}  // namespace velora::platform
