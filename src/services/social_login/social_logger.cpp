#include "services/social_login/social_logger.h"

#include <QRegularExpression>

#include "platform/text.h"

namespace velora::social_login {
namespace {

/// Matches the value of a parameter whose name ends like that of a secret. "apiKey" carries the session's token.
QRegularExpression secretIn(const QString& separator, const QString& value) {
  return QRegularExpression(u"(?:token|secret|ticket|apiKey|sig)"_s + separator + uR"(\K)"_s + value,
                            QRegularExpression::CaseInsensitiveOption);
}

}  // namespace

void SocialLogger::addKey(const QString& key, QString value) {
  static const std::array secrets{
      secretIn(uR"("\s*:\s*")"_s, uR"((?:\\.|[^"\\])+)"_s),       // JSON
      secretIn(u">"_s, u"[^<]+"_s),                               // XML
      secretIn(u"="_s, u"[^&#]+"_s),                              // a query
      secretIn(u"%3D"_s, u"(?:(?!%26).)+"_s),                     // a query in a base string
      secretIn(u"%(?:25)?22%(?:25)?3A%(?:25)?22"_s, u"[^&]+"_s),  // JSON in either
  };
  for (const QRegularExpression& secret : secrets) {
    value.replace(secret, u"***"_s);
  }
  text_ += key + u": "_s + value + u"\r\n"_s;
}

void SocialLogger::addFlag(const QString& key, bool value) {
  addKey(key, value ? u"true"_s : u"false"_s);
}

}  // namespace velora::social_login
