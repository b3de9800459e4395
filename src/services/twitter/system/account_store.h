#pragma once

#include <QFileSystemWatcher>

#include "net/oauth/oauth_token.h"
#include "platform/timer.h"
#include "platform/tracked.h"
#include "platform/value.h"

namespace velora::twitter {

struct SystemAccount {
  QString identifier;
  QString username;

  bool operator==(const SystemAccount&) const = default;
};

/// The device's own Twitter accounts, in the property list that docs/twitter.md describes. Tokens found there are
/// moved to the secret store. Completions come on a later turn.
class AccountStore {
public:
  explicit AccountStore(QString path);

  /// Somebody else has changed the file.
  std::function<void()> onChange;

  const std::vector<SystemAccount>& accounts() const { return accounts_; }
  std::optional<SystemAccount> accountWithIdentifier(const QString& identifier) const;
  static net::OAuthToken credentialOf(const SystemAccount& account);

  bool accessGranted() const { return accessGranted_; }
  /// Asks the user, and remembers a yes.
  void requestAccess(std::function<void(bool granted)> done);
  /// `done` gets none when the account could not be stored.
  void saveAccount(const QString& username, const net::OAuthToken& credential,
                   std::function<void(std::optional<SystemAccount>)> done);

private:
  void load();
  bool save() const;
  void fileChanged();

  QString path_;
  std::vector<SystemAccount> accounts_;
  bool accessGranted_ = false;
  QFileSystemWatcher watcher_;
  platform::DelayedCalls later_;
  platform::Lifetime lifetime_;
};

}  // namespace velora::twitter
