/*
 * Recognises a seven-digit PIN, alone or within a page's text.
 */
#include "services/twitter/pin/pin_text.h"

#include <QRegularExpression>

#include "platform/text.h"

namespace velora::twitter {

bool isPin(const QString& text) {
  static const QRegularExpression pin(uR"(\A[0-9]{7}\z)"_s);
  return pin.match(text).hasMatch();
}

QString locateAuthPin(const QString& pageText) {
  // "12345678" gives nothing: neither the first seven digits nor the last seven stand alone.
  static const QRegularExpression pin(u"(?<![0-9])[0-9]{7}(?=[^0-9])"_s);
  return pin.match(pageText).captured();
}

}  // namespace velora::twitter
