#pragma once

#include <QString>

namespace velora::twitter {

struct TwitterError {
  /// The code is the reply's status.
  static inline const QString kHttpDomain = QStringLiteral("HTTP");
  /// No reply came; the code is a `net::HTTPError::Code`.
  static inline const QString kTransportDomain = QStringLiteral("Transport");
  /// The reply could not be understood.
  static inline const QString kReplyDomain = QStringLiteral("Reply");

  QString domain;
  int code = 0;
  QString description = {};
};

}  // namespace velora::twitter
