#pragma once

#include "platform/notification_center.h"
#include "services/twitter/system/account_store.h"
#include "services/twitter/twitter_wrapper.h"

namespace velora::twitter {

inline constexpr platform::NotificationName kDidConnectToAccount{"genTwitterConnectDidConnectToAccountNotification"};
inline constexpr platform::NotificationName kDidNotConnectToAccount{
    "genTwitterConnectDidNotConnectToAccountNotification"};
inline constexpr platform::NotificationName kAccountStoreDidChange{
    "genTwitterConnectAccountStoreDidChangeNotification"};
/// Its object is the `PostResult`. Under `kDataKey` its user information has "success" and, where the reply told
/// them, "error_str" and the user's "id_str".
inline constexpr platform::NotificationName kTweetResult{"genTwitterConnectTweetResultNotification"};
inline const QString kDataKey = QStringLiteral("genTwitterConnectDataKey");

/// The connection through one of the device's own Twitter accounts. Every outcome is a notification.
class GenTwitterConnect : public platform::Shared<GenTwitterConnect> {
public:
  explicit GenTwitterConnect(AccountStore& store);
  ~GenTwitterConnect() { store_.onChange = {}; }
  static GenTwitterConnect& sharedInstance() { return shared(); }

  /// Asks nobody.
  bool isAuthorized();
  /// Takes the account chosen before, or else the first.
  void connect();
  /// Takes the account of that name, which is made from the token if there is none.
  void connectToAccountWithUsername(const QString& username, const QString& token, const QString& tokenSecret);
  void clearAccountIdentifier();
  void clearStoredSettings();

  /// Whether a sign-in by PIN is waiting to become an account. True at most once per installation.
  bool needToMigrateExistingAccount();
  void migrateExistingAccount();

  /// For the caller to present. It posts and dismisses itself.
  std::shared_ptr<ui::Screen> tweetSheetWithPost(const QString& text);
  void autoPost(const QString& text);

  static void displayCreateAccountAlert();

private:
  using ReplyHandler = std::function<void(PostResult, const platform::Value& reply)>;

  std::optional<SystemAccount> accountWithSavedIdentifier() const;
  std::optional<SystemAccount> preferredAccount() const;
  void withAccess(std::function<void()> action);
  /// Without an account, reports that it could not connect.
  void connectToAccount(const std::optional<SystemAccount>& account);
  void post(const QString& text, const std::optional<SystemAccount>& account, ReplyHandler done);

  AccountStore& store_;
  bool authorized_ = false;
  platform::Lifetime lifetime_;
};

}  // namespace velora::twitter
