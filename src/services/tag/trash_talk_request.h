#pragma once

#include "services/tag/game_service.h"

namespace velora::tag {

class TrashTalkRequest;

class TrashTalkRequestDelegate : public virtual platform::Tracked {
public:
  /// The reply is in `currentHTTPRequest`. Both may destroy the request.
  virtual void trashTalkRequestDidFinish(TrashTalkRequest& request) = 0;
  virtual void trashTalkRequestDidFail(TrashTalkRequest& request) = 0;
};

/// Asks for the user's active games, those finished since `kUDfinishedGamesSinceDate`, and the banner's comments.
class TrashTalkRequest {
public:
  explicit TrashTalkRequest(TrashTalkRequestDelegate& delegate) : delegate_(&delegate) {}

  /// Does nothing without a current user. An earlier exchange ends silently, as with `cancel`.
  void sendRequest();
  void cancel() { request_.reset(); }

  const net::HTTPRequest* currentHTTPRequest() const { return request_.get(); }

private:
  platform::WeakRef<TrashTalkRequestDelegate> delegate_;
  RequestPtr request_;
};

}  // namespace velora::tag
