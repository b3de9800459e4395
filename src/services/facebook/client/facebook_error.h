#pragma once

#include "platform/value.h"

namespace velora::facebook {

inline constexpr QStringView kFacebookErrorDomain = u"FacebookErrorDomain";
/// The request or the page never got an answer, or one whose HTTP status is all that it says.
inline constexpr QStringView kTransportErrorDomain = u"TransportErrorDomain";
inline constexpr int kGeneralErrorCode = 10000;

struct FacebookError {
  static FacebookError transport(int code, const QString& description);

  /// The service's own words for it, or else the transport's.
  QString description() const;
  bool isAboutChangedPassword() const;
  /// Whether signing in again may help.
  bool isAboutToken() const;

  QStringView domain = kFacebookErrorDomain;
  int code = kGeneralErrorCode;
  /// The reply that told of the error.
  platform::Value userInfo;
};

}  // namespace velora::facebook
