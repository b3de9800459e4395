#pragma once

#include "tools/standin/social_pages.h"

namespace velora::standin {

class AccountService;

/// The social login service: its pages, and its methods, whose signatures and timestamps it checks.
class SocialService : public Service {
public:
  SocialService(const QString& path, FacebookNetwork& facebook, TwitterNetwork& twitter);

  Response handle(const Request& request) override;
  /// Lets the account service sign in whoever brings a ticket that this service vouches for.
  void serve(AccountService& accounts);

  /// How far the service's clock is ahead.
  double clockOffsetSec = 0;
  double ticketLifeSec = 300;
  platform::Array errorReportRules;

private:
  struct Ticket {
    QString sessionToken;
    platform::Date expiry;
  };

  platform::Dictionary call(const Request& request);
  /// The error for a call that does not prove its session; null for one that does.
  platform::Value objectionTo(const Request& request, const Parameters& params) const;
  platform::Dictionary sessionInfo(const QString& token, const QString& provider);
  platform::Dictionary removeConnection(const QString& uid, const QString& provider);
  platform::Dictionary publish(const QString& uid, const QString& action);
  /// The user's information; null for a ticket that is forged, stale, or another application's.
  platform::Value verifyTicket(const QString& ticket, const QString& apiKey) const;
  platform::Date now() const { return platform::Date::now() + clockOffsetSec; }

  TwitterNetwork& twitter_;
  SocialDirectory directory_;
  SocialPages pages_;
  std::map<QString, Ticket> tickets_;
};

}  // namespace velora::standin
