#pragma once

#include <optional>
#include <span>

#include <QString>

namespace velora::net {

/// Escapes all but letters, digits and "-._~".
QString URLEncodedString(const QString& text);
/// A percent sign that starts no escape stands for itself.
QString URLDecodedString(const QString& text);
/// Decodes and encodes again, so that text which is encoded already stays as it is.
QString normalizedEncoding(const QString& text);
QString URLStringWithoutQuery(const QString& url);

size_t estimateBase64EncodedDataSize(size_t inputSize);
/// Writes lines of 72 characters, each full one ended by CR LF, and answers their size. None, with nothing written,
/// when `output` is too small.
std::optional<size_t> base64EncodeData(const QByteArray& input, std::span<char> output);

}  // namespace velora::net
