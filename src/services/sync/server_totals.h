#pragma once

#include <optional>

#include "services/account/api_request.h"

namespace velora::sync {

/// The sums over all of the user's runs on the service, in meters, seconds and kilocalories.
struct ServerTotals {
  /// None unless all four are there.
  static std::optional<ServerTotals> from(const platform::Value& totals);

  /// Puts them into the settings, where Home and the congratulations read them.
  void store() const;

  int runs = 0;
  double distance = 0;
  double duration = 0;
  double calories = 0;
};

/// Fetches the run insights, and stores their totals.
class TotalsRequest : public account::APIRequest {
public:
  TotalsRequest();

private:
  void didReceive(const platform::Value& reply) override;
  // The next upload or pull brings them too.
  void didFail(const account::ServiceError&) override {}
};

}  // namespace velora::sync
