#pragma once

#include "services/social_login/social_logger.h"
#include "services/social_login/social_object.h"

namespace velora::social_login {

// The service has many more codes than these.
inline constexpr int kCanceledByUser = 200001;
inline constexpr int kMissingParameter = 400002;
inline constexpr int kInvalidSession = 403000;
inline constexpr int kRequestExpired = 403002;
/// A reply that cannot be read, or a failure that names no code.
inline constexpr int kUnspecifiedError = 500000;
inline constexpr int kNoConnection = 500026;

/// The outcome of a call: what the service said, or an error found on this side.
struct SocialResponse {
  /// Reads a reply in JSON or XML.
  static SocialResponse withResponseText(const QString& text, SocialLogger trace = {});
  static SocialResponse withResponseData(SocialObject data, SocialLogger trace = {});
  /// Without a message, it has that of the code. `format` is "json" unless given; any other means XML.
  static SocialResponse withError(int code, const QString& format, const QString& method, SocialLogger trace = {},
                                  const QString& message = {});
  static QString getErrorMessage(int code);

  bool succeeded() const { return errorCode == 0; }

  int errorCode = 0;
  QString errorMessage = {};
  /// Empty for a reply in XML and for an error found on this side.
  SocialObject data = {};
  QString responseText = {};
  SocialLogger trace = {};
};

/// The format in which a call with these parameters is answered.
QString formatOf(const SocialObject& params);

}  // namespace velora::social_login
