/*
 * Posts one run to Facebook or Twitter and turns the outcome into calls on the delegate. Both
 * paths first check that the network has a service address, then go through a composer or, for
 * Twitter, possibly straight to the post. A success reloads the delegate's table and may bring up
 * the auto-share offer, which stored flags hold back later. The delegate is a weak reference,
 * tested before each use because it may be gone when an answer arrives.
 */
#include "screens/share/share_controller.h"

#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "screens/share/auto_share_controller.h"
#include "services/analytics/page_tracking.h"
#include "services/facebook/client/addresses.h"
#include "services/facebook/facebook_connector.h"
#include "services/facebook/run_posts.h"
#include "services/twitter/run_tweets.h"
#include "services/twitter/twitter_engine.h"
#include "services/twitter/twitter_settings.h"

namespace velora::screens {
namespace {

using platform::localized;
using platform::UserDefaults;

// Time for the tweet composer to leave.
constexpr double kTwitterOfferDelaySec = 1;
// How Twitter refuses a text that it has had before.
constexpr int kDuplicateTweet = 403;
constexpr int kFirstServerError = 500;

}  // namespace

void ShareController::shareToFacebook() {
  if (saidNoService(u"Facebook"_s, facebook::graphBase())) {
    return;
  }
  auto& connector = facebook::FacebookConnector::sharedInstance();
  // A valid session alone is not enough: with no stored Facebook id the runner goes through the
  // sign-in too, and the composer follows only when that has succeeded.
  if (connector.isSessionValid() && !model::facebookId().isEmpty()) {
    presentComposer();
  } else {
    connector.signinAndDo(lifetime().guard([this] { presentComposer(); }));
  }
}

void ShareController::presentComposer() {
  if (!facebookCOGController_) {
    facebookCOGController_ = std::make_shared<FacebookCOGController>(workout_, this);
  }
  if (delegate_) {
    delegate_->presentModalViewController(facebookCOGController_);
  }
}

void ShareController::facebookCOGControllerDidComplete(const std::optional<QString>& message, bool mapOn) {
  postWorkoutMessage(message, mapOn);
}

void ShareController::facebookMessageControllerDidComplete(const QString& message) {
  // This composer reports no map choice, so the map stays out of the post. The cancel path is then
  // reused to close the screen.
  postWorkoutMessage(message, false);
  facebookMessageControllerDidCancel();
}

void ShareController::facebookMessageControllerDidCancel() {
  if (delegate_) {
    delegate_->dismissModalViewController(true);
  }
}

void ShareController::postWorkoutMessage(const std::optional<QString>& message, bool shareMap) {
  facebook::postMessage(message, workout_, shareMap)->onSuccess(lifetime().guard([this](const platform::Value&) {
    facebookPostDidSucceed();
  }));
}

void ShareController::facebookPostDidSucceed() {
  if (!delegate_) {
    return;
  }
  delegate_->reloadTable();
  UserDefaults& defaults = UserDefaults::standard();
  // One of these flags is enough to hold the offer back, and returning here leaves the "shown"
  // flag as it was.
  if (defaults.boolean(model::kUDFacebookAutoShareShown) || defaults.boolean(model::kUDFacebookAutoShare) ||
      defaults.boolean(model::kUDFacebookCheer)) {
    return;
  }
  delegate_->presentModalViewController(std::make_shared<AutoShareController>(AutoShareController::Network::Facebook));
  defaults.set(model::kUDFacebookAutoShareShown, true);
}

void ShareController::shareToTwitterManually(bool withComposer) {
  twitter::TwitterEngine::sharedEngine().setViewController(delegate_ ? &delegate_->hostScreen() : nullptr);
  // The run is checked first, so one that was already tweeted ends here without an alert, even
  // when no service is set.
  if (workout_->twitterEndOfRunID.isSet() || saidNoService(u"Twitter"_s, twitter::apiAddress())) {
    return;
  }
  analytics::trackPageName(u"summary>share>twitter"_s);
  const twitter::PostCallback done = lifetime().guard([this](const twitter::PostResult& result) {
    if (result.success) {
      tweetDidSucceed();
    } else if (result.error) {
      tweetDidFail(result.error->code);
    }
  });
  if (withComposer) {
    twitter::displayPostForWorkout(workout_, done);
  } else {
    twitter::postWorkout(workout_, done);
  }
}

void ShareController::tweetDidSucceed() {
  if (!delegate_) {
    return;
  }
  delegate_->reloadTable();
  UserDefaults& defaults = UserDefaults::standard();
  // The offer waits on a timer, and the delegate is tested again when it fires, as it may have
  // gone in the meantime.
  if (!defaults.boolean(model::kUDTwitterAutoShareShown) && !defaults.boolean(model::kUDTwitterAutoShare)) {
    twitterOffer_.startOnce(kTwitterOfferDelaySec, [this] {
      if (delegate_) {
        delegate_->presentModalViewController(
            std::make_shared<AutoShareController>(AutoShareController::Network::Twitter));
      }
    });
  }
  // Set now and not when the timer fires, so that a second tweet within the delay does not start
  // another offer.
  defaults.set(model::kUDTwitterAutoShareShown, true);
}

void ShareController::tweetDidFail(int errorCode) {
  if (!delegate_) {
    return;
  }
  if (errorCode == kDuplicateTweet) {
    delegate_->postFailedWithErrorTitle(localized(u"Already Tweeted"_s), localized(u"Post already sent to Twitter."_s));
    return;
  }
  // Twitter is named only for server errors and only in English: 503 gives "Twitter is not
  // responding" there, while 503 in another language, or 401 in English, gives the general text.
  const bool blamesTwitter =
      errorCode >= kFirstServerError && platform::Localization::shared().preferredLanguage() == u"en";
  delegate_->postFailedWithErrorTitle(
      localized(u"Network Error"_s),
      localized(blamesTwitter ? u"Twitter is not responding. Please try again."_s
                              : u"Your request could not go through.  Check your connection and try again."_s));
}

bool ShareController::saidNoService(const QString& network, const QString& address) {
  if (!platform::isUnsetServiceAddress(address)) {
    return false;
  }
  if (delegate_) {
    delegate_->postFailedWithErrorTitle(network, platform::unsetServiceAdvice());
  }
  // The answer does not depend on the delegate: without one the message is dropped, but the share
  // still stops.
  return true;
}

}  // namespace velora::screens
