#pragma once

#include <functional>
#include <vector>

#include "platform/shared.h"
#include "services/account/session_storage.h"
#include "services/sync/keychain_item.h"

namespace velora::sync {

class VLSession;

class VLSessionDelegate : public virtual platform::Tracked {
public:
  /// At a sign-in every delegate hears the first of these, and then every delegate the second.
  virtual void sessionDidLoginWithUser(VLSession& /*session*/, const platform::Value& /*user*/) {}
  virtual void sessionDidLogin(VLSession& /*session*/) {}
  /// A session that the keychain held all along, but could not give at the start, as from a keyring that was locked,
  /// has been taken up: the runner is signed in as after a start, not anew.
  virtual void sessionDidResume(VLSession& /*session*/) {}
  /// The service no longer accepts the session, which has ended. The user has not asked for that, so the runs stay.
  virtual void sessionDidNotLogin(VLSession& /*session*/) {}
  /// The credentials are still there.
  virtual void sessionWillLogout(VLSession& /*session*/) {}
  virtual void sessionDidLogout(VLSession& /*session*/) {}
};

/// Who is signed in. Make it once the `SecretStore` is ready.
class VLSession : public platform::Shared<VLSession>, public account::SessionStorage {
public:
  VLSession();
  static VLSession& session() { return shared(); }
  /// Also adds the delegate, which is told until it is removed or destroyed.
  static VLSession& sessionWithDelegate(VLSessionDelegate& delegate);
  void removeDelegate(const VLSessionDelegate& delegate);

  bool loggedIn() const { return session_.has_value(); }
  /// Each is empty while nobody is signed in.
  QString veloraId() const { return text(&account::CCSession::veloraId); }
  QString upmId() const { return text(&account::CCSession::upmId); }
  QString screenName() const { return text(&account::CCSession::screenName); }
  QString email() const { return text(&account::CCSession::email); }
  QString pin() const { return text(&account::CCSession::pin); }

  /// Does nothing while nobody is signed in.
  void logout();
  /// While nobody is signed in, takes up the session that the keychain now holds, as it does when the keyring that
  /// was locked at the start is unlocked, and tells the delegates.
  void resumeStoredSession();

  const std::optional<account::CCSession>& storedSession() const override { return session_; }
  void beginSession(const account::CCSession& session, const platform::Value& user) override;
  void renewAccessToken(const QString& token, platform::Date expiry) override;
  void expireSession() override;

private:
  QString text(QString account::CCSession::*field) const { return session_ ? *session_.*field : QString(); }
  void store(std::optional<account::CCSession> session);
  void tellDelegates(const std::function<void(VLSessionDelegate&)>& message);

  KeychainItem keychain_;
  std::optional<account::CCSession> session_;
  std::vector<platform::WeakRef<VLSessionDelegate>> delegates_;
};

}  // namespace velora::sync
