/*
 * Turns a finished run into the text of a tweet and hands it to the current Twitter route, either
 * at once or through a sheet the user can edit. Both ways go first through
 * checkAuthorizationAndDo, which may have to sign in, and build the text only when that has ended.
 * On the way back storingTweetId writes the tweet's id into the run and then passes the result on
 * to the caller.
 */
#include "services/twitter/run_tweets.h"

#include "model/format/date_text.h"
#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "services/account/config.h"
#include "services/twitter/twitter_engine.h"
#include "ui/core/callback.h"

namespace velora::twitter {
namespace {

using model::Ref;
using model::Workout;
using platform::localized;
using platform::stringWithFormat;

// Marks a run as tweeted when the route tells no id.
const QString kGenericId = u"genericId"_s;

// The Ref keeps the run alive until the reply. A success without an id, as GenTwitterConnect
// reports it, is given kGenericId, also in the result that `done` sees.
PostCallback storingTweetId(const Ref<Workout>& run, PostCallback done) {
  return [run, done = std::move(done)](PostResult result) {
    if (result.success && result.tweetId.isEmpty()) {
      result.tweetId = kGenericId;
    }
    // The run may have been deleted while the tweet was under way; then nothing is saved, but
    // `done` still hears of the result.
    if (result.success && !run->isDeleted()) {
      run->twitterEndOfRunID = result.tweetId;
      Workout::save();
    }
    ui::notify(done, result);
  };
}

QString routeLink(const Workout& run) {
  return stringWithFormat(u"%@/taloos/p/velora/en_US/mapping/#/history/%d"_s,
                          account::CCConfig::sharedConfig().currentEnvironment().veloraBasepath, run.serviceID());
}

}  // namespace

void checkAuthorizationAndDo(std::function<void()> action) {
  if (TwitterEngine::sharedEngine().isAuthorized()) {
    action();
    return;
  }
  TwitterEngine::sharedEngine().connectAndDo([action = std::move(action)](bool connected) {
    if (connected || TwitterEngine::hasTwitterFramework()) {
      action();
    }
  });
}

void postWorkout(const Ref<Workout>& run, PostCallback done) {
  checkAuthorizationAndDo([run, done = std::move(done)] {
    // The engine is asked for again here, since a sign-in can change the route and replace the
    // wrapper.
    TwitterEngine::sharedEngine().sendPost(twitterPostForWorkout(*run), storingTweetId(run, done));
  });
}

void displayPostForWorkout(const Ref<Workout>& run, PostCallback done) {
  checkAuthorizationAndDo([run, done = std::move(done)] {
    TwitterEngine::sharedEngine().displayPost(twitterPostForWorkout(*run), storingTweetId(run, done));
  });
}

QString twitterPostForWorkout(const Workout& run) {
  const auto& defaults = platform::UserDefaults::standard();
  const bool withPace = defaults.boolean(model::kUDPaceShare);
  const bool withRoute = defaults.boolean(model::kUDRouteShare);
  // Rounded down, so that the tweet does not claim more than was run.
  const QString distance =
      model::distanceStringConvertedForCurrentVLDistanceUnits(run.distance(), true, platform::Rounding::Floor) + u' ' +
      model::currentDistanceUnitsAbbreviation();
  const QString time = model::stringWithTime(run.duration());
  const QString pace = model::paceStringWithSuffixFromSpeed(run.averageSpeed());

  // This case has to come first: with both settings on, either single test below would also match
  // and drop the other part.
  if (withPace && withRoute) {
    return stringWithFormat(localized(u"I just finished a %@ run with a pace of %@ and a time of %@ with Velora. "
                                      "Check out my route at %@ #velora #runon"_s),
                            distance, pace, time, routeLink(run));
  }
  if (withPace) {
    return stringWithFormat(
        localized(u"I just finished a %@ run with a pace of %@ and a time of %@ with Velora. #velora #runon"_s),
        distance, pace, time);
  }
  if (withRoute) {
    return stringWithFormat(
        localized(u"I just finished a %@ run with a time of %@ with Velora. Check out my route at %@ #velora #runon"_s),
        distance, time, routeLink(run));
  }
  return stringWithFormat(localized(u"I just finished a %@ run with a time of %@ with Velora. #velora #runon"_s),
                          distance, time);
}

}  // namespace velora::twitter
