#pragma once

#include <optional>

#include <QString>

#include "services/account/session_storage.h"

namespace velora::sync {

/// A session in the `SecretStore`.
class KeychainItem {
public:
  explicit KeychainItem(const QString& identifier);

  /// None unless all of it is there.
  std::optional<account::CCSession> read() const;
  void write(const std::optional<account::CCSession>& session) const;

private:
  QString key_;
};

}  // namespace velora::sync
