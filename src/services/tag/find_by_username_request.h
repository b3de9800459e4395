#pragma once

#include "services/tag/game_service.h"

namespace velora::tag {

class FindByUsernameDelegate : public virtual platform::Tracked {
public:
  /// None when no member has that name.
  virtual void retrievedUserID(const std::optional<QString>& /*userID*/) {}
  virtual void findByUsernameRequestError() {}
};

/// Looks up a member's id. Starting again and destruction end it silently.
class FindByUsernameRequest {
public:
  explicit FindByUsernameRequest(FindByUsernameDelegate& delegate) : delegate_(&delegate) {}

  /// Without a current user nothing is sent, and the error is reported on the next turn.
  void sendRequest(const QString& screenName);
  const QString& screenName() const { return screenName_; }

private:
  void parseXMLIntoId();
  void requestError();

  platform::WeakRef<FindByUsernameDelegate> delegate_;
  QString screenName_;
  RequestPtr request_;
  platform::Timer refusal_;
};

}  // namespace velora::tag
