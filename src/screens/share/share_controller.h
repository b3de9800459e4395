#pragma once

#include "model/records/workout.h"
#include "platform/timer.h"
#include "screens/share/composer/facebook_cog_controller.h"
#include "screens/share/composer/facebook_message_controller.h"

namespace velora::screens {

class ShareControllerDelegate : public virtual platform::Tracked {
public:
  /// Twitter presents its own screens over this one.
  virtual ui::Screen& hostScreen() = 0;
  virtual void presentModalViewController(ui::ScreenPtr screen) = 0;
  virtual void dismissModalViewController(bool animated) = 0;
  /// To be shown in an alert.
  virtual void postFailedWithErrorTitle(const QString& title, const QString& description) = 0;
  /// The run has been posted.
  virtual void reloadTable() {}
};

/// Shares one finished run, and after the first post to a network offers to share every run there.
class ShareController : public FacebookCOGControllerDelegate, public FacebookMessageControllerDelegate {
public:
  explicit ShareController(model::Ref<model::Workout> workout) : workout_(std::move(workout)) {}

  void setDelegate(ShareControllerDelegate* delegate) { delegate_ = delegate; }

  /// Signs in if need be, and shows the composer.
  void shareToFacebook();
  /// With the composer, or else at once. Does nothing for a run that has been tweeted.
  void shareToTwitterManually(bool withComposer);

  void facebookCOGControllerDidComplete(const std::optional<QString>& message, bool mapOn) override;
  void facebookMessageControllerDidComplete(const QString& message) override;
  void facebookMessageControllerDidCancel() override;

private:
  void presentComposer();
  void postWorkoutMessage(const std::optional<QString>& message, bool shareMap);
  void facebookPostDidSucceed();
  void tweetDidSucceed();
  void tweetDidFail(int errorCode);
  /// With no service set for the network, tells the delegate so, rather than take the runner through screens whose post
  /// could not go anywhere, and answers true.
  bool saidNoService(const QString& network, const QString& address);

  model::Ref<model::Workout> workout_;
  platform::WeakRef<ShareControllerDelegate> delegate_;
  /// Kept, with its friends, for a second share.
  std::shared_ptr<FacebookCOGController> facebookCOGController_;
  platform::Timer twitterOffer_;
};

}  // namespace velora::screens
