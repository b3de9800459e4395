#pragma once

#include <functional>
#include <map>

#include "tools/standin/exchange.h"
#include "tools/standin/member_directory.h"
#include "tools/standin/run_archive.h"

namespace velora::standin {

/// The account API of docs/service.md. It owns the members and their runs, which other services share.
class AccountService : public Service {
public:
  struct Call {
    const Request& request;
    /// The JSON body.
    platform::Value parameters;
    /// The holder of the access token, if any.
    MemberID member;
  };
  enum class Access { Open, Member };
  using Handler = std::function<Response(const Call&)>;

  explicit AccountService(const QString& folder);

  MemberDirectory& members() { return members_; }
  RunArchive& runs() { return runs_; }

  void addRoute(const QString& path, Access access, Handler handler);
  /// The reply of every way of signing in: a new session and the user.
  Response signIn(MemberID member);
  static Response json(platform::Dictionary body, int status = 200);
  static Response refusal(int status, const char* reason);

  Response handle(const Request& request) override;

private:
  void addSignInRoutes();
  void addMemberRoutes();
  void addRunRoutes();
  Response registerMember(const Call& call);
  Response logIn(const Call& call);
  Response refreshToken(const Call& call);
  Response checkMail(const Call& call) const;
  Response updateUser(const Call& call);
  Response listFriends(const Call& call) const;
  Response setDevice(const Call& call, bool isWanted);
  Response audit(const Call& call);

  MemberDirectory members_;
  RunArchive runs_;
  std::map<QString, std::pair<Access, Handler>> routes_;
};

}  // namespace velora::standin
