#pragma once

#include <optional>

#include <QByteArrayView>
#include <QString>

namespace velora::platform {

/// The folder that the desktop names for `kind`, such as "MUSIC" for XDG_MUSIC_DIR, in `user-dirs.dirs` of the
/// configuration home, as `fileNameFromBytes` gives it. The file is read by its bytes, as the shell that the format is
/// written for reads it: Qt's own reading takes it as UTF-8, and a folder whose name is not would be another folder.
/// None where the file, or a line for `kind` in one of the two forms that the format allows, is missing.
std::optional<QString> userDirectory(QByteArrayView kind);

}  // namespace velora::platform
