#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velora::platform {

std::optional<QByteArray> readFile(const QString& path);
/// The same, opened by the bytes of the name as `fileNameFromBytes` keeps them, which Qt's own file functions reach
/// only where they are UTF-8; none for a file in Qt's resources. When it cannot be read, `why` says why, as the system
/// does ("No such file or directory").
std::optional<QByteArray> readNamedFile(const QString& path, QString* why = nullptr);

/// Afterwards the file holds all the new bytes or, on failure or a crash, all the old ones. Makes missing folders.
/// Only its owner can read it.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

/// Renames a file that cannot be used to a free name beside it, and answers that name. The files that belong to it,
/// named by its path and one of `companionSuffixes`, go along with the same suffixes, so that they still belong to it;
/// a name is free only when none of these is taken.
std::optional<QString> setFileAside(const QString& path, const QStringList& companionSuffixes = {});

enum class ReadOnlyPart { None, Disk, File };
/// What keeps this file or folder from being written, as far as the system tells: the disk that holds it, also one
/// that the kernel turned read-only after an error, or the file itself.
ReadOnlyPart readOnlyPart(const QString& path);
/// Why a file that may not be written is so, as the end of a sentence about it: "as the file is read-only".
QString readOnlyReason(ReadOnlyPart part);

/// Whether `name`, which may come from outside, names an entry directly inside a folder.
bool isPlainFileName(const QString& name);

}  // namespace velora::platform
