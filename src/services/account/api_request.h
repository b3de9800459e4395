#pragma once

#include <functional>
#include <memory>

#include "net/http/http_request.h"
#include "platform/timer.h"
#include "platform/value.h"
#include "services/account/service_error.h"
#include "services/account/session_storage.h"

namespace velora::account {

/// One call of the account API, in JSON. A call that needs the session renews an expired access token by itself.
///
/// Every start ends in one callback, on a later turn, which may destroy the request. Destroying it earlier ends it
/// silently. A call goes on with the session that it was started in, so one that is started just before signing out
/// still arrives.
class APIRequest {
public:
  virtual ~APIRequest() = default;

  void start();

protected:
  enum class Access { Open, Session };

  /// With parameters it is a POST, otherwise a GET.
  APIRequest(Access access, QString path, platform::Value parameters = {});

  /// The reply is a dictionary, and came with a status of 2xx.
  virtual void didReceive(const platform::Value& reply) = 0;
  virtual void didFail(const ServiceError& error) = 0;

  net::HTTPRequest& httpRequest() { return *exchange_; }

  /// Calls a copy of the callback, if there is one, since it may destroy its holder.
  template <typename Callback, typename... Arguments>
  static void tell(Callback callback, Arguments&&... arguments) {
    if (callback) {
      callback(std::forward<Arguments>(arguments)...);
    }
  }

private:
  void prepare(const QString& path, const platform::Value& parameters, void (APIRequest::*onEnd)());
  void call();
  void callDidEnd();
  void refreshToken();
  void refreshDidEnd();
  /// Null once the user has signed out, or in anew.
  SessionStorage* storageOfSession() const;

  Access access_;
  QString path_;
  platform::Value parameters_;
  QString basepath_;
  std::optional<CCSession> session_;
  bool hasRefreshed_ = false;
  std::unique_ptr<net::HTTPRequest> exchange_;
  platform::Timer refusal_;
};

}  // namespace velora::account
