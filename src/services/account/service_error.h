#pragma once

#include <QString>

namespace velora::net {
class HTTPRequest;
}

namespace velora::account {

/// Why a request to the Velora services came to nothing.
struct ServiceError {
  enum class Kind {
    Unreachable,
    /// A failure of the server, or a reply that cannot be read. Trying again may help.
    Faulty,
    /// The service understood the request and said no.
    Refused,
    /// There is no session, or the service no longer accepts it.
    SignedOut,
  };

  /// For an exchange that failed, or whose reply is not what was asked for.
  static ServiceError of(const net::HTTPRequest& exchange);
  static ServiceError unreadable();
  static ServiceError signedOut();
  /// A file at this path could not be written: its disk is read-only, or else full.
  static ServiceError cannotWrite(const QString& path);

  Kind kind = Kind::Faulty;
  /// Localized, and fit to show.
  QString description;
  /// The service's own word for a refusal, such as "wrong_password".
  QString reason = {};
};

}  // namespace velora::account
