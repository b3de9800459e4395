#include "services/sync/session.h"

#include "platform/secret_store.h"
#include "platform/text.h"

namespace velora::sync {

VLSession::VLSession() : keychain_(u"Velora"_s), session_(keychain_.read()) {
  // A keyring that was locked at the start is read when the runner unlocks it, and the session in it is taken up as
  // at a start: the runner had not signed out, but whatever shows the account must show it now.
  platform::SecretStore::shared().setChangeListener([] {
    if (VLSession* self = sharedOrNull()) {
      self->resumeStoredSession();
    }
  });
}

void VLSession::resumeStoredSession() {
  if (session_) {
    return;
  }
  session_ = keychain_.read();
  if (session_) {
    tellDelegates([this](VLSessionDelegate& delegate) { delegate.sessionDidResume(*this); });
  }
}

VLSession& VLSession::sessionWithDelegate(VLSessionDelegate& delegate) {
  VLSession& self = session();
  self.removeDelegate(delegate);
  self.delegates_.emplace_back(&delegate);
  return self;
}

void VLSession::removeDelegate(const VLSessionDelegate& delegate) {
  std::erase_if(delegates_, [&](const auto& other) { return !other || other.get() == &delegate; });
}

void VLSession::logout() {
  if (!session_) {
    return;
  }
  tellDelegates([this](VLSessionDelegate& delegate) { delegate.sessionWillLogout(*this); });
  store(std::nullopt);
  tellDelegates([this](VLSessionDelegate& delegate) { delegate.sessionDidLogout(*this); });
}

void VLSession::beginSession(const account::CCSession& session, const platform::Value& user) {
  store(session);
  tellDelegates([&](VLSessionDelegate& delegate) { delegate.sessionDidLoginWithUser(*this, user); });
  tellDelegates([this](VLSessionDelegate& delegate) { delegate.sessionDidLogin(*this); });
}

void VLSession::renewAccessToken(const QString& token, platform::Date expiry) {
  if (session_) {
    session_->accessToken = token;
    session_->accessTokenExpiry = expiry;
    keychain_.write(session_);
  }
}

void VLSession::expireSession() {
  if (session_) {
    store(std::nullopt);
    tellDelegates([this](VLSessionDelegate& delegate) { delegate.sessionDidNotLogin(*this); });
  }
}

void VLSession::store(std::optional<account::CCSession> session) {
  session_ = std::move(session);
  keychain_.write(session_);
}

void VLSession::tellDelegates(const std::function<void(VLSessionDelegate&)>& message) {
  // A copy, since delegates come and go as they are told.
  for (const auto& delegate : std::vector(delegates_)) {
    if (delegate) {
      message(*delegate.get());
    }
  }
}

}  // namespace velora::sync
