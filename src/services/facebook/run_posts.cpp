/*
 * Turns a workout into the parameters of a feed post or an open-graph action and hands them to the
 * shared connector. Both link to the same run page, and both pass through storingPostId, which
 * writes the id from the reply into the workout.
 */
#include "services/facebook/run_posts.h"

#include "model/format/url_encoding.h"
#include "model/settings/settings.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "services/account/config.h"
#include "services/facebook/facebook_connector.h"
#include "services/facebook/post_texts.h"

namespace velora::facebook {
namespace {

using model::Ref;
using model::Workout;
using platform::Value;

QString runPageLink(const Workout& run) {
  return platform::serviceAddress(u"run-pages"_s, u"http://running.velora.invalid"_s) +
         platform::stringWithFormat(u"/velora/v2/services/dashboard/og_run.jsp?activityid=%d&namespace=%@&locale=%@"_s,
                                    run.serviceID(), account::CCConfig::sharedConfig().currentEnvironment().fbAppName,
                                    account::CCProfile::localeForServer());
}

RequestHandle storingPostId(RequestHandle post, const Ref<Workout>& run) {
  // Callbacks run in the order they were added, and this one is added before the caller gets the
  // handle, which puts it first. The lambda holds its own copy of the Ref, as the reply comes
  // after this function has returned.
  post->onSuccess([run](const Value& reply) {
    // The run may have been deleted while the request was under way. A reply without an id leaves
    // the stored one as it was.
    if (const QString id = reply[u"id"_s].toText(); !id.isEmpty() && !run->isDeleted()) {
      run->facebookEndOfRunID = id;
      Workout::save();
    }
  });
  return post;
}

}  // namespace

RequestHandle postMessage(const std::optional<QString>& message, const Ref<Workout>& run, bool shareMap) {
  Parameters params{
      {u"description"_s, facebookPostString(PostString::EndOfRunDescription)},
      {u"name"_s, facebookPostString(shareMap ? PostString::EndOfRunNameWithMap : PostString::EndOfRunName)},
      {u"link"_s, runPageLink(*run)}};
  if (message) {
    params[u"message"_s] = *message;
  }
  // A run without a title is still posted, just without a caption.
  if (const auto title = facebookPostTitleForWorkout(*run)) {
    params[u"caption"_s] = *title;
  }
  return storingPostId(FacebookConnector::sharedInstance().postToFeed(std::move(params)), run);
}

RequestHandle postActionForWorkout(const Ref<Workout>& run, const std::vector<FacebookFriend>& friends) {
  QStringList tags;
  std::ranges::transform(friends, std::back_inserter(tags), &FacebookFriend::fbId);
  // Friends with the ids 12 and 34 give "12,34"; with no friends the parameter is still there, but
  // empty.
  Parameters params{{u"run"_s, model::encodePercentEscapesPerRFC2396(runPageLink(*run))}, {u"tags"_s, tags.join(u',')}};
  if (run->notes.isSet()) {
    params[u"message"_s] = run->notes();
  }
  return storingPostId(FacebookConnector::sharedInstance().postAction(u"run"_s, std::move(params)), run);
}

void saveUserId() {
  // Only success has a callback, so a failed request leaves the stored id alone.
  FacebookConnector::sharedInstance().getUserId()->onSuccess(
      [](const Value& user) { model::setFacebookId(user[u"id"_s].toText()); });
}

}  // namespace velora::facebook
