/*
 * Posts to the feed once for a run, then keeps the stored cheers in step with what the post has
 * received. Starting the run and a change of the network both lead to shareToFacebook, which posts
 * if the workout has no request ID and otherwise polls. From there each success sets up the next
 * step on the one timer, nextStep_, so the work is a chain rather than a repeating timer. Pausing
 * the run or losing the network breaks the chain, and gaveUp_ keeps it from being started again.
 */
#include "screens/run/state/run_cheers.h"

#include "model/settings/settings_keys.h"
#include "platform/text.h"
#include "services/facebook/cheer_records.h"
#include "services/facebook/facebook_connector.h"
#include "services/facebook/post_texts.h"
#include "services/remote/reachability.h"
#include "services/remote/remote_settings.h"

namespace velora::screens {
namespace {

using facebook::FacebookConnector;
using facebook::FacebookError;
using facebook::PostString;
using model::CheerType;
using model::VLWorkoutMode;
using platform::UserDefaults;
using platform::Value;

constexpr double kPostRetrySec = 1;
constexpr double kPollIntervalSec = 10;

bool isCheerMeOn() {
  return UserDefaults::standard().boolean(model::kUDFacebookCheer);
}

facebook::Parameters cheerMeOnPost() {
  // The mode is read from the stored settings when the post is made; the two tag modes share their
  // own description and picture.
  const VLWorkoutMode mode{UserDefaults::standard().integer(model::kUDWorkoutMode)};
  const bool isTag = mode == VLWorkoutMode::TagDistance || mode == VLWorkoutMode::TagTime;
  const Value settings = remote::VLSettings::globalSettings().facebook();
  facebook::Parameters params{
      {u"name"_s, facebookPostString(PostString::CheerMeOnName)},
      {u"description"_s,
       facebookPostString(isTag ? PostString::TagCheerMeOnDescription : PostString::CheerMeOnDescription)},
      {u"picture"_s, settings[isTag ? u"tagIconEndpoint"_s : u"cheerMeOnIconEndpoint"_s].toText()},
      {u"link"_s, settings[u"shareLinkEndpoint"_s].toText()}};
  // Without a title the post has no caption entry at all, rather than a blank one.
  if (const auto title = facebook::cheerMeOnTitle()) {
    params[u"caption"_s] = *title;
  }
  return params;
}

/// Trying again after such a failure would put the sign-in in front of the runner once more.
bool needsSignIn(const std::optional<FacebookError>& error) {
  // A failure that brings no error counts like one about the token. Only an error of another kind
  // leaves gaveUp_ unset and allows a new attempt.
  return !error || error->isAboutToken();
}

}  // namespace

RunCheers::RunCheers(model::Ref<model::Workout> workout, std::function<void(unsigned)> announce)
    : workout_(std::move(workout)), announce_(std::move(announce)) {
  observations_.add(remote::kNetworkReachabilityChanged,
                    [this](const platform::Notification& notification) { reachabilityChanged(notification); });
}

void RunCheers::setRunning(bool running) {
  // Kept even with cheer-me-on switched off, because reachabilityChanged asks for it later.
  running_ = running;
  if (isCheerMeOn() && running) {
    shareToFacebook();
  } else if (isCheerMeOn()) {
    cancelFacebookSharing();
  }
}

void RunCheers::reachabilityChanged(const platform::Notification& notification) {
  const auto* reachability = notification.objectAs<const remote::Reachability*>();
  if (!running_ || !isCheerMeOn() || !reachability) {
    return;
  }
  // The old chain is ended even when the network is there, or it would go on beside the one
  // started below.
  cancelFacebookSharing();
  if (reachability->currentReachabilityStatus() != remote::NetworkStatus::NotReachable) {
    shareToFacebook();
  }
}

void RunCheers::shareToFacebook() {
  if (gaveUp_) {
    return;
  }
  // A stored ID means that the post exists, so a run that is paused and resumed goes back to
  // polling instead of posting twice.
  if (workout_->facebookCheerRequestID.isSet()) {
    pollLaterFor(CheerType::Comment);
  } else {
    postCheer();
  }
}

// The chain is either waiting for a reply or waiting for the timer, so both have to be stopped.
void RunCheers::cancelFacebookSharing() {
  FacebookConnector::sharedInstance().cancelAllRequests();
  nextStep_.stop();
}

void RunCheers::postCheer() {
  const auto posted = [this](const Value& reply) {
    if (const QString id = reply[u"id"_s].toText(); !id.isEmpty()) {
      workout_->facebookCheerRequestID = id;
      // Saved before the first poll, so that the ID of the post is not left in memory alone.
      model::Workout::save();
      pollLaterFor(CheerType::Comment);
    }
  };
  const auto failed = [this](const std::optional<FacebookError>& error) {
    gaveUp_ = needsSignIn(error);
    if (!gaveUp_) {
      nextStep_.startOnce(kPostRetrySec, [this] { postCheer(); });
    }
  };
  const facebook::RequestHandle post = FacebookConnector::sharedInstance().postToFeed(cheerMeOnPost());
  // Both callbacks use this object after the method has returned, hence the guard of lifetime_.
  post->onSuccess(lifetime_.guard(posted)).onFailure(lifetime_.guard(failed));
}

void RunCheers::pollLaterFor(CheerType type) {
  nextStep_.startOnce(kPollIntervalSec, [this, type] { pollFor(type); });
}

void RunCheers::pollFor(CheerType type) {
  FacebookConnector& connector = FacebookConnector::sharedInstance();
  const QString postId = workout_->facebookCheerRequestID();
  const bool forLikes = type == CheerType::Like;
  const auto request = forLikes ? connector.getLikesForPost(postId) : connector.getCommentsForPost(postId);
  if (!request) {
    return;
  }
  // The next poll is set up only when a reply has come, so polls of one chain do not overlap. With
  // quick replies, comments are read after 10 s, likes after 20 s and comments again after 30 s.
  request->onSuccess(lifetime_.guard([this, type, forLikes](const Value& reply) {
    cheersReceived(type, reply);
    pollLaterFor(forLikes ? CheerType::Comment : CheerType::Like);
  }));
  // After a failure no poll is set up. The chain waits for the next resume or network change, and
  // stays ended if gaveUp_ was set.
  request->onFailure(lifetime_.guard([this](const auto& error) { gaveUp_ = needsSignIn(error); }));
}

void RunCheers::cheersReceived(CheerType type, const Value& reply) {
  // A reply that cannot be read does not say that every cheer has been withdrawn.
  if (!reply[u"data"_s].isArray()) {
    return;
  }
  const platform::Array& items = reply[u"data"_s].toArray();
  const auto newCheers = facebook::newSetFromFacebookJsonArray(items, *workout_);
  for (const auto& cheer : newCheers) {
    workout_->socialCheers.add(cheer);
  }
  QStringList listed;
  for (const Value& item : items) {
    listed.append(facebook::remoteIdOfCheer(item, *workout_));
  }
  // Only cheers of the polled type are compared, as a reply with comments says nothing about
  // likes. With A and B stored and B and C listed, C is added above and A is removed here.
  for (const auto& cheer : workout_->cheersOfType(type)) {
    if (!listed.contains(cheer->remoteID())) {
      workout_->socialCheers.remove(cheer);
    }
  }
  // Saved even without new cheers, since some may have been removed.
  model::Workout::save();
  if (!newCheers.empty()) {
    // Only ever added to: a withdrawn cheer leaves the store but does not lower the number
    // announced.
    likeCommentCounter_ += newCheers.size();
    announce_(likeCommentCounter_);
  }
}

}  // namespace velora::screens
