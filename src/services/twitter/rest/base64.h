#pragma once

#include <QString>

namespace velora::twitter {

/// A line feed ends each line that has reached `lineLength`, counted in groups of four; 0 gives one line.
QString base64EncodingWithLineLength(const QByteArray& data, qsizetype lineLength);
/// Skips foreign characters and ends at the first "=". Without one, an incomplete last group is dropped.
QByteArray dataWithBase64EncodedString(const QString& text);

/// Lines of 64 characters with CR LF between them.
QString base64EncodedString(const QByteArray& data);
/// Skips foreign characters, "=" included, and keeps the whole bytes of an incomplete last group.
QByteArray dataFromBase64String(const QString& text);

}  // namespace velora::twitter
