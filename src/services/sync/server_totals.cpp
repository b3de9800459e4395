/*
 * Checks the totals that the service reports and writes them to the user defaults. The insights
 * request here and the reply to an uploaded run both go through from() and then store().
 */
#include "services/sync/server_totals.h"

#include "model/settings/settings_keys.h"
#include "platform/text.h"
#include "platform/user_defaults.h"

namespace velora::sync {

std::optional<ServerTotals> ServerTotals::from(const platform::Value& totals) {
  // One missing, infinite or negative figure rejects the whole set, so old and new totals are
  // never mixed. Zero passes.
  for (const QString& key : {u"runs"_s, u"distance"_s, u"duration"_s, u"calories"_s}) {
    if (totals[key].isNull() || !std::isfinite(totals[key].toDouble()) || totals[key].toDouble() < 0) {
      return std::nullopt;
    }
  }
  return ServerTotals{.runs = totals[u"runs"_s].toInt(),
                      .distance = totals[u"distance"_s].toDouble(),
                      .duration = totals[u"duration"_s].toDouble(),
                      .calories = totals[u"calories"_s].toDouble()};
}

// The average is worked out here: 10000 meters in 4000 seconds store 2.5, and a duration of zero
// stores 0 instead of dividing by it.
void ServerTotals::store() const {
  auto& defaults = platform::UserDefaults::standard();
  defaults.set(model::kUDServerRuns, runs);
  defaults.set(model::kUDServerDistanceTotal, distance);
  defaults.set(model::kUDServerDurationTotal, duration);
  defaults.set(model::kUDServerCaloriesTotal, calories);
  // Meters per second, whatever its name says.
  defaults.set(model::KUDServerAveragePace, duration > 0 ? distance / duration : 0.0);
}

TotalsRequest::TotalsRequest() : APIRequest(Access::Session, u"/v1.0/me/running/insights"_s) {}

void TotalsRequest::didReceive(const platform::Value& reply) {
  if (const auto totals = ServerTotals::from(reply[u"totals"_s])) {
    totals->store();
  }
}

}  // namespace velora::sync
