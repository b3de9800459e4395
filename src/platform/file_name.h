#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velora::platform {

// The system names files by bytes, which need not be UTF-8: collections copied from older systems hold names in
// Latin-1 and the like. Qt's own conversion turns such bytes into U+FFFD, after which the name opens nothing. These
// keep each byte that is not part of valid UTF-8 as the lone surrogate U+DC80 + (byte - 0x80), which no valid name
// decodes to, so that every name goes back to its own bytes and a valid name is the same text as Qt makes of it, but
// for a byte order mark at its start, which Qt drops.

/// The name as text, whatever its bytes.
QString fileNameFromBytes(QByteArrayView bytes);
/// The bytes that the system knows the file by: the inverse of `fileNameFromBytes`.
QByteArray bytesOfFileName(QStringView name);
/// A program's arguments, the program's name first, each as `fileNameFromBytes` gives it: the shell passes a file's
/// name on as its bytes, which Qt's own list of the arguments would turn into another name.
QStringList argumentsFromBytes(int argc, const char* const* argv);
/// For a person to read: each kept byte shown as the letter it most likely was, in Latin-1 or, where that has only
/// controls, as older systems wrote them ("Caf\xe9" reads "Café", "Don\x92t" reads "Don’t").
QString readableFileName(QStringView name);
/// Whether the name keeps a byte that is not valid UTF-8, which Qt's own file functions cannot reach.
bool hasKeptBytes(QStringView name);
/// A path that Qt found under the folder named by `folder`'s bytes, as from the environment or the working folder, with
/// that folder's own bytes: Qt reads such a name as UTF-8, and turns a byte that is not into U+FFFD, after which the
/// path names another folder. Any other path is as it was.
QString exactlyUnder(const QByteArray& folder, const QString& location);
/// The same under the home folder, as from `QStandardPaths`.
QString exactlyUnderHome(const QString& location);
/// The name made absolute against the working folder, and clean, keeping the bytes of both: Qt's own way goes through
/// the bytes of the name as UTF-8, which turns each kept byte into U+FFFD.
QString absoluteFileName(const QString& name);

}  // namespace velora::platform
