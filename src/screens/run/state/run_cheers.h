#pragma once

#include "model/records/workout.h"
#include "platform/notification_center.h"

namespace velora::screens {

/// With cheer-me-on switched on: posts to the runner's feed, then reads the post's comments and likes in turn for as
/// long as the run is running and the network is there, and stores them as the run's cheers.
class RunCheers {
public:
  /// `announce` gets the number of cheers so far whenever new ones have come.
  RunCheers(model::Ref<model::Workout> workout, std::function<void(unsigned count)> announce);

  void setRunning(bool running);

private:
  void reachabilityChanged(const platform::Notification& notification);
  void shareToFacebook();
  void cancelFacebookSharing();
  void postCheer();
  void pollLaterFor(model::CheerType type);
  void pollFor(model::CheerType type);
  void cheersReceived(model::CheerType type, const platform::Value& reply);

  model::Ref<model::Workout> workout_;
  std::function<void(unsigned)> announce_;
  unsigned likeCommentCounter_ = 0;
  bool running_ = false;
  /// The runner would not, or could not, sign in, and is not asked again during this run.
  bool gaveUp_ = false;
  /// The next attempt to post, or the next poll.
  platform::Timer nextStep_;
  platform::Observations observations_;
  platform::Lifetime lifetime_;
};

}  // namespace velora::screens
