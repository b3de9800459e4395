/*
 * Percent-encoding and Base64 helpers for OAuth. Encoding works on the UTF-8 bytes and leaves only
 * letters, digits and - . _ ~ as they are.
 */
#include "net/oauth/oauth_encoding.h"

#include <QRegularExpression>

#include "platform/text.h"

namespace velora::net {
namespace {

constexpr qsizetype kLineLength = 72;

}  // namespace

QString URLEncodedString(const QString& text) {
  return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

QString URLDecodedString(const QString& text) {
  // A percent sign without two hex digits after it becomes %25 first, so 50% off decodes to
  // itself.
  static const QRegularExpression strayPercent(u"%(?![0-9A-Fa-f]{2})"_s);
  return QString::fromUtf8(QByteArray::fromPercentEncoding(QString(text).replace(strayPercent, u"%25"_s).toUtf8()));
}

QString normalizedEncoding(const QString& text) {
  // Decoding first avoids encoding twice: a b and a%20b both give a%20b.
  return URLEncodedString(URLDecodedString(text));
}

QString URLStringWithoutQuery(const QString& url) {
  return url.section(u'?', 0, 0);
}

size_t estimateBase64EncodedDataSize(size_t inputSize) {
  const size_t characters = 4 * ((inputSize + 2) / 3);
  // Only full lines get a two-byte ending: 54 bytes give 72 characters and a size of 74, and 55
  // give 76 and 78.
  return characters + 2 * (characters / kLineLength);
}

std::optional<size_t> base64EncodeData(const QByteArray& input, std::span<char> output) {
  const size_t size = estimateBase64EncodedDataSize(input.size());
  if (size > output.size()) {
    return std::nullopt;
  }
  const QByteArray characters = input.toBase64();
  auto next = output.begin();
  for (qsizetype start = 0; start < characters.size(); start += kLineLength) {
    QByteArray line = characters.mid(start, kLineLength);
    // A last line of exactly 72 characters is ended too, which keeps the bytes written equal to
    // the estimate.
    if (line.size() == kLineLength) {
      line += "\r\n";
    }
    next = std::ranges::copy(line, next).out;
  }
  return size;
}

}  // namespace velora::net
