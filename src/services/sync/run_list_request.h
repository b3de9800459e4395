#pragma once

#include <map>
#include <optional>

#include "services/account/api_request.h"

namespace velora::model {
class Workout;
}

namespace velora::sync {

/// Pulls the user's runs into the store, and the totals into the settings. A list that is incomplete or has a
/// malformed run changes nothing, and whatever happens on the device during the pull outranks the list.
class RunListRequest : public account::APIRequest {
public:
  using Completion = std::function<void(std::optional<account::ServiceError>)>;

  explicit RunListRequest(Completion completion);

  /// Whether the merged list let runs that were waiting for it be uploaded.
  bool releasedRuns() const { return releasedRuns_; }

private:
  void didReceive(const platform::Value& reply) override;
  void didFail(const account::ServiceError& error) override { tell(completion_, error); }

  void merge(const platform::Array& listed);
  bool mayTakeTags(const model::Workout& run) const;

  Completion completion_;
  /// The synced runs when the pull began, by service id, with their revisions; none for a run with unsent tags.
  std::map<qint64, std::optional<unsigned>> syncedAtStart_;
  bool releasedRuns_ = false;
};

}  // namespace velora::sync
